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

namespace {

// Largest integer <= num / den and smallest >= it (den > 0).
Wide FloorDiv(Wide num, Wide den)
{
    Wide q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

// The pixels x (within [lo, hi)) with a x + b >= 0, or > 0 when strict, narrowed into [lo, hi).
void KeepWhere(Wide a, Wide b, bool strict, long long& lo, long long& hi)
{
    if (a == 0) {
        if (strict ? b <= 0 : b < 0)
            hi = lo;
        return;
    }
    if (a > 0) {
        // x >= -b / a (or beyond it when strict).
        const Wide first = strict ? FloorDiv(-b, a) + 1 : CeilDiv(-b, a);
        if (first > lo)
            lo = first >= hi ? hi : (long long)first;
    } else {
        // x <= b / -a (or short of it when strict).
        const Wide last = strict ? CeilDiv(b, -a) - 1 : FloorDiv(b, -a);
        if (last + 1 < hi)
            hi = last + 1 <= lo ? lo : (long long)(last + 1);
    }
}

} // namespace

void Sweep::RowRuns(int y, int x0, int x1, Spans& out) const
{
    if (x0 >= x1)
        return;
    if (full_) {
        out.push_back({y, x0, x1});
        return;
    }
    // The centre of pixel x is v = (2x + k, vy): each test cross(p, q) >= 0 is a x + b >= 0.
    const Wide k = 1 - Wide(cx2_), vy = -(2 * Wide(y) + 1 - cy2_);
    // cross(r, v) = r.x vy - r.y (2x + k) and cross(v, r) = (2x + k) r.y - vy r.x.
    auto rayThenPixel = [&](long long rx, long long ry, bool strict, long long& lo, long long& hi) {
        KeepWhere(-2 * Wide(ry), Wide(rx) * vy - Wide(ry) * k, strict, lo, hi);
    };
    auto pixelThenRay = [&](long long rx, long long ry, bool strict, long long& lo, long long& hi) {
        KeepWhere(2 * Wide(ry), k * ry - vy * rx, strict, lo, hi);
    };
    long long lo = x0, hi = x1;
    if (!wide_) {
        rayThenPixel(sx_, sy_, false, lo, hi);
        pixelThenRay(ex_, ey_, false, lo, hi);
        if (lo < hi)
            out.push_back({y, int(lo), int(hi)});
        return;
    }
    // Everything but the open sweep from the end ray to the start ray.
    rayThenPixel(ex_, ey_, true, lo, hi);
    pixelThenRay(sx_, sy_, true, lo, hi);
    if (lo >= hi) {
        out.push_back({y, x0, x1});
        return;
    }
    if (x0 < lo)
        out.push_back({y, x0, int(lo)});
    if (hi < x1)
        out.push_back({y, int(hi), x1});
}

// --- Smooth convex shapes ---------------------------------------------------------------------

namespace {

double Cross(PointF o, PointF a, PointF b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

bool ConvexCorners(const PolygonF& in, PolygonF& out)
{
    out.clear();
    for (const PointF& p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        if (out.empty() || p.x != out.back().x || p.y != out.back().y)
            out.push_back(p);
    }
    while (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y)
        out.pop_back();
    // Drop straight corners, then every turn must go the same way, once round.
    bool dropped = true;
    while (dropped && out.size() >= 3) {
        dropped = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            const PointF a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
            if (Cross(a, b, c) == 0) {
                out.erase(out.begin() + ptrdiff_t(i));
                dropped = true;
            }
        }
    }
    if (out.size() < 3)
        return false;
    int sign = 0;
    double turned = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const PointF a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
        const int s = Cross(a, b, c) > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
        const double in1 = std::atan2(b.y - a.y, b.x - a.x), in2 = std::atan2(c.y - b.y, c.x - b.x);
        double turn = std::fabs(in2 - in1);
        if (turn > std::numbers::pi)
            turn = 2 * std::numbers::pi - turn;
        turned += turn;
    }
    return turned < 2 * std::numbers::pi + 1e-6; // a star turns twice
}

void ClipHalfPlane(PolygonF& polygon, PointF n, double c, PolygonF& scratch)
{
    scratch.clear();
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const PointF a = polygon[i], b = polygon[(i + 1) % count];
        const double da = n.x * a.x + n.y * a.y - c, db = n.x * b.x + n.y * b.y - c;
        if (da <= 0)
            scratch.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const double t = da / (da - db);
            scratch.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    polygon.swap(scratch);
}

void OffsetConvex(const PolygonF& corners, double d, const TRect& window, PolygonF& outer, PolygonF& inner,
                  PolygonF& scratch)
{
    const size_t n = corners.size();
    // Corners turning clockwise on the screen have their inside to the right of each edge.
    const double turn = Cross(corners[0], corners[1], corners[2]) > 0 ? 1 : -1;
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const PointF& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Everything within the window and the reach of the mitres.
    const double reach = 4 * d + 2;
    outer = {{std::max(left - reach, double(window.Left)), std::max(top - reach, double(window.Top))},
             {std::min(right + reach, double(window.Right)), std::max(top - reach, double(window.Top))},
             {std::min(right + reach, double(window.Right)), std::min(bottom + reach, double(window.Bottom))},
             {std::max(left - reach, double(window.Left)), std::min(bottom + reach, double(window.Bottom))}};
    inner = corners;
    for (const PointF w : {PointF{-1, 0}, PointF{1, 0}, PointF{0, -1}, PointF{0, 1}}) {
        const double c = w.x < 0 ? -window.Left : w.x > 0 ? window.Right : w.y < 0 ? -window.Top : window.Bottom;
        ClipHalfPlane(inner, w, c, scratch);
    }
    if (d <= 0) {
        outer = inner;
        return;
    }
    std::vector<PointF> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const PointF a = corners[i], b = corners[(i + 1) % n];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Outward normal of edge a -> b.
        normals[i] = {turn * (b.y - a.y) / len, -turn * (b.x - a.x) / len};
    }
    for (size_t i = 0; i < n && !outer.empty(); ++i) {
        const PointF a = corners[i], nv = normals[i];
        const double c = nv.x * a.x + nv.y * a.y;
        ClipHalfPlane(outer, nv, c + d, scratch);
        if (!inner.empty())
            ClipHalfPlane(inner, nv, c - d, scratch);
        // The mitre at corner i + 1 is cut at twice the pen's width from the corner, as
        // QPainter's mitre limit does.
        const PointF b = corners[(i + 1) % n], m = normals[(i + 1) % n];
        PointF u{nv.x + m.x, nv.y + m.y};
        const double ul = std::hypot(u.x, u.y);
        if (ul > 1e-12) {
            u = {u.x / ul, u.y / ul};
            ClipHalfPlane(outer, u, u.x * b.x + u.y * b.y + 4 * d, scratch);
        }
    }
}

