// The switch base and the rocker and toggle switches.
#include "library/controls/QuSwitch.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include <algorithm>

namespace qu {

// --- TQuSwitch -------------------------------------------------------------------------------------

TQuSwitch::TQuSwitch(TComponent* AOwner) : TQuBinGControl(AOwner), bevelOuter_(std::make_unique<TQuSBevel>())
{
    // A switch made in code shows on its windowed owner like the other controls of the library.
    if (auto* parent = dynamic_cast<TWinControl*>(AOwner))
        SetParent(parent);
    ListenTo(bevelOuter_.get());
    bevelOuter_->SetWidth(1);
    bevelOuter_->SetSpacing(1);
    bevelOuter_->SetStyle(bsLowered);
    bevelOuter_->SetColor(clBtnShadow);
    bevelOuter_->SetBevelLine(blInner);
    // Both fields are set directly, since SetOrientation would also swap the bounds and repaint.
    // They must agree: vertical_ is true exactly when orientation_ is boVertical.
    orientation_ = boVertical;
    vertical_ = true;
    SetMode(mSwitch);
    if (IsDesigning())
        Loaded();
}

TQuSwitch::~TQuSwitch()
{
    // Runs in the destructor body, while bevelOuter_ and the other members still exist.
    Destroying();
}

void TQuSwitch::SetBtnColorHighlight(TColor Value)
{
    SetAndPaintStatus(btnColorHighlight_, Value);
}

void TQuSwitch::SetBtnColorShadow(TColor Value)
{
    SetAndPaintStatus(btnColorShadow_, Value);
}

void TQuSwitch::SetBtnColorFace(TColor Value)
{
    SetAndPaintStatus(btnColorFace_, Value);
}

void TQuSwitch::SetBtnBevelWidth(int Value)
{
    // A negative width is ignored and the old one stays; zero is accepted.
    if (Value >= 0)
        SetAndPaintStatus(btnBevelWidth_, Value);
}

void TQuSwitch::SetSwapGraphic(bool Value)
{
    SetAndPaintStatus(swapGraphic_, Value);
}

void TQuSwitch::SetOrientation(TBtnOrientation Value)
{
    CheckedEnum(Value);
    if (Value == orientation_)
        return;
    orientation_ = Value;
    // Both sizes are read before SetBounds changes them. A vertical switch of 33 by 81 becomes 81
    // by 33 at the same left and top; one that already has the wanted proportions keeps its size.
    const int big = std::max(Width(), Height());
    const int small = std::min(Width(), Height());
    if (Value == boVertical)
        SetBounds(Left(), Top(), small, big);
    else
        SetBounds(Left(), Top(), big, small);
    // Painting and PressSwitches read vertical_, not orientation_, so it has to be up to date
    // before SettingsChanged asks for the repaint.
    vertical_ = Value == boVertical;
    SettingsChanged(this);
}

// The base draws nothing; the rocker and the toggle supply the picture. Pos gives the position to
// draw and may differ from Checked, which sets the state colours.
void TQuSwitch::DrawSwitch(TCanvas* /*Canvas*/, const TRect& /*Rect*/, bool /*Pos*/, bool /*Vertical*/) {}

void TQuSwitch::SettingsChanged(TObject* /*Sender*/)
{
    Repaint();
}

void TQuSwitch::PaintStatus()
{
    // switchRect_ comes from the last Paint, so a status change can redraw the switch without its
    // bevel. An empty rectangle, as when the bevel takes up the whole control, ends the call
    // before a bitmap is made.
    if (!ShowsStatus() || switchRect_.Width() <= 0 || switchRect_.Height() <= 0)
        return;
    // The switch is drawn off screen and copied in one piece; the frame stays as it is.
    TBitmap work(switchRect_.Width(), switchRect_.Height());
    // The bitmap has its own origin and its own canvas. DrawSwitch therefore gets a rectangle
    // starting at 0, 0 and must set pen, brush and font itself; the font Paint sets on the
    // control's canvas does not reach it.
    DrawSwitch(work.Canvas(), TRect(0, 0, work.Width(), work.Height()), Pos(), vertical_);
    Canvas()->Draw(switchRect_.Left, switchRect_.Top, &work);
}

void TQuSwitch::Paint()
{
    if (!ShowsStatus())
        return;
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    TRect r = ClientRect();
    bevelOuter_->DrawBevel(canvas, r);
    // What DrawBevel leaves in r is the area for the switch. It has to be stored before
    // PaintStatus, which takes both size and place from it.
    switchRect_ = r;
    PaintStatus();
}

bool TQuSwitch::PressSwitches(int X, int Y) const
{
    // Only the half opposite the current position switches, measured over the whole control
    // including its bevel. With a height of 81 the middle is 40: when on, Y from 41 switches, when
    // off, Y up to 39, and the middle row itself does nothing.
    const bool pos = Pos();
    if (vertical_)
        return pos ? Y > Height() / 2 : Y < Height() / 2;
    return pos ? X > Width() / 2 : X < Width() / 2;
}

void TQuSwitch::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press on the other half stops here, so the base class does not see it at all.
    if (PressSwitches(X, Y))
        TQuBinGControl::MouseDown(Button, Shift, X, Y);
}

