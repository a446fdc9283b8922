#pragma once
// Exact rasterisation of the canvas shapes as row spans (internal to the graphics platform).
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"
#include <vector>

namespace qu::raster {

// Pixels x0..x1-1 of row y.
struct Span {
    int y;
    int x0;
    int x1;
};
using Spans = std::vector<Span>;

// The ellipse inside the box L..R-1 x T..B-1: pixel (x, y) is in when its centre
// (x + 0.5, y + 0.5) lies in the ellipse whose axes are the box's width and height. One span per
// row, sorted by y, symmetric about both axes of the box.
void EllipseSpans(const TRect& box, Spans& out);
// Rectangle with quarter-ellipse corners of a cornerW x cornerH ellipse; corners of 2 pixels or
// less give the plain rectangle.
void RoundRectSpans(const TRect& box, int cornerW, int cornerH, Spans& out);
// Pixel (x, y) is in when the point (x, y) is inside the polygon by the rule; left and top edges
// count, right and bottom do not. Sorted by y, then x.
void PolygonSpans(const TPoint* points, int count, TPolyFillMode mode, Spans& out);
// Splits a shape of one span per row (convex in rows) into its one-pixel outline (pixels with a
// 4-neighbour outside the shape) and its interior.
void SplitOutline(const Spans& shape, Spans& outline, Spans& interior);

// Visits the pixels of the line from (x0, y0) to (x1, y1), end point excluded (Bresenham).
template <typename Visit>
void LinePixels(int x0, int y0, int x1, int y1, Visit&& visit)
{
    const long long dx = x1 > x0 ? (long long)x1 - x0 : (long long)x0 - x1;
    const long long dy = y1 > y0 ? (long long)y1 - y0 : (long long)y0 - y1;
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    int x = x0;
    int y = y0;
    if (dx >= dy) {
        long long err = 2 * dy - dx;
        for (long long i = 0; i < dx; ++i) {
            visit(x, y);
            if (err > 0) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        long long err = 2 * dx - dy;
        for (long long i = 0; i < dy; ++i) {
            visit(x, y);
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            y += sy;
        }
    }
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

} // namespace qu::raster
