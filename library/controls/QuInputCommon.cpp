// The face, names and value box of the input controls, and the sliders along either axis.
#include "library/controls/QuInputCommon.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace qu {

// --- Face and names --------------------------------------------------------------------------

void DrawInputFace(TCanvas* Canvas, TQuSBevel* BevelOuter, bool WithBevel, int Width, int Height, TRect& R)
{
    if (WithBevel) {
        BevelOuter->DrawBevel(Canvas, R);
        return;
    }
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(BevelOuter->Color());
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(BevelOuter->Color());
    // One pixel beyond the control on every side, so the outline falls outside and the fill
    // reaches the edges. R is left as it came, so without the bevel the later layout has the whole
    // area.
    Canvas->Rectangle(-1, -1, Width + 1, Height + 1);
}

void DrawInputNames(TCanvas* Canvas, const TFont* Font, const TSignalSettings& Signal, int X, TRect& R, bool ShowName1,
                    bool ShowName2, int Spacing, bool Shrink, bool Greyed)
{
    Canvas->SetFont(Font);
    if (Greyed)
        Canvas->Font()->SetColor(DisabledTextColor);
    Canvas->Brush()->SetStyle(bsClear);
    const int lineHeight = Canvas->TextHeight(QStringLiteral("X"));
    // Any Spacing, however large, only moves the edge towards the coordinate reach.
    int64_t bottom = R.Bottom;
    // Names wider or higher than the room stay off the frame.
    const std::optional<TRegion> clip = Canvas->ClipRegion();
    Canvas->IntersectClipRect(R);
    if (ShowName2) {
        DrawAnchoredText(Canvas, X, SaturatedCoordinate(bottom), Signal.Name2(), 7);
        bottom -= lineHeight;
    }
    if (ShowName1) {
        DrawAnchoredText(Canvas, X, SaturatedCoordinate(bottom), Signal.Name1(), 7);
        bottom -= lineHeight;
    }
    Canvas->SetClipRegion(clip);
    if (!Shrink)
        return;
    if (ShowName1 || ShowName2)
        bottom -= Spacing;
    R.Bottom = SaturatedCoordinate(bottom);
}

// --- Value box -------------------------------------------------------------------------------

TInputValueBox::TInputValueBox(QObject* Control) : TValueBoxLook(Control), work_(std::make_unique<TBitmap>()) {}

TInputValueBox::~TInputValueBox() = default;

// Must run before Layout(), which works from the sizes kept here. The box takes its width from the
// format sample and not from the current value, so it keeps its size while the value changes.
void TInputValueBox::Measure(TCanvas* Canvas, const TSignalSettings& Signal)
{
    Canvas->SetFont(Font());
    const TSize sample = Canvas->TextExtent(Signal.FormatSample());
    const TSize unit = Canvas->TextExtent(Signal.ValueUnit());
    sampleWidth_ = sample.cx, sampleHeight_ = sample.cy;
    unitWidth_ = unit.cx, unitHeight_ = unit.cy;
}

// Selects no font itself: the unit is written in the one Measure() left on the canvas. Example: R
// from 0 to 200, sample 40 by 15, unit 20 wide, bevel 2 thick. Then e is 5, left is (200 - 40 - 20
// - 5) / 2 - 5 = 62 and right is 62 + 40 + 4 + 10 = 116.
void TInputValueBox::Layout(TCanvas* Canvas, const TFont* Font, const QString& Unit, bool ShowUnit, int Spacing,
                            TRect& R, bool Greyed)
{
    const TRect Room = R;
    const int64_t thickness = Bevel()->Thickness();
    const int64_t bh = 2 * thickness + sampleHeight_;
    const int64_t e = sampleHeight_ / 3;
    const int64_t u = ShowUnit ? unitWidth_ : 0;
    const int64_t left = (int64_t(R.Right) - R.Left - sampleWidth_ - u - e) / 2 + R.Left - e;
    const int64_t right = left + sampleWidth_ + 2 * thickness + 2 * e;
    TRect box(SaturatedCoordinate(left), R.Top, SaturatedCoordinate(right), SaturatedCoordinate(int64_t(R.Top) + bh));
    // Moved before the test for fit, so what follows below is laid out alike whether or not the
    // box is drawn.
    R.Top = SaturatedCoordinate(int64_t(R.Top) + bh + Spacing);
    // A box wider than the room for it would only cover the frame: the control is too small.
    if (box.Left < Room.Left || box.Right > Room.Right) {
        // The empty rectangle is the signal for Draw() to do nothing.
        rect_ = TRect();
        return;
    }
    Bevel()->DrawBevel(Canvas, box);
    // The unit takes the value font's face and size in the names' colour.
    Canvas->Font()->SetColor(Greyed ? DisabledTextColor : Font->Color());
    Canvas->Brush()->SetStyle(bsClear);
    if (ShowUnit)
        Canvas->TextOut(SaturatedCoordinate(int64_t(box.Right) + e), box.Top, Unit);
    rect_ = TRect(SaturatedCoordinate(int64_t(box.Left) + e), box.Top, SaturatedCoordinate(int64_t(box.Right) - e), box.Bottom);
}

