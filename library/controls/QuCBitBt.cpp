// The colour bit button: looks of the states, glyph-and-caption layout, flat hover.
#include "library/controls/QuCBitBt.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuColBitBtn::TQuColBitBtn(TComponent* AOwner)
    : TQuBinGControl(AOwner), gradBtnFace_(std::make_unique<TQuGradSettings>()),
      buttonBevel_(std::make_unique<TQuBtnBevel>()), glyph_(std::make_unique<TBitmap>())
{
    if (TWinControl* parent = OwnerAsWinControl(AOwner))
        SetParent(parent);
    ListenTo(gradBtnFace_.get());
    ListenTo(buttonBevel_.get());
    SetBounds(Left(), Top(), 65, 33);
    Font()->SetStyle({fsBold});
    gradBtnFace_->SetColorFrom(TColor(15790320));
    gradBtnFace_->SetColorTo(TColor(6908265));
    gradBtnFace_->SetStyle(gsHorizontal1);
    gradBtnFace_->SetVisible(true);
    buttonBevel_->SetWidth(4);
    SetMode(mButton);
    backgroundCanvas_.SetTarget(&background_);
    workCanvas_.SetTarget(&work_);
    if (IsDesigning())
        Loaded();
}

TQuColBitBtn::~TQuColBitBtn()
{
    Destroying();
    backgroundCanvas_.SetTarget(nullptr);
    workCanvas_.SetTarget(nullptr);
}

// --- Setters ---------------------------------------------------------------------------------------

void TQuColBitBtn::SetCheckedOptions(TCheckedOptions Value)
{
    checkedOptions_ = Value;
    PaintStatus();
}

void TQuColBitBtn::SetGlyph(const TBitmap* Value)
{
    glyph_->Assign(Value);
    if (glyph_->Height() <= 0)
        numGlyph_ = 1;
    else
        glyph_->SetTransparentColor(glyph_->Canvas()->Pixels(0, glyph_->Height() - 1));
    PaintStatus();
}

void TQuColBitBtn::SetNumGlyph(int Value)
{
    if (Value > 0)
        SetAndPaintStatus(numGlyph_, Value);
}

void TQuColBitBtn::SetTransparent(bool Value)
{
    if (Value == transparent_)
        return;
    transparent_ = Value;
    Invalidate();
}

void TQuColBitBtn::SetEnabled(bool Value)
{
    // The platform's own flag stays: the button only changes its look.
    if (Value == enabled_)
        return;
    enabled_ = Value;
    PaintStatus();
}

// --- Hooks -----------------------------------------------------------------------------------------

void TQuColBitBtn::SettingsChanged(TObject* /*Sender*/)
{
    Invalidate();
}

void TQuColBitBtn::PaintStatus()
{
    const bool flashingNow = Checked() && Flashing();
    const auto look = [&](TFlashOption flashPart, TCheckedOption checkedPart) {
        if (flashingNow && In(flashPart, flashOptions_))
            return flashState_;
        return Checked() && In(checkedPart, checkedOptions_);
    };
    const bool glyphOn = look(foGlyph, coGlyph);
    const bool textOn = look(foText, coText);
    const bool textColOn = look(foTextCol, coTextCol);
    const bool btnColOn = look(foBtnCol, coBtnCol);
    if (ShowsStatus())
        DrawButton(glyphOn, textOn, textColOn, btnColOn);
}

void TQuColBitBtn::FlashPhase(bool LightOn)
{
    flashState_ = LightOn;
    PaintStatus();
}

void TQuColBitBtn::Paint()
{
    if (!ShowsStatus())
        return;
    // What the parent (and the siblings below) painted under the button, with the gradient face
    // over the inside of the bevel; state changes redraw from this picture.
    background_ = ParentBackground();
    if (!transparent_ && gradBtnFace_->Visible()) {
        const TRect face = InsetRect(ClientRect(), buttonBevel_->Width());
        DrawGradient(&backgroundCanvas_, face, gradBtnFace_->ColorFrom(), gradBtnFace_->ColorTo(),
                     gradBtnFace_->Style());
    }
    PaintStatus();
}

// --- Drawing ---------------------------------------------------------------------------------------

QString TQuColBitBtn::CaptionText(bool TextOn) const
{
    const QString& chosen = TextOn ? textOn_ : textOff_;
    return chosen.isEmpty() ? (TextOn ? textOff_ : textOn_) : chosen;
}

int TQuColBitBtn::GlyphIndex(bool GlyphOn) const
{
    if (numGlyph_ < 2)
        return 0;
    if (!enabled_)
        return 1;
    return GlyphOn && numGlyph_ >= 3 ? 2 : 0;
}

