#include "library/drawing/_QuProcDrawing.h"

#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace qu {

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

// Coordinates are 32-bit; a sum beyond that range is reported instead of wrapping.
int32_t ToCoordinate(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw EOverflow(QStringLiteral("Integer overflow: coordinate out of range"));
    return static_cast<int32_t>(value);
}

// The cosine and sine of an angle in radians. A paint turns its points by a few dozen angles
// (ticks, labels, needle, marks) and asks for each again on the next paint, while the long double
// functions reduce every argument beyond 45 degrees the slow way: the last ones are kept, per
// thread, looked up by the angle's exact bits so that every answer is the one computed.
struct TTurn {
    long double cos, sin;
};
TTurn TurnOf(float radians)
{
    struct TKept {
        uint32_t bits;
        bool used;
        TTurn turn;
    };
    thread_local std::array<TKept, 64> kept{};
    const uint32_t bits = std::bit_cast<uint32_t>(radians);
    TKept& k = kept[(bits ^ (bits >> 11) ^ (bits >> 22)) % kept.size()];
    if (!k.used || k.bits != bits) {
        k.turn = {std::cos(static_cast<long double>(radians)), std::sin(static_cast<long double>(radians))};
        k.bits = bits;
        k.used = true;
    }
    return k.turn;
}

} // namespace

int IntMin(int A, int B) { return A < B ? A : B; }

int IntMax(int A, int B) { return A > B ? A : B; }

bool IntersectRects(const TRect& R1, const TRect& R2, TRect& D)
{
    D = TRect(std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
              std::min(R1.Bottom, R2.Bottom));
    return D.Left <= D.Right && D.Top <= D.Bottom;
}

bool PointInRect(int X, int Y, const TRect& R)
{
    return X >= R.Left && X < R.Right && Y >= R.Top && Y <= R.Bottom;
}

bool PointInCircle(int X, int Y, const TRect& R)
{
    const long double width = static_cast<long double>(R.Right) - R.Left;
    const long double cx = R.Left + width / 2;
    const long double cy = R.Top + (static_cast<long double>(R.Bottom) - R.Top) / 2;
    const long double dx = X - cx;
    const long double dy = Y - cy;
    return width >= 2 * std::sqrt(dx * dx + dy * dy);
}

void ShrinkRect(TRect& R, int D)
{
    ShrinkRectBy(R, D, D, D, D);
}

void ShrinkRectBy(TRect& R, int DLeft, int DTop, int DRight, int DBottom)
{
    R = TRect(ToCoordinate(int64_t(R.Left) + DLeft), ToCoordinate(int64_t(R.Top) + DTop),
              ToCoordinate(int64_t(R.Right) - DRight), ToCoordinate(int64_t(R.Bottom) - DBottom));
}

TPoint RectCentre(const TRect& R)
{
    // The half width lies between the two edges, so the sum fits.
    return TPoint(static_cast<int32_t>(R.Left + (int64_t(R.Right) - R.Left) / 2),
                  static_cast<int32_t>(R.Top + (int64_t(R.Bottom) - R.Top) / 2));
}

void RectCentre(const TRect& R, TPoint& P) { P = RectCentre(R); }

TPoint RotatePoint(const TPoint& P, const TPoint& C, bool Clockwise, float Angle)
{
    const float a = static_cast<float>(Angle * Pi / 180);
    const auto [cosA, sinA] = TurnOf(a);
    const long double dx = static_cast<long double>(P.X) - C.X;
    const long double dy = static_cast<long double>(P.Y) - C.Y;
    const long double turnedX = Clockwise ? dx * cosA - dy * sinA : dx * cosA + dy * sinA;
    const long double turnedY = Clockwise ? dy * cosA + dx * sinA : dy * cosA - dx * sinA;
    return TPoint(ToCoordinate(C.X + Round64(turnedX)), ToCoordinate(C.Y + Round64(turnedY)));
}

void RotatePoint(const TPoint& P, const TPoint& C, bool Clockwise, float Angle, TPoint& Q)
{
    Q = RotatePoint(P, C, Clockwise, Angle);
}

float BearingOf(const TPoint& P, const TPoint& C)
{
    // The 0.0001 keeps the division defined straight above and below C.
    const long double rise = static_cast<long double>(C.Y) - P.Y + 0.0001L;
    long double raw;
    if (P.Y == C.Y)
        raw = P.X < C.X ? Pi / 2 : -Pi / 2;
    else if (P.Y > C.Y)
        raw = std::atan((static_cast<long double>(P.X) - C.X) / rise);
    else if (P.X < C.X)
        raw = Pi - std::atan((static_cast<long double>(C.X) - P.X) / rise);
    else
        raw = -std::atan((static_cast<long double>(C.X) - P.X) / rise) - Pi;
    return static_cast<float>(raw * 180 / Pi + 180);
}

int ShapePointCount(const TShapeRecord& Shape)
{
    return static_cast<int>(static_cast<uint32_t>(Shape[0].X) & 0xFF);
}

void DrawRecess(TCanvas* Canvas, const TPoint& C, int Radius, TColor FillColor)
{
    const int64_t left = int64_t(C.X) - Radius, top = int64_t(C.Y) - Radius;
    const int64_t right = int64_t(C.X) + Radius + 1, bottom = int64_t(C.Y) + Radius + 1;
    const TRect box(ToCoordinate(left), ToCoordinate(top), ToCoordinate(right), ToCoordinate(bottom));
    Canvas->Brush()->SetColor(FillColor);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetColor(clBtnHighlight);
    Canvas->Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    // The upper-left half of the rim in shadow, the lower-right half light: pressed in.
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->Arc(box.Left, box.Top, box.Right, box.Bottom, ToCoordinate(right + 1), box.Top, box.Left,
                box.Bottom);
}

void DrawPieSegment(TCanvas* Canvas, const TRect& R, float Start, float Sweep)
{
    const TPoint c = RectCentre(R);
    const TPoint first = RotatePoint(TPoint(c.X, R.Top), c, true, Start);
    const TPoint last = RotatePoint(first, c, true, Sweep);
    // The platform's pie runs counterclockwise: from the far ray back to the start ray.
    Canvas->Pie(R.Left, R.Top, R.Right, R.Bottom, last.X, last.Y, first.X, first.Y);
}

void DrawRotatedPolygon(TCanvas* Canvas, const TShapeRecord& Shape, float Angle, TShapeRecord& Work,
                        bool Clockwise)
{
    const int n = ShapePointCount(Shape);
    if (n > static_cast<int>(Shape.size()) - 1)
        throw Exception(QStringLiteral("Shape record: point count %1 is outside 2..8").arg(n));
    Work[0] = Shape[0];
    Work[1] = Shape[1];
    for (int i = 2; i <= n; ++i)
        Work[i] = RotatePoint(Shape[i], Shape[1], Clockwise, Angle);
    if (n >= 2)
        Canvas->Polygon(Work.data() + 2, n - 1);
}

} // namespace qu
