// The horizontal slider: layout and still picture, knob, mouse to digit.
#include "library/controls/QuHSlide.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuHSlider::TQuHSlider(TComponent* AOwner) : TQuSlider(AOwner)
{
    SetBounds(Left(), Top(), 313, 105);
    knobBreadth_ = 30;
    knobLength_ = 12;
    options_ = AllOptions();
    SetValue(10);
    if (IsDesigning())
        Loaded();
}

void TQuHSlider::SetOptions(THSliderOptions Value)
{
    options_ = Value;
    SettingsChanged(this);
}

// --- Painting --------------------------------------------------------------------------------

void TQuHSlider::Paint()
{
    if (IsLoading() || painting_)
        return;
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

    DrawInputFace(c, BevelOuter(), options_.Contains(opBevelOuter), Width(), Height(), r);
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    scale->MeasureHorizontal(c, signal.ValueFrom(), signal.ValueTo());
    DrawInputNames(c, Font(), signal, Width() / 2, r, options_.Contains(opName1), options_.Contains(opName2),
                   BevelOuter()->Spacing(), true, !Enabled());

    tooSmall_ = r.Width() < 2 || r.Height() < 2;
    if (tooSmall_)
        return;

    if (options_.Contains(opScaleText))
        scale->MeasureHorizontal(c, signal.ValueFrom(), signal.ValueTo());
    PrepareScaleText(options_.Contains(opScaleText));
    LayoutKnob();

    const int m = std::max(scale->LabelWidth / 2, knobLength_ / 2);
    r.Left += m;
    r.Right -= m;

    const int top = r.Top + scale->LabelHeight / 3;
    scale->SetPosLeftTop(true);
    scale->DrawHorizontal(c, TRect(r.Left, top, r.Right, r.Bottom));
    const int t = top + 4 + scale->LabelHeight / 2 + scale->LabelGap + scale->TickLength;
    const TRect trench(r.Left - 1, t, r.Right + 1, t + 5);
    const int laneTop = t - knobBreadth_ / 2 + 2;
    lane_ = TRect(trench.Left - knobLength_ / 2, laneTop, trench.Right + knobLength_ / 2, laneTop + knobBreadth_ + 1);
    activeRect_ = lane_;
    scale->SetPosLeftTop(false);
    scale->DrawHorizontal(c, TRect(r.Left, trench.Bottom + 4, r.Right, r.Bottom));
    DrawTrench(c, trench);

    CaptureLane(c);
    painting_ = false;
    ValueChanged();
}

void TQuHSlider::ValueChanged()
{
    TQuSlider::ValueChanged();
    if (!KnobDrawable())
        return;
    const TPoint centre(Round(DigitOffset(trench_.Width()) + knobLength_ / 2), lane_.Height() / 2);
    if (!EnableMouseJump()) {
        const int left = lane_.Left + centre.X - Round(0.2L * buttonSize_) + 1;
        activeRect_ = TRect(left, lane_.Top, left + Round(0.4L * buttonSize_) + 1, lane_.Bottom);
    } else {
        activeRect_ = lane_;
    }
    DrawKnob(centre, false);
}

void TQuHSlider::MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos)
{
    TQuSlider::MouseSlide(Shift, X, Y, LastPos);
    PaintIfPending();
    const int x = std::clamp(X, trench_.Left, std::max(trench_.Left, trench_.Right));
    int digit = 0;
    if (DigitAt(static_cast<long double>(x) - trench_.Left, trench_.Width(), digit))
        SetDigit(digit);
}

} // namespace qu
