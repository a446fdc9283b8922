#pragma once
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace qu {

// Coordinates are 32-bit. Rectangle arithmetic saturates at the coordinate reach instead of
// wrapping, so extreme property values give a far-away edge, never a flipped one. The reach lies
// far beyond any widget and picture, and low enough that sums of a few dozen coordinates and
// sizes still fit 32 bits.
constexpr int32_t CoordinateReach = int32_t(1) << 26;
constexpr int32_t SaturatedCoordinate(int64_t v)
{
    return v < -CoordinateReach ? -CoordinateReach : v > CoordinateReach ? CoordinateReach : int32_t(v);
}
constexpr int32_t AddCoordinates(int32_t a, int64_t b) { return SaturatedCoordinate(a + b); }

// The largest picture the platform makes (control surfaces, bitmaps, work pictures): each side
// within what QPainter can address, and no more pixels than a large screen has (4096 x 4096 covers
// a 5K screen). A larger picture is not made: drawing on it does nothing. A control keeps several
// pictures of its size, so this bound is what keeps one paint within a fraction of a second.
constexpr int32_t MaxPictureSide = 32767;
constexpr int64_t MaxPicturePixels = int64_t(1) << 24;
constexpr bool PictureSizeAllowed(int64_t width, int64_t height)
{
    return width >= 0 && height >= 0 && width <= MaxPictureSide && height <= MaxPictureSide
           && width * height <= MaxPicturePixels;
}

// A pixel position: X to the right, Y downward.
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int32_t x, int32_t y) : X(x), Y(y) {}
    constexpr bool operator==(const TPoint&) const = default;
};

// A width and a height, as text extents are measured.
struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;

    constexpr TSize() = default;
    constexpr TSize(int32_t w, int32_t h) : cx(w), cy(h) {}
    constexpr bool operator==(const TSize&) const = default;
};

// A rectangle whose Right and Bottom lie one pixel beyond the last covered column and row.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom) {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight)
        : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

    // Saturated: a rectangle wider or higher than the coordinate reach reports the reach.
    constexpr int32_t Width() const { return SaturatedCoordinate(int64_t(Right) - Left); }
    constexpr int32_t Height() const { return SaturatedCoordinate(int64_t(Bottom) - Top); }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    // No pixel covered: zero or negative width or height.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int32_t x, int32_t y) const
    {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    constexpr bool operator==(const TRect&) const = default;
};

constexpr TPoint Point(int32_t x, int32_t y) { return {x, y}; }
constexpr TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {left, top, right, bottom};
}
constexpr TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return {left, top, AddCoordinates(left, width), AddCoordinates(top, height)};
}
// Every side moved inward by its amount (outward when negative), saturating.
constexpr TRect InsetRect(const TRect& r, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return {SaturatedCoordinate(r.Left + left), SaturatedCoordinate(r.Top + top), SaturatedCoordinate(r.Right - right),
            SaturatedCoordinate(r.Bottom - bottom)};
}
constexpr TRect InsetRect(const TRect& r, int64_t d) { return InsetRect(r, d, d, d, d); }
// Moved by (dx, dy), saturating.
constexpr TRect OffsetRect(const TRect& r, int64_t dx, int64_t dy) { return InsetRect(r, dx, dy, -dx, -dy); }

// The pixels common to both (empty when they do not overlap; never inverted).
TRect Intersection(const TRect& a, const TRect& b);
// The smallest rectangle holding both; an empty rectangle does not count.
TRect Union(const TRect& a, const TRect& b);
// Left and Top at the smaller, Right and Bottom at the larger coordinates.
TRect Normalized(const TRect& r);

// Qt's QRect keeps an inclusive right and bottom edge; these conversions keep the pixels. QRect
// computes Left + Width - 1, so edges beyond half the coordinate range are pulled in: such a
// rectangle covers far more than any picture anyway.
inline QRect ToQRect(const TRect& r)
{
    constexpr int32_t limit = INT32_MAX / 2;
    auto pull = [](int32_t v) { return v < -limit ? -limit : v > limit ? limit : v; };
    const int32_t left = pull(r.Left), top = pull(r.Top);
    return QRect(left, top, pull(r.Right) - left, pull(r.Bottom) - top);
}
inline TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
inline QPoint ToQPoint(const TPoint& p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(const QPoint& p) { return {p.x(), p.y()}; }

} // namespace qu