void Coverage::Start(const PolygonF& polygon)
{
    edges_.clear();
    active_.clear();
    next_ = 0;
    top_ = bottom_ = 0;
    w_ = 0;
    if (polygon.size() < 3)
        return;
    double left = polygon[0].x, right = left, top = polygon[0].y, bottom = top;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        left = std::min(left, a.x);
        right = std::max(right, a.x);
        top = std::min(top, a.y);
        bottom = std::max(bottom, a.y);
        if (a.y < b.y)
            edges_.push_back({a.x, a.y, b.x, b.y, 1});
        else if (a.y > b.y)
            edges_.push_back({b.x, b.y, a.x, a.y, -1});
    }
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    ox_ = int(std::floor(left));
    w_ = int(std::ceil(right)) - ox_ + 2;
    top_ = int(std::floor(top));
    bottom_ = int(std::ceil(bottom));
    if (acc_.size() < size_t(w_) + 1)
        acc_.resize(size_t(w_) + 1, 0.0f);
}

void Coverage::Row(int y, int x0, int x1, unsigned char* alpha, int& first, int& last, int& fullFirst,
                   int& fullLast)
{
    first = last = fullFirst = fullLast = 0;
    const double rowTop = y, rowBottom = y + 1.0;
    // The edges reaching into this row: those starting above its bottom that end below its top.
    while (next_ < edges_.size() && edges_[next_].y0 < rowBottom)
        active_.push_back(next_++);
    std::erase_if(active_, [&](size_t i) { return edges_[i].y1 <= rowTop; });
    // Each edge's part within the row adds its signed area to the cells it crosses; the running
    // sum along the row is then the coverage (as in the accumulation rasterisers of font tools).
    // Between the cells the edges touch the sum stays as it is.
    touched_.clear();
    for (const size_t index : active_) {
        const Edge& e = edges_[index];
        const double ya = std::max(rowTop, e.y0), yb = std::min(rowBottom, e.y1);
        if (ya >= yb)
            continue;
        const double dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
        const double xa = e.x0 + (ya - e.y0) * dxdy - ox_, xb = e.x0 + (yb - e.y0) * dxdy - ox_;
        const double d = (yb - ya) * e.dir;
        const double l = std::min(xa, xb), r = std::max(xa, xb);
        // Floor and ceiling by conversion (the cells are few, the library calls are not cheap).
        int lfloor = int(l), rceil = int(r);
        lfloor -= l < lfloor;
        rceil += r > rceil;
        const double lf = lfloor;
        const int li = std::clamp(lfloor, 0, w_ - 1);
        const int ri = std::clamp(rceil, li + 1, w_);
        touched_.push_back({li, ri});
        if (ri <= li + 1) {
            const double xm = 0.5 * (xa + xb) - lf;
            acc_[size_t(li)] += float(d - d * xm);
            acc_[size_t(li) + 1] += float(d * xm);
            continue;
        }
        const double s = 1.0 / (r - l);
        const double lfrac = l - lf;
        const double a0 = 0.5 * s * (1 - lfrac) * (1 - lfrac);
        const double rfrac = r - rceil + 1;
        const double am = 0.5 * s * rfrac * rfrac;
        acc_[size_t(li)] += float(d * a0);
        if (ri == li + 2) {
            acc_[size_t(li) + 1] += float(d * (1 - a0 - am));
        } else {
            const double a1 = s * (1.5 - lfrac);
            acc_[size_t(li) + 1] += float(d * (a1 - a0));
            for (int xi = li + 2; xi < ri - 1; ++xi)
                acc_[size_t(xi)] += float(d * s);
            const double a2 = a1 + (ri - li - 3) * s;
            acc_[size_t(ri) - 1] += float(d * (1 - a2 - am));
        }
        acc_[size_t(ri)] += float(d * am);
    }
    if (touched_.empty())
        return;
    std::sort(touched_.begin(), touched_.end(), [](const Cells& a, const Cells& b) { return a.from < b.from; });
    auto toAlpha = [](float sum) { return int(std::min(std::fabs(sum), 1.0f) * 255.0f + 0.5f); };
    float sum = 0;
    int next = touched_.front().from; // first cell not yet summed
    for (size_t k = 0; k < touched_.size();) {
        // Merge the touched stretches that meet.
        const int from = std::max(touched_[k].from, next);
        int to = touched_[k].to;
        for (++k; k < touched_.size() && touched_[k].from <= to + 1; ++k)
            to = std::max(to, touched_[k].to);
        if (from > next) {
            // A stretch no edge touches: one coverage throughout.
            const int a = std::max(ox_ + next, x0), b = std::min(ox_ + from, x1);
            const int value = toAlpha(sum);
            if (a < b) {
                std::fill(alpha + (a - x0), alpha + (b - x0), (unsigned char)value);
                if (value == 255 && b - a > fullLast - fullFirst) {
                    fullFirst = a;
                    fullLast = b;
                }
            }
        }
        for (int i = std::max(from, next); i <= to; ++i) {
            sum += acc_[size_t(i)];
            acc_[size_t(i)] = 0;
            const int x = ox_ + i;
            if (x >= x0 && x < x1)
                alpha[x - x0] = (unsigned char)toAlpha(sum);
        }
        next = std::max(next, to + 1);
    }
    first = std::clamp(ox_ + touched_.front().from, x0, x1);
    last = std::clamp(ox_ + next, x0, x1);
}

} // namespace qu::raster
