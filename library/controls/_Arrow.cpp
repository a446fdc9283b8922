// Needle settings and the needle outlines of the round meters.
#include "library/controls/_Arrow.h"
#include <algorithm>
#include <cstdint>

namespace qu {

// Copies needle settings between objects and builds needle outlines as point records. Entry 0 of a
// record is a packed header, entry 1 the needle's centre, and the corners follow from entry 2.
// BuildArrow writes the header, and the three Arrow functions read its flags and hub radii back.
void TArrowSettings::AssignTo(TPersistent* Dest) const
{
    auto* target = dynamic_cast<TArrowSettings*>(Dest);
    // A destination of another class, or null, is left to the base class.
    if (target == nullptr) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    target->shape_ = shape_;
    target->colorPen_ = colorPen_;
    target->colorBrush_ = colorBrush_;
    target->colorCP1Pen_ = colorCP1Pen_;
    target->colorCP1Brush_ = colorCP1Brush_;
    target->colorCP2Pen_ = colorCP2Pen_;
    target->colorCP2Brush_ = colorCP2Brush_;
    target->Changed();
}

namespace {

uint32_t HeaderByte(const TShapeRecord& Shape, int index)
{
    // The cast to unsigned comes before the shift because a second radius of 128 or more makes X
    // negative, and the sign must not spread into the result.
    return (static_cast<uint32_t>(Shape[0].X) >> (8 * index)) & 0xFFu;
}

// A radius is kept in one byte; larger needles keep the largest circle a byte holds.
uint32_t RadiusByte(int radius) { return static_cast<uint32_t>(std::clamp(radius, 0, 255)); }

TPoint Header(int count, int flags, int hub1, int hub2)
{
    // Count 4, flags 0 and radii 15 and 3 pack to 0x030F0004.
    const uint32_t packed = static_cast<uint32_t>(count) | (static_cast<uint32_t>(flags) << 8) |
                            (RadiusByte(hub1) << 16) | (RadiusByte(hub2) << 24);
    return TPoint(static_cast<int32_t>(packed), 0);
}

} // namespace

int ArrowFlags(const TShapeRecord& Shape) { return static_cast<int>(HeaderByte(Shape, 1)); }
int ArrowHubRadius1(const TShapeRecord& Shape) { return static_cast<int>(HeaderByte(Shape, 2)); }
int ArrowHubRadius2(const TShapeRecord& Shape) { return static_cast<int>(HeaderByte(Shape, 3)); }

void BuildArrow(int ArrowShape, const TRect& Area, TShapeRecord& Result)
{
    // All sizes derive from the half width by integer division: a width of 200 gives h = 100, t =
    // 10 and q = 6, while below a width of 20 both t and q are 0.
    const int h = Area.Width() / 2;
    const int t = h / 10;
    const int q = h / 16;
    // Wipes corners left by an earlier, longer shape.
    Result = {};
    Result[1] = TPoint(h, h);
    auto corners = [&Result](std::initializer_list<TPoint> points) {
        int i = 2;
        for (const TPoint& p : points)
            Result[i++] = p;
    };
    switch (ArrowShape) {
    case 1:
        // The count covers the centre plus the corners but not the header, so three corners make
        // 4; keep it in step when changing a corner list.
        Result[0] = Header(4, 0, t + t / 2, 3);
        corners({{h - q, h}, {h + q, h}, {h, 0}});
        break;
    case 2:
        Result[0] = Header(4, 0, 0, 0);
        corners({{h - t, 4 * t}, {h + t, 4 * t}, {h, 0}});
        break;
    case 3:
        Result[0] = Header(4, 0, t, 3);
        corners({{h - q, h + 2 * t}, {h + q, h + 2 * t}, {h, 0}});
        break;
    case 4:
        Result[0] = Header(8, 0, 2, 0);
        // The longest outline: seven corners fill entries 2 to 8, so the record must hold at least
        // nine points.
        corners({{h - q, h + t}, {h + q, h + t}, {h + q, 3 * t}, {h + 2 * t, 3 * t}, {h, 0}, {h - 2 * t, 3 * t},
                 {h - q, 3 * t}});
        break;
    case 5:
        Result[0] = Header(6, 0, 2, 0);
        corners({{h - t, h + t}, {h + t, h + t}, {h + t, 2 * t}, {h, 0}, {h - t, 2 * t}});
        break;
    case 6:
        // The needle stays 2 wide and its hub radii stay 8 and 3 whatever the area's size.
        Result[0] = Header(5, ArrowFlagAlarmOutline, 8, 3);
        corners({{h - 1, h + 2 * t}, {h + 1, h + 2 * t}, {h + 1, 0}, {h - 1, 0}});
        break;
    case 7:
        Result[0] = Header(6, 0, q, 2);
        corners({{h - t, h}, {h - t - q, h + 2 * t}, {h + t + q, h + 2 * t}, {h + t, h}, {h, 0}});
        break;
    default:
        Result[0] = Header(4, 0, 2, 0);
        corners({{h - t, h + t}, {h + t, h + t}, {h, 0}});
        break;
    }
}

} // namespace qu
