#pragma once
// The raised-or-lowered choice of 3D frames, shared by the platform's bevel shapes and the
// library's bevels.
#include <QObject>

namespace qu {

namespace BevelKinds {
Q_NAMESPACE
enum TBevelStyle : int { bsLowered, bsRaised };
Q_ENUM_NS(TBevelStyle)
} // namespace BevelKinds
using BevelKinds::TBevelStyle;
using enum BevelKinds::TBevelStyle;

} // namespace qu
