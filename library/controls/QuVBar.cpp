// The vertical bar: the bar indicator along the vertical axis.
#include "library/controls/QuVBar.h"

namespace qu {

TQuVBar::TQuVBar(TComponent* AOwner) : TQuBarIndicator(AOwner, TAxis::Vertical) {}

} // namespace qu