void TInputValueBox::Draw(TCanvas* Canvas, const QString& Text, bool Greyed)
{
    if (rect_.IsEmpty())
        return;
    // The text goes once into a strip on the box colour, at a known place that leaves room on
    // its left; where it ended tells its width. The box-wide part of the strip that ends there is
    // the right-aligned text, and it goes to the control in one copy. (Measuring the text first
    // would lay it out twice.)
    const int w = rect_.Width(), h = rect_.Height();
    TBitmap& g = *work_;
    TCanvas* c = g.Canvas();
    int textWidth = 0;
    for (int room = w;; room = textWidth) {
        if (g.Width() != room + w || g.Height() != h)
            g.SetSize(room + w, h);
        c->SetFont(Font());
        if (Greyed)
            c->Font()->SetColor(DisabledTextColor);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Bevel()->Color());
        // The work bitmap is kept between calls and may still hold an earlier text, so the strip
        // is wiped on each pass.
        c->FillRect(TRect(0, 0, g.Width(), h));
        c->Brush()->SetStyle(bsClear);
        c->TextOut(room, 0, Text);
        textWidth = c->PenPos().X - room;
        if (textWidth <= room) // a text wider than the box needs a wider strip (once)
            break;
    }
    // Example: in a box 50 wide the strip is 100 wide and a text 30 wide runs from 50 to 80. Then
    // end is 100 - 50 + 30 = 80, and columns 30 to 80 are copied: 20 of box colour, then the text.
    const int end = g.Width() - w + textWidth;
    Canvas->CopyRect(rect_, c, TRect(end - w, 0, end, h));
}

// --- TQuSlider -------------------------------------------------------------------------------

TQuSlider::TQuSlider(TComponent* AOwner, TAxis Axis)
    : TQuAnalogCControl(AOwner), axis_(Axis), bevelOuter_(std::make_unique<TQuSBevel>(this)),
      scaleSettings_(std::make_unique<TScaleSettings>(this))
{
    ListenTo(bevelOuter_.get());
    ListenTo(scaleSettings_.get());
    SetEnableMouseJump(true);
    bevelOuter_->SetSpacing(5);
    bevelOuter_->SetBevelLine(blOuter);
    bevelOuter_->SetWidth(2);
    // Assigned directly, since SetButtonSize() would limit the size to a width that is set only
    // further down and would call the virtual OwnSettingChanged().
    buttonSize_ = 30;
    colorTrench_ = clGreen;
    scaleSettings_->SetDrawLine(false);
    scaleSettings_->SetSubSteps(5);
    scaleSettings_->Font()->SetSize(8);
    if (Axis == TAxis::Horizontal)
        SetBounds(Left(), Top(), 313, 105);
    else
        SetBounds(Left(), Top(), 105, 289);
}

TQuSlider::~TQuSlider() = default;

void TQuSlider::SettingsChanged(TObject* Sender)
{
    TQuAnalogCControl::SettingsChanged(Sender);
    Invalidate();
}

// --- Painting --------------------------------------------------------------------------------