void TQuColBitBtn::DrawButton(bool GlyphOn, bool TextOn, bool TextColOn, bool BtnColOn)
{
    if (background_.deviceIndependentSize() != QSizeF(Width(), Height()))
        return; // not laid out yet: the pending Paint draws everything
    const bool checkedLook = Checked() && In(coBevel, checkedOptions_);
    const bool designing = IsDesigning();

    // 1. The glyph image and the work picture.
    const int gw = numGlyph_ > 0 ? glyph_->Width() / numGlyph_ : 0;
    const int gh = glyph_->Height();
    work_ = background_;
    TCanvas* canvas = &workCanvas_;
    TRect r = ClientRect();

    // 2. Shift of glyph and caption.
    // Saturated: shifts beyond the coordinate reach put the block out of sight, and no sum overflows.
    const int64_t down = Pressed() || checkedLook ? offsetDown_ : 0;
    const int dx = SaturatedCoordinate(int64_t(offsetX_) + down), dy = SaturatedCoordinate(int64_t(offsetY_) + down);

    // 3., 4. Face and frame.
    const TColor face = !enabled_ ? colorDisabled_ : (BtnColOn ? colorOn_ : colorOff_);
    // A disabled button shows its face in ColorDisabled even over a gradient: a live-looking
    // gradient would hide that the button takes no presses.
    const bool faceShows = !transparent_ && (!gradBtnFace_->Visible() || !enabled_);
    if ((beveled_ && (!flat_ || designing)) || (!beveled_ && flat_ && designing) || (mouseInside_ && flat_)) {
        const bool raised = In(coBevel, checkedOptions_) ? !Checked() && !Pressed() : !Pressed();
        buttonBevel_->DrawFrame(canvas, r, raised, faceShows, face);
    } else if (faceShows) {
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(face);
        canvas->Brush()->SetColor(face);
        canvas->Rectangle(r);
    }

    // 5., 6. Block of glyph and caption.
    canvas->SetFont(Font());
    const int tw = std::max(canvas->TextWidth(textOn_), canvas->TextWidth(textOff_));
    const int th = canvas->TextHeight(textOn_);
    const int th85 = Round(th * 0.85L);
    const int s = (gw < 1 || tw < 1) ? 0 : SaturatedCoordinate(spacing_);
    const bool sideBySide = posGlyph_ == pLeft || posGlyph_ == pRight;
    const int bh = sideBySide ? std::max(gh, th85) : gh + s + th85;
    const int bw = sideBySide ? gw + s + tw : std::max(gw, tw);

    // 7. Block centre.
    int cx = r.Left + (r.Right - r.Left) / 2;
    if (posHorizontal_ == phLeft)
        cx = r.Left + bw / 2;
    else if (posHorizontal_ == phRight)
        cx = r.Right - bw / 2;
    int cy = r.Top + (r.Bottom - r.Top) / 2;
    if (posVertical_ == pvTop)
        cy = r.Top + bh / 2;
    else if (posVertical_ == pvBottom)
        cy = r.Bottom - bh / 2;

    // 8. Glyph corner, caption point and anchor.
    int gx = 0, gy = 0, tx = 0, ty = 0, anchor = 3;
    switch (posGlyph_) {
    case pLeft:
        gx = cx - bw / 2;
        gy = cy - gh / 2;
        tx = gx + gw + s;
        ty = cy;
        anchor = 3;
        break;
    case pRight:
        gx = cx + bw / 2 - gw;
        gy = cy - gh / 2;
        tx = gx - s;
        ty = cy;
        anchor = 5;
        break;
    case pTop:
        gx = cx - gw / 2;
        gy = cy - bh / 2;
        tx = cx;
        ty = gy + gh + s;
        anchor = 1;
        break;
    case pBottom:
        gx = cx - gw / 2;
        gy = cy + bh / 2 - gh;
        tx = cx;
        ty = gy - s;
        anchor = 7;
        break;
    }
    gx += dx;
    gy += dy;
    tx += dx;
    ty += dy;

    // 9. Caption.
    canvas->Brush()->SetStyle(bsClear);
    const TColor textColor = !enabled_ ? textColDisabled_ : (TextColOn ? textColOn_ : textColOff_);
    Draw3DText(canvas, tx, ty, textColor, buttonBevel_->ShadowColTo(), buttonBevel_->HighlightColTo(),
               CaptionText(TextOn), anchor, text3D_);

    // 10. Glyph: the chosen image of the strip, drawn without its transparent colour.
    if (gw > 0 && gh > 0) {
        const int index = GlyphIndex(GlyphOn);
        TBitmap image(gw, gh);
        image.Canvas()->CopyRect(TRect(0, 0, gw, gh), glyph_->Canvas(), TRect(index * gw, 0, (index + 1) * gw, gh));
        image.SetTransparentColor(glyph_->TransparentColor());
        image.SetTransparent(true);
        canvas->Draw(gx, gy, &image);
    }

    // 11. Onto the control in one piece.
    Canvas()->Draw(0, 0, work_);
}

// --- Mouse and visibility --------------------------------------------------------------------------

void TQuColBitBtn::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A disabled button takes no presses.
    if (enabled_)
        TQuBinGControl::MouseDown(Button, Shift, X, Y);
}

void TQuColBitBtn::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press that began while enabled is always released.
    if (enabled_ || Pressed())
        TQuBinGControl::MouseUp(Button, Shift, X, Y);
}

void TQuColBitBtn::MouseEnter()
{
    TQuBinGControl::MouseEnter();
    if (flat_ && !mouseInside_ && enabled_ && GetCaptureControl() == nullptr) {
        mouseInside_ = true;
        PaintStatus();
    }
}

void TQuColBitBtn::MouseLeave()
{
    TQuBinGControl::MouseLeave();
    if (flat_ && mouseInside_ && enabled_) {
        mouseInside_ = false;
        PaintStatus();
    }
}

void TQuColBitBtn::VisibleChanging()
{
    TQuBinGControl::VisibleChanging();
    if (!IsDesigning())
        Invalidate();
}

} // namespace qu