// --- TQuRockerSwitch -------------------------------------------------------------------------------

TQuRockerSwitch::TQuRockerSwitch(TComponent* AOwner) : TQuSwitch(AOwner)
{
    SetBounds(Left(), Top(), 33, 81);
}

void TQuRockerSwitch::SetLEDHeight(int Value)
{
    if (Value >= 0)
        SetAndPaintStatus(ledHeight_, Value);
}

void TQuRockerSwitch::SetBtnBevel2Width(int Value)
{
    if (Value >= 0)
        SetAndPaintStatus(btnBevel2Width_, Value);
}

TQuRockerSwitch::TCorners TQuRockerSwitch::Corners(const TRect& Rect, bool Pos, bool Vertical) const
{
    // R1 and B1 are the last column and row inside the rectangle, because the polygons are given
    // by pixels and not by exclusive edges.
    const int L = Rect.Left, T = Rect.Top, R1 = Rect.Right - 1, B1 = Rect.Bottom - 1;
    // Widths beyond the coordinate reach are out of sight anyway; saturated, no sum overflows.
    const int b = SaturatedCoordinate(BtnBevelWidth());
    // The sum is formed in 64 bits because btnBevel2Width_ has no upper limit in its setter and
    // could overflow an int before the saturation.
    const int b2 = SaturatedCoordinate(int64_t(b) + btnBevel2Width_);
    // The tilted half's outer corners are inset by b2, all others by b.
    const int first = Pos ? b : b2;
    const int second = Pos ? b2 : b;
    TCorners c;
    if (Vertical) {
        // With a 33 by 81 rectangle at 0, 0, b = 2, b2 = 5 and Pos true, the first corners are (2,
        // 2) and (30, 2), the middle ones (2, 40) and (30, 40), the second ones (5, 75) and (27,
        // 75). The lower half thus narrows towards its end.
        const int mid = T + (B1 - T) / 2;
        c.FirstOuterA = {L + first, T + first};
        c.FirstOuterB = {R1 - first, T + first};
        c.MidA = {L + b, mid};
        c.MidB = {R1 - b, mid};
        c.SecondOuterA = {L + second, B1 - second};
        c.SecondOuterB = {R1 - second, B1 - second};
    } else {
        // Lying flat, the first half is the left one, and A and B mean the top and bottom edge
        // instead of left and right.
        const int mid = L + (R1 - L) / 2;
        c.FirstOuterA = {L + first, T + first};
        c.FirstOuterB = {L + first, B1 - first};
        c.MidA = {mid, T + b};
        c.MidB = {mid, B1 - b};
        c.SecondOuterA = {R1 - second, T + second};
        c.SecondOuterB = {R1 - second, B1 - second};
    }
    return c;
}

TRect TQuRockerSwitch::LampWindow(const TCorners& C, bool Vertical) const
{
    // The window is measured from the corners of the drawn half, so it shifts with the tilt.
    // Upright and not swapped, with b = 2 and h = 4, first corners at (2, 2) and (30, 2) give 4,
    // 4, 28, 8; tilted to (5, 5) and (27, 5) they give 7, 7, 25, 11. SwapGraphic moves the lamp to
    // the far end of the second half.
    const int b = SaturatedCoordinate(BtnBevelWidth());
    const int h = SaturatedCoordinate(ledHeight_);
    if (!Vertical) {
        if (!SwapGraphic())
            return {C.FirstOuterA.X + b, C.FirstOuterA.Y + b, C.FirstOuterB.X + b + h, C.FirstOuterB.Y - b};
        return {C.SecondOuterA.X - b - h, C.SecondOuterA.Y + b, C.SecondOuterB.X - b + 1, C.SecondOuterB.Y - b + 1};
    }
    if (!SwapGraphic())
        return {C.FirstOuterA.X + b, C.FirstOuterA.Y + b, C.FirstOuterB.X - b, C.FirstOuterA.Y + b + h};
    return {C.SecondOuterA.X + b, C.SecondOuterA.Y - b - h, C.SecondOuterB.X - b + 1, C.SecondOuterA.Y - b + 1};
}

