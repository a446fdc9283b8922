/*
 * Builds clipping regions by rasterising each shape to row spans and merging those into a QRegion,
 * while rectangles convert directly. The caller's window is first cut to PictureRange, so even an
 * unlimited one keeps the work bounded. Rings and combinations are set operations on finished
 * regions.
 */
#include "platform/graphics/Region.h"
#include "platform/graphics/Raster.h"

namespace qu {

TRegion TRegion::FromRect(const TRect& r)
{
    if (r.IsEmpty())
        return {};
    return TRegion(QRegion(ToQRect(r)));
}

TRegion TRegion::FromEllipse(const TRect& box, const TRect& window)
{
    raster::Spans spans;
    raster::EllipseSpans(InsetRect(box, 0, 0, 1, 1), spans, Intersection(window, PictureRange));
    return TRegion(raster::SpansToRegion(spans));
}

TRegion TRegion::FromRoundRect(const TRect& box, int cornerW, int cornerH, const TRect& window)
{
    raster::Spans spans;
    raster::RoundRectSpans(InsetRect(box, 0, 0, 1, 1), cornerW, cornerH, spans, Intersection(window, PictureRange));
    return TRegion(raster::SpansToRegion(spans));
}

TRegion TRegion::FromPolygon(const TPoint* points, int count, TPolyFillMode mode, const TRect& window)
{
    raster::Spans spans;
    raster::PolygonSpans(points, count, mode, spans, Intersection(window, PictureRange));
    return TRegion(raster::SpansToRegion(spans));
}

TRegion CreateRingRgn(const TRect& box, int width, const TRect& window)
{
    const TRegion outer = TRegion::FromEllipse(box, window);
    // With box 0, 0, 11, 11 and width 2 the outer ellipse spans columns 0 to 9 and the inner one 2
    // to 7, leaving two on each side.
    const TRect inner = InsetRect(box, width);
    if (inner.IsEmpty())
        return outer;
    return outer.Subtracted(TRegion::FromEllipse(inner, window));
}

TRegion CombineRgn(const TRegion& a, const TRegion& b, TRegionCombine mode)
{
    switch (mode) {
    case rcAnd: return a.Intersected(b);
    case rcOr: return a.United(b);
    case rcXor: return a.Xored(b);
    case rcDiff: return a.Subtracted(b);
    case rcCopy: return a;
    }
    // A mode outside the enum acts as rcCopy.
    return a;
}

} // namespace qu
