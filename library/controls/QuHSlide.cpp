// The horizontal slider: the slider along the horizontal axis.
#include "library/controls/QuHSlide.h"

namespace qu {

TQuHSlider::TQuHSlider(TComponent* AOwner) : TQuSlider(AOwner, TAxis::Horizontal)
{
    SetValue(10);
    if (IsDesigning())
        Loaded();
}

void TQuHSlider::SetOptions(THSliderOptions Value)
{
    options_ = Value;
    SettingsChanged(this);
}

bool TQuHSlider::Shows(TPart Part) const
{
    static constexpr THSliderOption parts[] = {opBevelOuter, opName1, opName2, opScaleText};
    return options_.Contains(parts[Part]);
}

} // namespace qu
