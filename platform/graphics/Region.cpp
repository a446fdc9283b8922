#include "platform/graphics/Region.h"
#include "platform/graphics/Raster.h"

namespace qu {

TRegion TRegion::FromRect(const TRect& r)
{
    if (r.IsEmpty())
        return {};
    return TRegion(QRegion(ToQRect(r)));
}

TRegion TRegion::FromEllipse(const TRect& box)
{
    raster::Spans spans;
    raster::EllipseSpans({box.Left, box.Top, box.Right - 1, box.Bottom - 1}, spans);
    return TRegion(raster::SpansToRegion(spans));
}

TRegion TRegion::FromRoundRect(const TRect& box, int cornerW, int cornerH)
{
    raster::Spans spans;
    raster::RoundRectSpans({box.Left, box.Top, box.Right - 1, box.Bottom - 1}, cornerW, cornerH, spans);
    return TRegion(raster::SpansToRegion(spans));
}

TRegion TRegion::FromPolygon(const TPoint* points, int count, TPolyFillMode mode)
{
    raster::Spans spans;
    raster::PolygonSpans(points, count, mode, spans);
    return TRegion(raster::SpansToRegion(spans));
}

TRegion CreateRingRgn(const TRect& box, int width)
{
    const TRegion outer = TRegion::FromEllipse(box);
    const TRect inner(box.Left + width, box.Top + width, box.Right - width, box.Bottom - width);
    if (inner.IsEmpty())
        return outer;
    return outer.Subtracted(TRegion::FromEllipse(inner));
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
    return a;
}

} // namespace qu
