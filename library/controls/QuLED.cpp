// The LED: lamp painter, lamp settings and the control that lays out lamp and caption.
#include "library/controls/QuLED.h"
#include "library/drawing/_QuProcDrawing.h"
#include "library/services/QuFlashT.h"
#include "platform/graphics/Canvas.h"
#include <algorithm>

namespace qu {

// --- Lamp painter ----------------------------------------------------------------------------------

void DrawLEDShape(TCanvas* Canvas, const TRect& Rect, TLEDShape Shape, TColor PenColor, TColor FillColor)
{
    // Right and Bottom lie one past the lamp's last pixel, so the arrow corners use R - 1 and B -
    // 1 to stay inside Rect.
    const int L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
    const int w2 = (R - L) / 2;
    const int h2 = (B - T) / 2;
    Canvas->Pen()->SetColor(PenColor);
    Canvas->Pen()->SetWidth(1);
    Canvas->Brush()->SetColor(FillColor);
    switch (Shape) {
    case sRound: {
        Canvas->Ellipse(L, T, R, B);
        // The highlight: the upper-left quarter of a smaller ellipse.
        Canvas->Pen()->SetColor(clBtnHighlight);
        // Pen and inset scale with the lamp: a width of 13 gives a pen of 1 and an inset of 2, a
        // width of 30 gives 3 and 6. The pen stays changed afterwards; the next call sets its
        // colour and width anew.
        Canvas->Pen()->SetWidth((R - L) / 8);
        TRect inner = Rect;
        ShrinkRect(inner, (R - L) / 5);
        Canvas->Arc(inner.Left, inner.Top, inner.Right, inner.Bottom, L + w2, T, L, T + h2);
        break;
    }
    case sArrowLeft: Canvas->Polygon({{L, T + h2}, {R - 1, T}, {R - 1, B - 1}}); break;
    case sArrowRight: Canvas->Polygon({{L, T}, {R - 1, T + h2}, {L, B - 1}}); break;
    case sArrowUp: Canvas->Polygon({{L + w2, T}, {R - 1, B - 1}, {L, B - 1}}); break;
    case sArrowDown: Canvas->Polygon({{L, T}, {R - 1, T}, {L + w2, B - 1}}); break;
    case sRectangle: Canvas->RoundRect(L, T, R, B, 1, 1); break;
    }
}

// --- TLED ------------------------------------------------------------------------------------------

void TLED::SetWidth(int v)
{
    // A size out of range is dropped, not clamped: 31 leaves the former width in place and sends
    // no change notice.
    if (v >= MinSize && v <= MaxSize)
        SetAndNotify(width_, v);
}

void TLED::SetHeight(int v)
{
    if (v >= MinSize && v <= MaxSize)
        SetAndNotify(height_, v);
}

void TLED::Draw(TCanvas* Canvas, bool LightOn, bool Dimmed) const
{
    // The place comes from LEDRect as it stands, so the owner must have laid it out first. Dimming
    // touches the fill; the outline keeps its colour.
    const TColor fill = LightOn ? colorOn_ : colorOff_;
    DrawLEDShape(Canvas, LEDRect, shape_, clBtnShadow, Dimmed ? DimmedColor(fill) : fill);
}

// --- TQuLED ----------------------------------------------------------------------------------------

TQuLED::TQuLED(TComponent* AOwner) : TQuBinGControl(AOwner), led_(std::make_unique<TLED>())
{
    if (TWinControl* parent = OwnerAsWinControl(AOwner))
        SetParent(parent);
    // The LED repaints at every change of its look from the start: it has no Loaded of its own.
    ListenTo(led_.get());
    settingsHooks_.Open();
    ledPosition_ = lpLeft;
    SetBounds(Left(), Top(), 73, 33);
    SetSpacing(5);
    // Starting with the caption equal to the name is what lets SetName carry the caption along
    // later.
    SetCaption(Name());
}

TQuLED::~TQuLED()
{
    Destroying();
    // FlashPhase draws through led_, which is destroyed after this body, so the control leaves the
    // flash timer first.
    FlashTimerRemove(this);
}

void TQuLED::SetName(const QString& name)
{
    // Compared before the base class stores the new name, since afterwards the old one is gone. A
    // caption the user has changed to something else stays as it is.
    const bool followName = !IsLoading() && Caption() == Name();
    TQuBinGControl::SetName(name);
    if (followName)
        SetCaption(name);
}

void TQuLED::SetLED_Position(TLEDPos Value)
{
    CheckedEnum(Value);
    if (Value == ledPosition_)
        return;
    ledPosition_ = Value;
    SettingsChanged(this);
}

void TQuLED::SetSpacing(int Value)
{
    if (Value == spacing_)
        return;
    spacing_ = Value;
    SettingsChanged(this);
}

void TQuLED::SettingsChanged(TObject* /*Sender*/)
{
    Repaint();
}

void TQuLED::PaintStatus()
{
    // Redraws the lamp alone, where the last Paint put it. That is enough because a status change
    // alters the fill, not the shape or the place.
    if (ShowsStatus())
        led_->Draw(Canvas(), Checked(), !Enabled());
}

void TQuLED::FlashPhase(bool LightOn)
{
    // Shows the phase without touching Checked, so the next Paint or PaintStatus returns to the
    // real status.
    if (ShowsStatus())
        led_->Draw(Canvas(), LightOn, !Enabled());
}

void TQuLED::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    if (!Enabled())
        canvas->Font()->SetColor(DisabledTextColor);
    int w = led_->Width();
    int h = led_->Height();
    if (led_->Shape() == sRound) // a round lamp is a circle in a square
        w = h = std::max(w, h);
    const int cx = Width() / 2;
    const int cy = Height() / 2;
    // Written straight into the settings object, because PaintStatus and FlashPhase reuse this
    // rectangle between paints.
    TRect& lamp = led_->LEDRect;
    lamp = TRect(0, 0, w, h);
    canvas->Brush()->SetStyle(bsClear);
    switch (ledPosition_) {
    case lpLeft:
        lamp.Top = cy - h / 2;
        lamp.Bottom = lamp.Top + h;
        DrawAnchoredText(canvas, AddCoordinates(lamp.Right, spacing_), cy, Caption(), 3);
        break;
    case lpRight:
        lamp.Top = cy - h / 2;
        lamp.Bottom = lamp.Top + h;
        lamp.Left = Width() - w;
        lamp.Right = Width();
        // Widened before the minus sign, since negating the smallest int would overflow.
        DrawAnchoredText(canvas, AddCoordinates(lamp.Left, -int64_t(spacing_)), cy, Caption(), 5);
        break;
    case lpTop:
        lamp.Left = cx - w / 2;
        lamp.Right = lamp.Left + w;
        DrawAnchoredText(canvas, cx, AddCoordinates(lamp.Bottom, spacing_), Caption(), 1);
        break;
    case lpBottom:
        lamp.Top = Height() - h;
        lamp.Bottom = Height();
        lamp.Left = cx - w / 2;
        lamp.Right = lamp.Left + w;
        DrawAnchoredText(canvas, cx, AddCoordinates(lamp.Top, -int64_t(spacing_)), Caption(), 7);
        break;
    }
    // DrawLEDShape sets the brush colour but not its style; left clear for the text, the brush
    // would give an unfilled lamp.
    canvas->Brush()->SetStyle(bsSolid);
    led_->Draw(canvas, Checked(), !Enabled());
}

} // namespace qu
