/*
 * Intersects, joins and reorders rectangles by taking the smaller or larger of their edges.
 */
#include "platform/graphics/Types.h"
#include <algorithm>

namespace qu {

TRect Intersection(const TRect& a, const TRect& b)
{
    TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom));
    // Disjoint inputs give crossed edges, such as Left 8 and Right 5, which become the zero
    // rectangle.
    if (r.IsEmpty())
        return {};
    return r;
}

TRect Union(const TRect& a, const TRect& b)
{
    // An empty rectangle still has edges, which would stretch the result.
    if (a.IsEmpty())
        return b.IsEmpty() ? TRect() : b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TRect Normalized(const TRect& r)
{
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

} // namespace qu