namespace {

// A polygon filled and outlined in one colour.
void FillPolygon(TCanvas* Canvas, TColor Color, std::initializer_list<TPoint> Points)
{
    // Pen and brush keep this colour after the call, and DrawSwitch relies on that for the outline
    // of the lamp.
    Canvas->Pen()->SetColor(Color);
    Canvas->Brush()->SetColor(Color);
    Canvas->Polygon(Points);
}

} // namespace

void TQuRockerSwitch::DrawSwitch(TCanvas* Canvas, const TRect& Rect, bool Pos, bool Vertical)
{
    const int L = Rect.Left, T = Rect.Top, R1 = Rect.Right - 1, B1 = Rect.Bottom - 1;
    const TCorners c = Corners(Rect, Pos, Vertical);
    Canvas->Pen()->SetWidth(1);
    // Only the tilted half gets a special face: the second half the Hi colour when Pos is true,
    // the first half the Sh colour when it is false. The other half keeps the plain face colour.
    const TColor secondFace = Pos ? btnColorFaceHi_ : BtnColorFace();
    const TColor firstFace = Pos ? BtnColorFace() : btnColorFaceSh_;
    // Disabled, the plate's edges and the lamp fade: the rocker looks flat and unlit.
    const bool dim = !Enabled();
    const TColor highlight = dim ? DimmedColor(BtnColorHighlight()) : BtnColorHighlight();
    const TColor shadow = dim ? DimmedColor(BtnColorShadow()) : BtnColorShadow();
    if (Vertical) {
        // Highlight covers the top and left rims, shadow the right and bottom ones. The faces come
        // last because the outlines share edges with the rims and overwrite them there.
        FillPolygon(Canvas, highlight,
                    {{L, T}, {R1, T}, c.FirstOuterB, c.FirstOuterA, c.MidA, c.SecondOuterA, {L, B1}});
        FillPolygon(Canvas, shadow,
                    {c.FirstOuterB, {R1, T}, {R1, B1}, {L, B1}, c.SecondOuterA, c.SecondOuterB, c.MidB});
        FillPolygon(Canvas, secondFace, {c.MidA, c.MidB, c.SecondOuterB, c.SecondOuterA});
        FillPolygon(Canvas, firstFace, {c.FirstOuterA, c.FirstOuterB, c.MidB, c.MidA});
    } else {
        FillPolygon(Canvas, highlight,
                    {{L, T}, {R1, T}, c.SecondOuterA, c.MidA, c.FirstOuterA, c.FirstOuterB, {L, B1}});
        FillPolygon(Canvas, shadow,
                    {c.SecondOuterA, {R1, T}, {R1, B1}, {L, B1}, c.FirstOuterB, c.MidB, c.SecondOuterB});
        FillPolygon(Canvas, secondFace, {c.MidA, c.SecondOuterA, c.SecondOuterB, c.MidB});
        FillPolygon(Canvas, firstFace, {c.FirstOuterA, c.MidA, c.MidB, c.FirstOuterB});
    }
    // A height of zero, which SetLEDHeight accepts, means a rocker without a lamp.
    if (ledHeight_ <= 0)
        return;
    // The lamp follows Checked, whichever position is drawn; the pen keeps the face colour.
    TRect window = LampWindow(c, Vertical);
    const TColor lamp = Checked() ? ledColorOn_ : ledColorOff_;
    Canvas->Brush()->SetColor(dim ? DimmedColor(lamp) : lamp);
    Canvas->Rectangle(window);
    // Shadow comes before highlight here, the reverse of the toggle's knob, so the lamp looks sunk
    // into the plate.
    Canvas->Frame3D(window, shadow, highlight, 1);
}

// --- TQuToggleSwitch -------------------------------------------------------------------------------

TQuToggleSwitch::TQuToggleSwitch(TComponent* AOwner) : TQuSwitch(AOwner)
{
    SetBounds(Left(), Top(), 25, 57);
}

void TQuToggleSwitch::SetTextOff(const QString& Value)
{
    SetAndRepaint(textOff_, Value);
}

