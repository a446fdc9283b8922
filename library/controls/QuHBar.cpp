// The horizontal bar: the bar indicator along the horizontal axis.
#include "library/controls/QuHBar.h"

namespace qu {

TQuHBar::TQuHBar(TComponent* AOwner) : TQuBarIndicator(AOwner, TAxis::Horizontal) {}

} // namespace qu
