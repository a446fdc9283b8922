#pragma once
#include "platform/graphics/Types.h"
#include <QRegion>

namespace qu {

enum TPolyFillMode : int { pfAlternate, pfWinding };

// A set of pixels for clipping: a value type over QRegion. The shapes are built as exact row
// spans with the same pixel rules as the canvas primitives.
class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const QRegion& region) : region_(region) {}

    // The shapes are built only within a window: the pixels that any picture can have unless
    // the caller names a smaller one (the visible box), so that the work is bounded by what can
    // be seen, whatever the size of the shape.
    static constexpr TRect PictureRange{-MaxPictureSide, -MaxPictureSide, 2 * MaxPictureSide, 2 * MaxPictureSide};

    // The pixels Left..Right-1 x Top..Bottom-1.
    static TRegion FromRect(const TRect& r);
    // The classic elliptic region: it ends one pixel before the right and bottom of the box,
    // so FromEllipse(L, T, R + 1, B + 1) covers exactly the pixels Ellipse(L, T, R, B) fills.
    static TRegion FromEllipse(const TRect& box, const TRect& window = PictureRange);
    // Rounded rectangle with a corner ellipse of cornerW x cornerH; like the elliptic region
    // it ends one pixel before the box's right and bottom.
    static TRegion FromRoundRect(const TRect& box, int cornerW, int cornerH, const TRect& window = PictureRange);
    // Pixel (x, y) is inside when the point (x, y) lies inside the polygon (left and top edges
    // count, right and bottom do not), by the alternate or the winding rule.
    static TRegion FromPolygon(const TPoint* points, int count, TPolyFillMode mode, const TRect& window = PictureRange);

    bool IsEmpty() const { return region_.isEmpty(); }
    bool Contains(int x, int y) const { return region_.contains(QPoint(x, y)); }
    TRect BoundingBox() const { return FromQRect(region_.boundingRect()); }

    TRegion Intersected(const TRegion& other) const { return TRegion(region_.intersected(other.region_)); }
    TRegion United(const TRegion& other) const { return TRegion(region_.united(other.region_)); }
    TRegion Subtracted(const TRegion& other) const { return TRegion(region_.subtracted(other.region_)); }
    TRegion Xored(const TRegion& other) const { return TRegion(region_.xored(other.region_)); }
    TRegion Translated(int dx, int dy) const { return TRegion(region_.translated(dx, dy)); }
    void Offset(int dx, int dy) { region_.translate(dx, dy); }

    const QRegion& Handle() const { return region_; }
    bool operator==(const TRegion& other) const { return region_ == other.region_; }

private:
    QRegion region_;
};

// Classic-style construction and combination, returning values (nothing to delete).
inline TRegion CreateRectRgn(int l, int t, int r, int b) { return TRegion::FromRect({l, t, r, b}); }
inline TRegion CreateEllipticRgn(int l, int t, int r, int b, const TRect& window = TRegion::PictureRange)
{
    return TRegion::FromEllipse({l, t, r, b}, window);
}
inline TRegion CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    return TRegion::FromRoundRect({l, t, r, b}, w, h);
}
inline TRegion CreatePolygonRgn(const TPoint* points, int count, TPolyFillMode mode)
{
    return TRegion::FromPolygon(points, count, mode);
}
// The ring between two elliptic regions: FromEllipse(box) minus FromEllipse(box inset by width).
TRegion CreateRingRgn(const TRect& box, int width, const TRect& window = TRegion::PictureRange);

enum TRegionCombine : int { rcAnd, rcOr, rcXor, rcDiff, rcCopy };
TRegion CombineRgn(const TRegion& a, const TRegion& b, TRegionCombine mode);

} // namespace qu