void TQuSlider::Paint()
{
    const bool vertical = axis_ == TAxis::Vertical;
    // Never a paint inside another; the horizontal slider paints nothing while its form is read.
    if (painting_ || (!vertical && IsLoading()))
        return;
    // Resets the flag on the early return and on an exception too; otherwise one broken paint
    // would block all later ones.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(painting_);

    TCanvas* c = Canvas();
    c->ResetClip(); // nothing left over from a paint that an error broke off
    const TSignalSettings& signal = *SignalSettings();
    TQuietScale scale(*ScaleSettings());
    TRect r = ClientRect();

    DrawInputFace(c, BevelOuter(), Shows(spBevelOuter), Width(), Height(), r);
    if (!vertical) {
        c->SetFont(Font());
        c->Brush()->SetStyle(bsClear);
    }
    scale->MeasureHorizontal(c, signal.ValueFrom(), signal.ValueTo());
    LayOutValueBox(c, r);
    DrawInputNames(c, Font(), signal, Width() / 2, r, Shows(spName1), Shows(spName2), BevelOuter()->Spacing(), true,
                   !Enabled());

    // Kept in a member because KnobDrawable() reads it: a later change of value must not draw the
    // knob into a lane left from a larger size.
    tooSmall_ = r.Width() < 2 || r.Height() < 2;
    if (tooSmall_)
        return;

    if (Shows(spScaleText)) {
        if (vertical)
            scale->MeasureVertical(c, signal.ValueFrom(), signal.ValueTo());
        else
            scale->MeasureHorizontal(c, signal.ValueFrom(), signal.ValueTo());
    }
    // The order matters: this may zero the label sizes just measured, LayoutKnob() sets the knob's
    // length and breadth, and the layout below builds on both.
    PrepareScaleText(Shows(spScaleText));
    LayoutKnob();
    if (vertical)
        LayOutVertical(c, *ScaleSettings(), r);
    else
        LayOutHorizontal(c, *ScaleSettings(), r);

    // Taken once scales and trench are drawn but before the knob, so the picture holds a bare lane
    // on which the knob can be drawn anywhere.
    CaptureLane(c);
    // Cleared ahead of the guard, so that a paint brought about by ValueChanged() is not turned
    // away at the top.
    painting_ = false;
    ValueChanged();
}

void TQuSlider::LayOutHorizontal(TCanvas* Canvas, TScaleSettings& Scale, TRect R)
{
    // Keeps room at both ends for half an end label or half the knob, whichever is larger. Labels
    // 30 wide and a knob 12 long give 15.
    const int m = std::max(Scale.LabelWidth / 2, knobLength_ / 2);
    R.Left += m;
    R.Right -= m;

    const int top = R.Top + Scale.LabelHeight / 3;
    Scale.SetPosLeftTop(true);
    Scale.DrawHorizontal(Canvas, TRect(R.Left, top, R.Right, R.Bottom));
    const int t = top + 4 + Scale.LabelHeight / 2 + Scale.LabelGap + Scale.TickLength;
    const TRect trench(R.Left - 1, t, R.Right + 1, t + 5);
    // Centres the lane on the five rows of the trench. With t = 50 and a breadth of 30 the lane
    // runs from 37 to 68, its middle row being 37 + 31 / 2 = 52, which is also the trench's.
    const int laneTop = t - knobBreadth_ / 2 + 2;
    // Half a knob longer than the trench at either end, so the knob stays inside the captured
    // picture at the lowest and highest values.
    lane_ = TRect(trench.Left - knobLength_ / 2, laneTop, trench.Right + knobLength_ / 2, laneTop + knobBreadth_ + 1);
    activeRect_ = lane_;
    Scale.SetPosLeftTop(false);
    Scale.DrawHorizontal(Canvas, TRect(R.Left, trench.Bottom + 4, R.Right, R.Bottom));
    DrawTrench(Canvas, trench);
}

