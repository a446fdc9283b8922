// The vertical slider: the slider along the vertical axis, with its value box.
#include "library/controls/QuVSlide.h"

namespace qu {

// Adds a value box to the shared slider on its vertical axis. Layout measures and places the box
// or clears it, and each value change lets the base class draw first and then writes the text.
TQuVSlider::TQuVSlider(TComponent* AOwner) : TQuSlider(AOwner, TAxis::Vertical)
{
    ListenTo(&valueBox_);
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

bool TQuVSlider::Shows(TPart Part) const
{
    // Indexed by TPart, so the entries must follow that enum's order.
    static constexpr TVSliderOption parts[] = {opBevelOuter, opName1, opName2, opScaleText};
    return options_.Contains(parts[Part]);
}

void TQuVSlider::LayOutValueBox(TCanvas* Canvas, TRect& R)
{
    const TSignalSettings& signal = *SignalSettings();
    valueBox_.Measure(Canvas, signal);
    if (options_.Contains(opValue))
        valueBox_.Layout(Canvas, Font(), signal.ValueUnit(), options_.Contains(opUnit), BevelOuter()->Spacing(), R,
                         !Enabled());
    else
        valueBox_.Clear();
}

void TQuVSlider::ValueChanged()
{
    TQuSlider::ValueChanged();
    // The text is drawn only while the knob can be drawn too, and a disabled slider passes its
    // state on.
    if (KnobDrawable() && options_.Contains(opValue))
        valueBox_.Draw(Canvas(), IsDesigning() ? SignalSettings()->FormatSample() : ValueText(), !Enabled());
}

} // namespace qu
