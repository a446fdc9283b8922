#include "platform/graphics/Raster.h"
#include <QList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qu::raster {

namespace {

using Wide = __int128;

// Largest odd or even (as parity asks) X >= 0 with X^2 * h^2 <= limit, or -1 when none.
long long LargestX(Wide limit, long long h, int parity)
{
    const long double root = std::sqrt(static_cast<long double>(limit)) / static_cast<long double>(h);
    long long x = static_cast<long long>(root) + 2;
    while (x >= 0 && (Wide(x) * x * h * h > limit))
        --x;
    if (x >= 0 && (x & 1) != parity)
        --x;
    return x;
}

} // namespace

void EllipseSpans(const TRect& box, Spans& out, const TRect& window)
{
    out.clear();
    const long long w = (long long)box.Right - box.Left;
    const long long h = (long long)box.Bottom - box.Top;
    if (w <= 0 || h <= 0)
        return;
    // Doubled coordinates about the box centre: pixel k of a row has X = 2k + 1 - w, and the
    // ellipse is X^2 h^2 + Y^2 w^2 <= w^2 h^2.
    const int parity = int((w + 1) & 1);
    const long long firstRow = std::max(0LL, (long long)window.Top - box.Top);
    const long long lastRow = std::min(h, (long long)window.Bottom - box.Top);
    for (long long j = firstRow; j < lastRow; ++j) {
        const long long Y = 2 * j + 1 - h;
        const Wide limit = Wide(w) * w * (Wide(h) * h - Wide(Y) * Y);
        const long long X = LargestX(limit, h, parity);
        if (X < 0)
            continue;
        const long long left = box.Left + (w - 1 - X) / 2;
        const long long right = box.Left + (X + w - 1) / 2 + 1;
        const long long x0 = std::max(left, (long long)window.Left);
        const long long x1 = std::min(right, (long long)window.Right);
        if (x0 < x1)
            out.push_back({int(box.Top + j), int(x0), int(x1)});
    }
}

void RoundRectSpans(const TRect& box, int cornerW, int cornerH, Spans& out, const TRect& window)
{
    out.clear();
    const long long w = (long long)box.Right - box.Left;
    const long long h = (long long)box.Bottom - box.Top;
    if (w <= 0 || h <= 0)
        return;
    cornerW = int(std::min<long long>(std::abs((long long)cornerW), w));
    cornerH = int(std::min<long long>(std::abs((long long)cornerH), h));
    const int top = std::max(box.Top, window.Top);
    const int bottom = std::min(box.Bottom, window.Bottom);
    auto push = [&](int y, long long x0, long long x1) {
        x0 = std::max(x0, (long long)window.Left);
        x1 = std::min(x1, (long long)window.Right);
        if (x0 < x1)
            out.push_back({y, int(x0), int(x1)});
    };
    if (cornerW <= 2 || cornerH <= 2) {
        for (int y = top; y < bottom; ++y)
            push(y, box.Left, box.Right);
        return;
    }
    // Inset of row j of the corner ellipse (rows without pixels inset by half the corner); one
    // row at a time, so that only the rows in the window cost anything.
    Spans corner;
    auto inset = [&](int j) {
        EllipseSpans({0, 0, cornerW, cornerH}, corner, TRect(Unlimited.Left, j, Unlimited.Right, j + 1));
        return corner.empty() ? cornerW / 2 : corner.front().x0;
    };
    const int half = cornerH / 2;
    for (int y = top; y < bottom; ++y) {
        int d = 0;
        if ((long long)y - box.Top < half)
            d = inset(int((long long)y - box.Top));
        else if ((long long)box.Bottom - 1 - y < half)
            d = inset(int((long long)box.Bottom - 1 - y));
        push(y, (long long)box.Left + d, (long long)box.Right - d);
    }
}

namespace {

struct Edge {
    long long x0, y0, x1, y1; // y0 < y1
    int dir;                  // +1 downward in the original order, -1 upward
};

// Smallest integer >= num / den (den > 0).
Wide CeilDiv(Wide num, Wide den)
{
    Wide q = num / den;
    if (num % den != 0 && num > 0)
        ++q;
    return q;
}

} // namespace

void PolygonSpans(const TPoint* points, int count, TPolyFillMode mode, Spans& out, const TRect& window)
{
    out.clear();
    if (points == nullptr || count < 3)
        return;
    std::vector<Edge> edges;
    edges.reserve(size_t(count));
    long long top = points[0].Y, bottom = points[0].Y;
    for (int i = 0; i < count; ++i) {
        const TPoint a = points[i];
        const TPoint b = points[(i + 1) % count];
        top = std::min<long long>(top, a.Y);
        bottom = std::max<long long>(bottom, a.Y);
        if (a.Y == b.Y)
            continue;
        if (a.Y < b.Y)
            edges.push_back({a.X, a.Y, b.X, b.Y, 1});
        else
            edges.push_back({b.X, b.Y, a.X, a.Y, -1});
    }
    struct Crossing {
        long long x; // first pixel at or right of the crossing
        int dir;
    };
    std::vector<Crossing> xs;
    top = std::max<long long>(top, window.Top);
    bottom = std::min<long long>(bottom, window.Bottom);
    for (long long y = top; y < bottom; ++y) {
        xs.clear();
        for (const Edge& e : edges) {
            if (y < e.y0 || y >= e.y1)
                continue;
            // Crossing at x0 + (y - y0) (x1 - x0) / (y1 - y0); pixel x is right of it when
            // x >= the crossing, so the first such pixel is its ceiling.
            const Wide num = Wide(e.x0) * (e.y1 - e.y0) + Wide(y - e.y0) * (e.x1 - e.x0);
            const Wide x = std::clamp<Wide>(CeilDiv(num, e.y1 - e.y0), window.Left, window.Right);
            xs.push_back({(long long)x, e.dir});
        }
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            winding += mode == pfAlternate ? 1 : xs[i].dir;
            const bool inside = mode == pfAlternate ? (winding & 1) != 0 : winding != 0;
            if (inside && xs[i].x < xs[i + 1].x) {
                if (!out.empty() && out.back().y == y && out.back().x1 >= xs[i].x)
                    out.back().x1 = int(std::max<long long>(out.back().x1, xs[i + 1].x));
                else
                    out.push_back({int(y), int(xs[i].x), int(xs[i + 1].x)});
            }
        }
    }
}