void TQuSlider::LayOutVertical(TCanvas* Canvas, TScaleSettings& Scale, TRect R)
{
    const int m = std::max(Scale.LabelHeight / 3, knobLength_ / 2);
    R.Top += m;
    R.Bottom -= m;
    const int cx = R.Left + R.Width() / 2;
    const int laneLeft = cx - buttonSize_ / 2;
    lane_ = TRect(laneLeft, R.Top - knobLength_ / 2, laneLeft + buttonSize_ + 1, R.Bottom + knobLength_ / 2);
    activeRect_ = lane_;

    const int s = Scale.ScaleWidth;
    // What is left beside two scales and the trench, halved. For a width of 105 and scales of 30
    // it is 41 / 2 = 20, which puts the trench at 50 to 55, around the centre column 52.
    const int half = (R.Width() - 2 * s - 4) / 2;
    const int trenchLeft = R.Left + half + s;
    // Both scales have their ticks toward the trench.
    Scale.SetPosLeftTop(true);
    Scale.DrawVertical(Canvas, TRect(R.Left, R.Top + 1, trenchLeft - 5, R.Bottom - 1));
    Scale.SetPosLeftTop(false);
    Scale.DrawVertical(Canvas, TRect(trenchLeft + 9, R.Top + 1, R.Right, R.Bottom - 1));
    DrawTrench(Canvas, TRect(trenchLeft, R.Top, trenchLeft + 5, R.Bottom));
}

void TQuSlider::ValueChanged()
{
    TQuAnalogCControl::ValueChanged();
    if (!KnobDrawable())
        return;
    // The centre is in lane coordinates, as the lane picture needs it; lane_.Left and lane_.Top
    // are added for the active area. In the vertical slider the offset is subtracted, so higher
    // values stand higher.
    const bool vertical = axis_ == TAxis::Vertical;
    // The knob's centre runs from the trench's start (DigitalFrom): its left end, its bottom row.
    const TPoint centre =
        vertical ? TPoint(lane_.Width() / 2, Round(lane_.Height() - knobLength_ / 2 - 1 - DigitOffset(trench_.Height())))
                 : TPoint(Round(DigitOffset(trench_.Width()) + knobLength_ / 2), lane_.Height() / 2);
    // With the jump on, the whole lane is active. Otherwise the area follows the knob: for a
    // button size of 30 it reaches 6 rows to either side of the centre, or spans 13 columns from 5
    // left of it.
    if (EnableMouseJump()) {
        activeRect_ = lane_;
    } else if (vertical) {
        const int reach = Round(0.2L * buttonSize_);
        activeRect_ = TRect(lane_.Left, lane_.Top + centre.Y - reach, lane_.Right, lane_.Top + centre.Y + reach);
    } else {
        const int left = lane_.Left + centre.X - Round(0.2L * buttonSize_) + 1;
        activeRect_ = TRect(left, lane_.Top, left + Round(0.4L * buttonSize_) + 1, lane_.Bottom);
    }
    DrawKnob(centre, vertical);
}

void TQuSlider::MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos)
{
    TQuAnalogCControl::MouseSlide(Shift, X, Y, LastPos);
    // The trench position comes from the last paint, so a pending one has to run before the mouse
    // position is turned into a digit.
    PaintIfPending();
    int digit = 0;
    bool found = false;
    if (axis_ == TAxis::Vertical) {
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow, if the frame has used up a tiny trench.
        const int y = std::clamp(Y, trench_.Top, std::max(trench_.Top, trench_.Bottom));
        found = DigitAt(static_cast<long double>(trench_.Bottom) - y, trench_.Height(), digit);
    } else {
        const int x = std::clamp(X, trench_.Left, std::max(trench_.Left, trench_.Right));
        found = DigitAt(static_cast<long double>(x) - trench_.Left, trench_.Width(), digit);
    }
    if (found)
        SetDigit(digit);
}

// --- Settings --------------------------------------------------------------------------------

void TQuSlider::SetButtonSize(int Value)
{
    if (Value == buttonSize_)
        return;
    // MinButtonSize is applied last and so wins over a narrower control. The test above compares
    // the value before limiting, so an out-of-range request is processed again each time.
    buttonSize_ = std::max(std::min(Value, Width()), MinButtonSize);
    OwnSettingChanged();
}

void TQuSlider::SetColorTrench(TColor Value)
{
    colorTrench_ = Value;
    OwnSettingChanged();
}

