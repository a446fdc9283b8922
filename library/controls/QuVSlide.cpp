// The vertical slider: layout and still picture, knob and value box, mouse to digit.
#include "library/controls/QuVSlide.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cstdint>

namespace qu {

TQuVSlider::TQuVSlider(TComponent* AOwner) : TQuSlider(AOwner)
{
    ListenTo(&valueBox_);
    SetBounds(Left(), Top(), 105, 289);
    options_ = AllOptions();
    SetValue(10);
    if (IsDesigning())
        Loaded();
}

TQuVSlider::~TQuVSlider() = default;

void TQuVSlider::Loaded()
{
    TQuSlider::Loaded();
    EndUpdate();
}

void TQuVSlider::SetOptions(TVSliderOptions Value)
{
    options_ = Value;
    Change();
}

// --- Painting --------------------------------------------------------------------------------

void TQuVSlider::Paint()
{
    TCanvas* c = Canvas();
    c->ResetClip(); // nothing left over from a paint that an error broke off
    const TSignalSettings& signal = *SignalSettings();
    TQuietScale scale(*ScaleSettings());
    TRect r = ClientRect();

    DrawInputFace(c, BevelOuter(), options_.Contains(opBevelOuter), Width(), Height(), r);
    scale->MeasureHorizontal(c, signal.ValueFrom(), signal.ValueTo());
    valueBox_.Measure(c, signal);
    if (options_.Contains(opValue))
        valueBox_.Layout(c, Font(), signal.ValueUnit(), options_.Contains(opUnit),
                         BevelOuter()->Spacing(), r, !Enabled());
    else
        valueBox_.Clear();
    DrawInputNames(c, Font(), signal, Width() / 2, r, options_.Contains(opName1), options_.Contains(opName2),
                   BevelOuter()->Spacing(), true, !Enabled());

    tooSmall_ = r.Width() < 2 || r.Height() < 2;
    if (tooSmall_)
        return;

    if (options_.Contains(opScaleText))
        scale->MeasureVertical(c, signal.ValueFrom(), signal.ValueTo());
    PrepareScaleText(options_.Contains(opScaleText));
    LayoutKnob();

    const int m = std::max(scale->LabelHeight / 3, knobLength_ / 2);
    r.Top += m;
    r.Bottom -= m;
    const int cx = r.Left + r.Width() / 2;
    const int laneLeft = cx - buttonSize_ / 2;
    lane_ = TRect(laneLeft, r.Top - knobLength_ / 2, laneLeft + buttonSize_ + 1, r.Bottom + knobLength_ / 2);
    activeRect_ = lane_;

    const int s = scale->ScaleWidth;
    const int half = (r.Width() - 2 * s - 4) / 2;
    const int trenchLeft = r.Left + half + s;
    // Both scales have their ticks toward the trench.
    scale->SetPosLeftTop(true);
    scale->DrawVertical(c, TRect(r.Left, r.Top + 1, trenchLeft - 5, r.Bottom - 1));
    scale->SetPosLeftTop(false);
    scale->DrawVertical(c, TRect(trenchLeft + 9, r.Top + 1, r.Right, r.Bottom - 1));
    DrawTrench(c, TRect(trenchLeft, r.Top, trenchLeft + 5, r.Bottom));

    CaptureLane(c);
    ValueChanged();
}

void TQuVSlider::ValueChanged()
{
    TQuSlider::ValueChanged();
    if (!KnobDrawable())
        return;
    const int height = lane_.Height();
    const int travel = trench_.Height();
    const TPoint centre(lane_.Width() / 2, Round(height - knobLength_ / 2 - 1 - DigitOffset(travel)));
    if (!EnableMouseJump()) {
        const int reach = Round(0.2L * buttonSize_);
        activeRect_ = TRect(lane_.Left, lane_.Top + centre.Y - reach, lane_.Right, lane_.Top + centre.Y + reach);
    } else {
        activeRect_ = lane_;
    }
    DrawKnob(centre, true);
    if (options_.Contains(opValue))
        valueBox_.Draw(Canvas(), IsDesigning() ? SignalSettings()->FormatSample() : ValueText(), !Enabled());
}

// The knob's centre runs from the trench's bottom row (DigitalFrom) to its top row.
void TQuVSlider::MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos)
{
    TQuSlider::MouseSlide(Shift, X, Y, LastPos);
    PaintIfPending();
    const int y = std::clamp(Y, trench_.Top, std::max(trench_.Top, trench_.Bottom));
    int digit = 0;
    if (DigitAt(static_cast<long double>(trench_.Bottom) - y, trench_.Height(), digit))
        SetDigit(digit);
}

} // namespace qu