void SplitOutline(const Spans& shape, Spans& outline, Spans& interior)
{
    outline.clear();
    interior.clear();
    for (size_t i = 0; i < shape.size(); ++i) {
        const Span& s = shape[i];
        // The interior of this row: not at the row's ends, with pixels above and below.
        int lo = s.x0 + 1;
        int hi = s.x1 - 1;
        const bool hasAbove = i > 0 && shape[i - 1].y == s.y - 1;
        const bool hasBelow = i + 1 < shape.size() && shape[i + 1].y == s.y + 1;
        if (!hasAbove || !hasBelow) {
            hi = lo; // an edge row is all outline
        } else {
            lo = std::max({lo, shape[i - 1].x0, shape[i + 1].x0});
            hi = std::min({hi, shape[i - 1].x1, shape[i + 1].x1});
        }
        if (lo >= hi) {
            outline.push_back(s);
            continue;
        }
        if (s.x0 < lo)
            outline.push_back({s.y, s.x0, lo});
        interior.push_back({s.y, lo, hi});
        if (hi < s.x1)
            outline.push_back({s.y, hi, s.x1});
    }
}

QRegion SpansToRegion(const Spans& spans)
{
    QList<QRect> rects;
    rects.reserve(spans.size());
    size_t i = 0;
    while (i < spans.size()) {
        // Collect one row's spans, then extend downward while the next rows are identical.
        size_t rowEnd = i;
        while (rowEnd < spans.size() && spans[rowEnd].y == spans[i].y)
            ++rowEnd;
        int rows = 1;
        size_t next = rowEnd;
        for (;;) {
            size_t j = next;
            size_t k = i;
            while (j < spans.size() && k < rowEnd && spans[j].y == spans[i].y + rows
                   && spans[j].x0 == spans[k].x0 && spans[j].x1 == spans[k].x1) {
                ++j;
                ++k;
            }
            const bool sameRow = k == rowEnd && (j == spans.size() || spans[j].y != spans[i].y + rows);
            if (!sameRow)
                break;
            ++rows;
            next = j;
        }
        for (size_t k = i; k < rowEnd; ++k)
            if (spans[k].x1 > spans[k].x0)
                rects.push_back(QRect(spans[k].x0, spans[k].y, spans[k].x1 - spans[k].x0, rows));
        i = next;
    }
    QRegion region;
    if (!rects.isEmpty())
        region.setRects(rects.constData(), int(rects.size()));
    return region;
}

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

double Normalize(double a)
{
    a = std::fmod(a, TwoPi);
    if (a < 0)
        a += TwoPi;
    return a;
}

} // namespace

Sweep::Sweep(const TRect& box, TPoint start, TPoint end)
    : cx2_((long long)box.Left + box.Right), cy2_((long long)box.Top + box.Bottom)
{
    const long long sx = 2LL * start.X - cx2_, sy = 2LL * start.Y - cy2_;
    const long long ex = 2LL * end.X - cx2_, ey = 2LL * end.Y - cy2_;
    // Screen counterclockwise is mathematical counterclockwise with y turned up.
    start_ = std::atan2(double(-sy), double(sx));
    const double endAngle = std::atan2(double(-ey), double(ex));
    const Wide cross = Wide(sx) * ey - Wide(sy) * ex;
    const Wide dot = Wide(sx) * ex + Wide(sy) * ey;
    full_ = cross == 0 && dot >= 0;
    extent_ = full_ ? TwoPi : Normalize(endAngle - start_);
    sx_ = sx;
    sy_ = -sy;
    ex_ = ex;
    ey_ = -ey;
    wide_ = !full_ && (cross > 0 || (cross == 0 && dot > 0)); // screen cross > 0: clockwise turn
}

double Sweep::Offset(int x, int y) const
{
    const long long vx = 2LL * x + 1 - cx2_, vy = 2LL * y + 1 - cy2_;
    return Normalize(std::atan2(double(-vy), double(vx)) - start_);
}

bool Sweep::Contains(int x, int y) const
{
    if (full_)
        return true;
    const long long vx = 2LL * x + 1 - cx2_, vy = -(2LL * y + 1 - cy2_);
    auto cross = [](long long ax, long long ay, long long bx, long long by) {
        return Wide(ax) * by - Wide(ay) * bx;
    };
    if (!wide_) // at most half a turn: left of the start ray and right of the end ray
        return cross(sx_, sy_, vx, vy) >= 0 && cross(vx, vy, ex_, ey_) >= 0;
    // More than half a turn: everything but the open sweep from the end ray to the start ray.
    return !(cross(ex_, ey_, vx, vy) > 0 && cross(vx, vy, sx_, sy_) > 0);
}

} // namespace qu::raster