void TQuSlider::LayoutKnob()
{
    // Limited again at each paint, because the control may have become narrower since the size was
    // set. The reduced size replaces the old one. A size of 30 gives a knob 12 long and 30 broad.
    buttonSize_ = std::max(std::min(buttonSize_, Width()), MinButtonSize);
    knobLength_ = Round(0.4L * buttonSize_);
    knobBreadth_ = buttonSize_;
}

void TQuSlider::PrepareScaleText(bool WithText)
{
    TScaleSettings& scale = *scaleSettings_;
    // Layout reads these fields whether or not there is text; zeros make it leave no room for
    // labels.
    if (!WithText) {
        scale.Labels.clear();
        scale.LabelGap = 0;
        scale.LabelWidth = 0;
        scale.LabelHeight = 0;
    }
    scale.TickWidth = 2;
}

void TQuSlider::DrawTrench(TCanvas* Canvas, const TRect& Outer)
{
    TRect r = Outer;
    Canvas->Frame3D(r, clBtnShadow, clBtnHighlight, 1);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(colorTrench_);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(colorTrench_);
    Canvas->Rectangle(r);
    // The area inside the one-pixel frame. Both the knob's travel and the mouse position are
    // reckoned on this rectangle, so they agree.
    trench_ = r;
}

void TQuSlider::CaptureLane(TCanvas* Canvas)
{
    lanePicture_.Capture(Canvas, lane_);
    laneValid_ = true;
}

bool TQuSlider::KnobDrawable() const
{
    return !tooSmall_ && laneValid_ && (Visible() || IsDesigning());
}

void TQuSlider::DrawKnob(TPoint Centre, bool Vertical)
{
    knobCentre_ = Centre;
    // A button size of 30 gives 15 across and 6 along. With the extra pixel for the exclusive
    // edge, a horizontal knob is 13 wide and 31 high, exactly the lane's height. The 64-bit sums
    // cannot overflow before they are saturated.
    const int64_t across = buttonSize_ / 2, along = Round64(0.2L * buttonSize_);
    const int64_t hx = Vertical ? across : along, hy = Vertical ? along : across;
    const TRect knob(SaturatedCoordinate(Centre.X - hx), SaturatedCoordinate(Centre.Y - hy),
                     SaturatedCoordinate(Centre.X + hx + 1), SaturatedCoordinate(Centre.Y + hy + 1));
    TCanvas* g = lanePicture_.Begin(knob, TRect(), {});
    DrawSliderKnob(g, Centre.X, Centre.Y, buttonSize_, Vertical, KnobColor());
    lanePicture_.End(Canvas(), lane_.TopLeft());
}

void TQuSlider::PaintIfPending()
{
    if (PaintPending())
        Update();
}

// Pixels from the trench's start to the current digit. With a length of 200, a range of 1000
// starting at 100 and digit 350, it is 200 / 1000 * 250 = 50. An empty range gives 0 instead of a
// division by zero, and digits outside the range stop at the ends.
long double TQuSlider::DigitOffset(int Length) const
{
    const TSignalSettings& S = *SignalSettings();
    if (S.DigitalRange() <= 0)
        return 0;
    const long double offset = static_cast<long double>(Length) / S.DigitalRange() * (static_cast<long double>(Digit()) - S.DigitalFrom());
    return std::clamp(offset, 0.0L, static_cast<long double>(std::max(Length, 0)));
}

// The reverse of DigitOffset(): distance 50 of 200, with a range of 1000 from 100, gives 250 + 100
// = 350. On false D is left untouched, so the caller must not use it.
bool TQuSlider::DigitAt(long double Distance, long double Length, int& D) const
{
    const TSignalSettings& S = *SignalSettings();
    if (Length <= 0 || S.DigitalRange() <= 0)
        return false;
    const int64_t d = Round64(S.DigitalRange() / Length * Distance) + S.DigitalFrom();
    // Guards only the conversion to int. Staying within the digital range is up to the caller, and
    // MouseSlide() sees to it by clamping the position to the trench.
    D = static_cast<int>(std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return true;
}

} // namespace qu
