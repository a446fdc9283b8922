#pragma once
// Exact rasterisation of the canvas shapes as row spans (internal to the graphics platform).
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"
#include <cstdlib>
#include <vector>

namespace qu::raster {

// Pixels x0..x1-1 of row y.
struct Span {
    int y;
    int x0;
    int x1;
};
using Spans = std::vector<Span>;

// Pixels beyond the window are not produced: rows outside it are skipped and spans are cut
// to it, so huge shapes cost only what is visible. The default window is unlimited.
inline constexpr TRect Unlimited{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};

// The ellipse inside the box L..R-1 x T..B-1: pixel (x, y) is in when its centre
// (x + 0.5, y + 0.5) lies in the ellipse whose axes are the box's width and height. One span per
// row, sorted by y, symmetric about both axes of the box.
void EllipseSpans(const TRect& box, Spans& out, const TRect& window = Unlimited);
// Rectangle with quarter-ellipse corners of a cornerW x cornerH ellipse; corners of 2 pixels or
// less give the plain rectangle.
void RoundRectSpans(const TRect& box, int cornerW, int cornerH, Spans& out, const TRect& window = Unlimited);
// Pixel (x, y) is in when the point (x, y) is inside the polygon by the rule; left and top edges
// count, right and bottom do not. Sorted by y, then x.
void PolygonSpans(const TPoint* points, int count, TPolyFillMode mode, Spans& out,
                  const TRect& window = Unlimited);
// Splits a shape of one span per row (convex in rows) into its one-pixel outline (pixels with a
// 4-neighbour outside the shape) and its interior.
void SplitOutline(const Spans& shape, Spans& outline, Spans& interior);

// Visits the pixels of the line from (x0, y0) to (x1, y1), end point excluded: per step of the
// major axis the pixel nearest to the ideal line (Bresenham). Where the line passes exactly half
// way between two pixels the tie goes as GDI's diamond-exit rule decides it, whatever the
// direction of the line: to the larger x and to the smaller y. Only the steps whose major
// coordinate lies in the window are visited; skip(n) is told how many steps were left out
// (for dash patterns).
template <typename Visit, typename Skip>
void LinePixels(int x0, int y0, int x1, int y1, const TRect& window, Visit&& visit, Skip&& skip)
{
    const bool xMajor = std::llabs((long long)x1 - x0) >= std::llabs((long long)y1 - y0);
    // Work in (major, minor) coordinates.
    const long long a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;
    const long long b0 = xMajor ? y0 : x0, b1 = xMajor ? y1 : x1;
    const long long lo = xMajor ? window.Left : window.Top, hi = xMajor ? window.Right : window.Bottom;
    const long long da = std::llabs(a1 - a0), db = std::llabs(b1 - b0);
    const int sa = a1 > a0 ? 1 : -1, sb = b1 > b0 ? 1 : -1;
    if (da == 0)
        return;
    // Steps i in [first, last) have their major coordinate a0 + sa * i inside [lo, hi).
    long long first = 0, last = da;
    if (sa > 0) {
        first = std::max(first, lo - a0);
        last = std::min(last, hi - a0);
    } else {
        first = std::max(first, a0 - (hi - 1));
        last = std::min(last, a0 - lo + 1);
    }
    if (first >= last)
        return;
    skip(first);
    // A tie is a step when it moves toward larger x or smaller y.
    const bool stepAtTie = xMajor ? sb < 0 : sb > 0;
    // Minor steps taken before step i: i db / da rounded, halves as the tie rule says.
    const long long num = 2 * first * db + (stepAtTie ? da : -da);
    long long m = 0;
    if (stepAtTie)
        m = num / (2 * da); // floor, num >= 0
    else
        m = num >= 0 ? (num + 2 * da - 1) / (2 * da) : -((-num) / (2 * da)); // ceil
    long long err = 2 * db * (first + 1) - da - 2 * da * m;
    long long a = a0 + sa * first, b = b0 + sb * m;
    for (long long i = first; i < last; ++i) {
        if (xMajor)
            visit(int(a), int(b));
        else
            visit(int(b), int(a));
        if (err > 0 || (err == 0 && stepAtTie)) {
            b += sb;
            err -= 2 * da;
        }
        err += 2 * db;
        a += sa;
    }
    skip(da - last);
}

template <typename Visit>
void LinePixels(int x0, int y0, int x1, int y1, Visit&& visit)
{
    LinePixels(x0, y0, x1, y1, Unlimited, visit, [](long long) {});
}

// Rows of spans as a region (consecutive equal rows merged into one rectangle).
QRegion SpansToRegion(const Spans& spans);

// Angular sweep of an arc or pie: counterclockwise on the screen from the ray towards start
// to the ray towards end, both from the centre of box. Equal rays give the whole turn.
class Sweep {
public:
    Sweep(const TRect& box, TPoint start, TPoint end);
    // Whether the centre of pixel (x, y) lies in the sweep (both rays count).
    bool Contains(int x, int y) const;
    // Appends the runs of pixels x0..x1-1 of row y that Contains holds, left to right.
    void RowRuns(int y, int x0, int x1, Spans& out) const;
    bool Full() const { return full_; }
    // Angle of the pixel centre from the start ray, counterclockwise, 0..2pi.
    double Offset(int x, int y) const;
    double Extent() const { return extent_; }
    // Screen angles (radians, counterclockwise from 3 o'clock) of the two rays.
    double StartAngle() const { return start_; }
    double EndAngle() const { return start_ + extent_; }

private:
    long long cx2_;
    long long cy2_;
    long long sx_ = 0, sy_ = 0, ex_ = 0, ey_ = 0; // rays in doubled coordinates, y up
    bool wide_ = false;                          // sweep of more than half a turn
    double start_ = 0;
    double extent_ = 0;
    bool full_ = false;
};

// --- Smooth convex shapes ---------------------------------------------------------------------

// A point in device pixels: pixel (x, y) covers [x, x + 1) x [y, y + 1).
struct PointF {
    double x;
    double y;
};
using PolygonF = std::vector<PointF>;

// The corners of a convex polygon, without repeated points and straight corners, turning one
// way; false (out undefined) when the polygon is not convex or has no area.
bool ConvexCorners(const PolygonF& in, PolygonF& out);

// Cuts a convex polygon to the half plane where n.x * x + n.y * y <= c.
void ClipHalfPlane(PolygonF& polygon, PointF n, double c, PolygonF& scratch);

// Of a convex polygon with corners turning one way and a pen of half width d centred on its
// outline, joined by mitres cut at twice the pen's width from the corner: outer is what pen
// and inside cover, inner what the pen leaves of the inside; both are cut to window. Without a
// pen (d <= 0) both are the polygon.
void OffsetConvex(const PolygonF& corners, double d, const TRect& window, PolygonF& outer, PolygonF& inner,
                  PolygonF& scratch);

// How much of each pixel a polygon covers (exact area, 0..1), row by row; rows are asked for
// from the top down, each once. A polygon crossing itself counts its winding up to 1.
class Coverage {
public:
    // The polygon (already cut to the picture); rows Top()..Bottom()-1 may have coverage.
    void Start(const PolygonF& polygon);
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    // Row y's coverage as 0..255 of the pixels x0 <= x < x1 that the polygon may touch:
    // alpha[x - x0] for first <= x < last (first == last when it touches none; the entries
    // outside are not written). [fullFirst, fullLast) is a run wholly covered, possibly empty.
    void Row(int y, int x0, int x1, unsigned char* alpha, int& first, int& last, int& fullFirst, int& fullLast);
    // The extent of the polygon in device columns.
    int Left() const { return ox_; }
    int Right() const { return ox_ + w_; }

private:
    struct Edge {
        double x0, y0, x1, y1; // y0 < y1
        double dir;
    };
    std::vector<Edge> edges_; // by their top
    std::vector<size_t> active_;
    struct Cells {
        int from, to; // cells from..to (inclusive) an edge adds to
    };
    std::vector<Cells> touched_;
    size_t next_ = 0;
    std::vector<float> acc_; // all zero between rows
    int ox_ = 0, w_ = 0, top_ = 0, bottom_ = 0;
};

} // namespace qu::raster