void TQuToggleSwitch::SetTextOn(const QString& Value)
{
    SetAndRepaint(textOn_, Value);
}

void TQuToggleSwitch::SetColorOn(TColor Value)
{
    SetAndRepaint(colorOn_, Value);
}

void TQuToggleSwitch::SetColorOff(TColor Value)
{
    SetAndRepaint(colorOff_, Value);
}

TRect TQuToggleSwitch::KnobRect(const TRect& Rect, bool Pos, bool Vertical)
{
    TRect k = Rect;
    if (Vertical) {
        // For an odd length the off position gets the extra pixel: from 0 to 57 the middle is 28,
        // so the knob is 28 high when on and 29 when off.
        const int mid = Rect.Top + (Rect.Bottom - Rect.Top) / 2;
        (Pos ? k.Bottom : k.Top) = mid; // on: top half; off: bottom half
    } else {
        const int mid = Rect.Left + (Rect.Right - Rect.Left) / 2;
        (Pos ? k.Right : k.Left) = mid; // on: left half; off: right half
    }
    return k;
}

void TQuToggleSwitch::DrawSwitch(TCanvas* Canvas, const TRect& Rect, bool Pos, bool Vertical)
{
    const int L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
    // The track in the state colour: it follows Checked, whichever position is drawn. Disabled,
    // track, knob and text are greyed: faded colours, a shadow outline, grey text.
    const bool dim = !Enabled();
    const TColor state = Checked() ? colorOn_ : colorOff_;
    const TColor track = dim ? DimmedColor(state) : state;
    const TColor highlight = dim ? DimmedColor(BtnColorHighlight()) : BtnColorHighlight();
    const TColor shadow = dim ? DimmedColor(BtnColorShadow()) : BtnColorShadow();
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(track);
    Canvas->Brush()->SetColor(track);
    // The track fills the whole rectangle first, so the part the knob does not cover shows the
    // state colour.
    Canvas->Rectangle(Rect);

    TRect k = KnobRect(Rect, Pos, Vertical);
    Canvas->Brush()->SetColor(BtnColorFace());
    Canvas->Pen()->SetColor(dim ? BtnColorShadow() : clBlack);
    Canvas->Rectangle(k);
    ShrinkRect(k, 1);
    Canvas->Frame3D(k, highlight, shadow, BtnBevelWidth());

    // Ribs every 4 pixels across the knob: a shaded and a lit line each.
    if (Vertical) {
        // The margin of 2 at both ends keeps the ribs off the knob's edge. For a knob from 2 to 26
        // they start at 4, 8, 12, 16 and 20; a knob too small for the margins gets none.
        for (int y = k.Top + 2; y < k.Bottom - 2; y += 4) {
            Canvas->Pen()->SetColor(highlight);
            Canvas->MoveTo(k.Left + 1, y);
            Canvas->LineTo(k.Right - 2, y);
            Canvas->Pen()->SetColor(shadow);
            Canvas->MoveTo(k.Left + 1, y + 1);
            Canvas->LineTo(k.Right - 2, y + 1);
        }
    } else {
        for (int x = k.Left + 2; x < k.Right - 2; x += 4) {
            Canvas->Pen()->SetColor(shadow);
            Canvas->MoveTo(x, k.Top + 2);
            Canvas->LineTo(x, k.Bottom - 2);
            Canvas->Pen()->SetColor(highlight);
            Canvas->MoveTo(x + 1, k.Top + 2);
            Canvas->LineTo(x + 1, k.Bottom - 2);
        }
    }

    // The state text in the middle of the half the knob leaves free.
    Canvas->Brush()->SetStyle(bsClear);
    // The font must be set before the grey is applied, or it would bring its own colour back.
    Canvas->SetFont(Font());
    if (dim)
        Canvas->Font()->SetColor(DisabledTextColor);
    // The wording follows Checked, but its place follows Pos, so that the text stays clear of the
    // knob.
    const QString& text = Checked() ? textOn_ : textOff_;
    int x = 0, y = 0;
    if (Vertical) {
        x = L + (R - L) / 2;
        // A quarter of the length in from the free end is the middle of the free half. From 0 to
        // 57 that is 43 when the knob is at the top and 14 when it is at the bottom.
        y = Pos ? B - (B - T) / 4 : T + (B - T) / 4;
    } else {
        x = Pos ? R - (R - L) / 4 : L + (R - L) / 4;
        y = T + (B - T) / 2;
    }
    DrawAnchoredText(Canvas, x, y, text, 4);
}

} // namespace qu
