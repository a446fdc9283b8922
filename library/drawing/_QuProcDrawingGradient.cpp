#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Raster.h"
#include "platform/rtl/Numbers.h"
#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace qu {

namespace {

// The two colours of a gradient, resolved to RGB, and the mixing rules of its steps.
class ColorRamp {
public:
    ColorRamp(TColor from, TColor to)
    {
        const TColor f = ColorToRGB(from), t = ColorToRGB(to);
        from_[0] = GetRValue(f);
        from_[1] = GetGValue(f);
        from_[2] = GetBValue(f);
        diff_[0] = int(GetRValue(t)) - from_[0];
        diff_[1] = int(GetGValue(t)) - from_[1];
        diff_[2] = int(GetBValue(t)) - from_[2];
        maxDiff_ = std::max({std::abs(diff_[0]), std::abs(diff_[1]), std::abs(diff_[2])});
    }

    int MaxDiff() const { return maxDiff_; }

    // Sets the step count n: each channel's increment is its difference / n, held as a float.
    void SetSteps(int n)
    {
        for (int c = 0; c < 3; ++c)
            delta_[c] = float(static_cast<long double>(diff_[c]) / n);
    }

    // Colour of step k (k may be fractional): each channel from + Round(k * delta), mod 256.
    TColor Mixed(long double k) const
    {
        uint8_t ch[3];
        for (int c = 0; c < 3; ++c)
            ch[c] = uint8_t((from_[c] + Round(k * delta_[c])) & 0xFF);
        return RGB(ch[0], ch[1], ch[2]);
    }

    // Colour of step k truncated toward zero instead of rounded.
    TColor Truncated(long double k) const
    {
        uint8_t ch[3];
        for (int c = 0; c < 3; ++c)
            ch[c] = uint8_t(Trunc(from_[c] + k * delta_[c]) & 0xFF);
        return RGB(ch[0], ch[1], ch[2]);
    }

private:
    int from_[3];
    int diff_[3];
    float delta_[3] = {0, 0, 0};
    int maxDiff_ = 0;
};

// Where the line styles put their rows (columns when vertical): either the work picture's canvas
// or a table of each line's final colour. Both take the same calls in the same order.
class CanvasLines {
public:
    CanvasLines(TCanvas* canvas, int W, int H) : c_(canvas), W_(W), H_(H) {}
    // Lines from..to-1 in color.
    void Band(bool vertical, int from, int to, TColor color)
    {
        c_->Brush()->SetColor(color);
        if (vertical)
            c_->FillRect(Rect(from, 0, to, H_));
        else
            c_->FillRect(Rect(0, from, W_, to));
    }
    // One full-width row (or full-height column) drawn with the pen.
    void Stripe(bool vertical, int at, TColor color)
    {
        c_->Pen()->SetColor(color);
        if (vertical) {
            c_->MoveTo(at, 0);
            c_->LineTo(at, H_);
        } else {
            c_->MoveTo(0, at);
            c_->LineTo(W_, at);
        }
    }

private:
    TCanvas* c_;
    int W_;
    int H_;
};

class LineTable {
public:
    explicit LineTable(int size) : colors_(size_t(size), qRgb(255, 255, 255)) {}
    void Band(bool, int from, int to, TColor color)
    {
        const int size = int(colors_.size());
        from = std::clamp(from, 0, size);
        to = std::clamp(to, from, size);
        std::fill(colors_.begin() + from, colors_.begin() + to, ToQRgb(color));
    }
    void Stripe(bool vertical, int at, TColor color) { Band(vertical, at, at + 1, color); }
    const std::vector<QRgb>& Colors() const { return colors_; }

private:
    std::vector<QRgb> colors_; // a fresh work picture is white
};

// Bands from the top (left): the truncated mix of step i fills band i.
template <typename Lines>
void Bands(Lines& out, int size, ColorRamp& ramp, bool vertical)
{
    int n = ramp.MaxDiff();
    if (size < n)
        n = size;
    if (n == 0)
        n = 1;
    const int band = size / n;
    n = size / band;
    if (n == 0)
        n = 1;
    ramp.SetSteps(n);
    for (int i = 0; i <= n; ++i)
        out.Band(vertical, i * band, (i + 1) * band, ramp.Truncated(i));
}

// A light line at mid, the ramp running outward to both sides for n steps; the lines before it
// stop at the edge.
template <typename Lines>
void StripesFrom(Lines& out, ColorRamp& ramp, TColor from, bool vertical, int n, int mid)
{
    ramp.SetSteps(n);
    out.Stripe(vertical, mid, from);
    for (int t = 1; t <= n; ++t) {
        const TColor color = ramp.Mixed(t);
        out.Stripe(vertical, mid + t, color);
        if (mid - t >= 0)
            out.Stripe(vertical, mid - t, color);
    }
}

template <typename Lines>
void MiddleLine(Lines& out, int size, ColorRamp& ramp, TColor from, bool vertical)
{
    int n = size / 2;
    if (n == 0)
        n = 1;
    // Both sides run the full n steps, so the second loop needs no edge test.
    ramp.SetSteps(n);
    out.Stripe(vertical, n, from);
    for (int t = 1; t <= n; ++t) {
        const TColor color = ramp.Mixed(t);
        out.Stripe(vertical, n + t, color);
        out.Stripe(vertical, n - t, color);
    }
}

template <typename Lines>
void ThirdLine(Lines& out, int size, ColorRamp& ramp, TColor from, bool vertical)
{
    int n = Round(size * 0.67L);
    if (n == 0)
        n = 1;
    StripesFrom(out, ramp, from, vertical, n, size / 3);
}

bool IsVertical(TGradientStyle style)
{
    return style == gsVertical1 || style == gsVertical2 || style == gsVertical3;
}

bool IsLineStyle(TGradientStyle style)
{
    return style <= gsVertical3;
}

template <typename Lines>
void LineStyle(Lines& out, int size, ColorRamp& ramp, TColor from, TGradientStyle style)
{
    const bool vertical = IsVertical(style);
    switch (style) {
    case gsHorizontal1:
    case gsVertical1: Bands(out, size, ramp, vertical); break;
    case gsHorizontal2:
    case gsVertical2: MiddleLine(out, size, ramp, from, vertical); break;
    default: ThirdLine(out, size, ramp, from, vertical); break;
    }
}

// Concentric shapes about a centre, drawn from the largest (index m) inward: the half sizes and
// colour of each.
struct Rings {
    TPoint c;
    std::vector<int> rx, ry;
    std::vector<TColor> color;
};

Rings MakeRings(ColorRamp& ramp, int m, float kx, float ky, TPoint c)
{
    Rings k{c, std::vector<int>(size_t(m) + 1), std::vector<int>(size_t(m) + 1), std::vector<TColor>(size_t(m) + 1)};
    ramp.SetSteps(m);
    for (int i = 0; i <= m; ++i) {
        k.rx[size_t(i)] = Round(static_cast<long double>(i) * kx);
        k.ry[size_t(i)] = Round(static_cast<long double>(i) * ky);
        k.color[size_t(i)] = ramp.Mixed(i);
    }
    return k;
}

Rings EllipseRings(int W, int H, ColorRamp& ramp, TGradientStyle style)
{
    const int m = ramp.MaxDiff();
    float kx = 0, ky = 0;
    TPoint c(W / 2, H / 2);
    switch (style) {
    case gsElliptic1:
        kx = float(static_cast<long double>(W) / m / 2);
        ky = float(static_cast<long double>(H) / m / 2);
        break;
    case gsElliptic2:
        kx = float(static_cast<long double>(W) / m * 0.695L);
        ky = float(static_cast<long double>(H) / m * 0.695L);
        break;
    default:
        kx = float(static_cast<long double>(W) / m * 0.82L);
        ky = float(static_cast<long double>(H) / m * 0.82L);
        c = TPoint(c.X - W / 4 + 1, c.Y - H / 4 + 1);
        break;
    }
    return MakeRings(ramp, m, kx, ky, c);
}

Rings RectangleRings(int W, int H, ColorRamp& ramp)
{
    const int m = ramp.MaxDiff();
    const float kx = float(static_cast<long double>(W) / m / 2);
    const float ky = float(static_cast<long double>(H) / m / 2);
    return MakeRings(ramp, m, kx, ky, TPoint(W / 2, H / 2));
}

void PenAndBrush(TCanvas* c, TColor color)
{
    c->Pen()->SetColor(color);
    c->Brush()->SetColor(color);
}

void Ellipses(TCanvas* c, int W, int H, ColorRamp& ramp, TColor to, TGradientStyle style)
{
    const Rings k = EllipseRings(W, H, ramp, style);
    PenAndBrush(c, to);
    c->Rectangle(0, 0, W, H);
    for (size_t i = k.rx.size() - 1; i >= 1; --i) {
        PenAndBrush(c, k.color[i]);
        c->Ellipse(k.c.X - k.rx[i], k.c.Y - k.ry[i], k.c.X + k.rx[i], k.c.Y + k.ry[i]);
    }
}

void Rectangles(TCanvas* c, int W, int H, ColorRamp& ramp)
{
    const Rings k = RectangleRings(W, H, ramp);
    for (size_t i = k.rx.size(); i-- > 0;) {
        PenAndBrush(c, k.color[i]);
        c->Rectangle(k.c.X - k.rx[i], k.c.Y - k.ry[i], k.c.X + k.rx[i] + 1, k.c.Y + k.ry[i] + 1);
    }
}

// Where the line styles draw: the work picture's canvas, or the picture's pixels directly.
class CanvasPen {
public:
    CanvasPen(TCanvas* canvas, int W, int H) : c_(canvas), W_(W), H_(H) {}
    void Fill(TColor color)
    {
        PenAndBrush(c_, color);
        c_->Rectangle(0, 0, W_, H_);
    }
    void SetColor(TColor color) { c_->Pen()->SetColor(color); }
    // The line from a to b, b excluded.
    void Line(TPoint a, TPoint b)
    {
        c_->MoveTo(a.X, a.Y);
        c_->LineTo(b.X, b.Y);
    }
    void Chain(std::initializer_list<TPoint> points) { c_->Polyline(points); }
    void Pixel(TPoint p, TColor color) { c_->SetPixels(p.X, p.Y, color); }

private:
    TCanvas* c_;
    int W_;
    int H_;
};

void Diamonds(auto& pen, int W, int H, ColorRamp& ramp, TColor from, TColor to, bool large)
{
    const int m = std::max(W, H);
    int n = large ? std::max(m, ramp.MaxDiff()) : std::max(m / 2, ramp.MaxDiff());
    if (n == 0)
        n = 1;
    const long double scale = large ? 1.0L : 2.0L;
    const float kx = float(static_cast<long double>(W) / n / scale);
    const float ky = float(static_cast<long double>(H) / n / scale);
    const TPoint ct(W / 2, H / 2);
    pen.Fill(to);
    ramp.SetSteps(n);
    for (int i = n; i >= 1; --i) {
        pen.SetColor(ramp.Mixed(i));
        const int rx = Round(static_cast<long double>(i) * kx), ry = Round(static_cast<long double>(i) * ky);
        pen.Chain({{ct.X, ct.Y - ry}, {ct.X + rx, ct.Y}, {ct.X, ct.Y + ry}, {ct.X - rx, ct.Y}, {ct.X, ct.Y - ry}});
    }
    pen.Pixel(ct, from);
}

// Diagonal lines from the ColorFrom corner and from the opposite one, meeting on the other
// diagonal in the colour half way between.
void Corners(auto& pen, int W, int H, ColorRamp& ramp, bool fromTopLeft)
{
    const int m = std::max(W, H);
    const float kx = float(static_cast<long double>(W) / m);
    const float ky = float(static_cast<long double>(H) / m);
    const int n = m == 0 ? 1 : m;
    ramp.SetSteps(n);
    for (int i = 0; i <= n; ++i) {
        const int x = Round(static_cast<long double>(i) * kx), y = Round(static_cast<long double>(i) * ky);
        const long double half = static_cast<long double>(i) / 2;
        pen.SetColor(ramp.Mixed(half));
        if (fromTopLeft)
            pen.Line({0, y}, {x, -1});
        else
            pen.Line({W, y}, {W - x, -1});
        pen.SetColor(ramp.Mixed(n - half));
        if (fromTopLeft)
            pen.Line({W, H - y}, {W - x, H});
        else
            pen.Line({0, H - y}, {x, H});
    }
}

void DiagonalStyle(auto& pen, int W, int H, ColorRamp& ramp, TColor from, TColor to, TGradientStyle style)
{
    switch (style) {
    case gsDiamond1: Diamonds(pen, W, H, ramp, from, to, false); break;
    case gsDiamond2: Diamonds(pen, W, H, ramp, from, to, true); break;
    case gsTopLeft: Corners(pen, W, H, ramp, true); break;
    default: Corners(pen, W, H, ramp, false); break;
    }
}

// --- Each pixel's final colour ---------------------------------------------------------------
// The shapes above cover one another; a pixel keeps the colour of the last shape over it. The
// writers below find that shape for each pixel and write the picture once.

// The rows of a 32-bit work picture.
class Rows {
public:
    explicit Rows(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()), height_(image.height())
    {
    }
    QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Copies row from onto row to.
    void Copy(int from, int to) const { std::copy_n((*this)[from], width_, (*this)[to]); }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

// The one-pixel lines of the diamond and corner styles, written straight into a picture at
// scale 1 with the canvas's own line rule, in the order the canvas would draw them.
class PixelPen {
public:
    explicit PixelPen(QImage& image) : rows_(image), all_(0, 0, rows_.Width(), rows_.Height()) {}
    void Fill(TColor color)
    {
        for (int y = 0; y < all_.Bottom; ++y)
            std::fill_n(rows_[y], all_.Right, ToQRgb(color));
    }
    void SetColor(TColor color) { color_ = ToQRgb(color); }
    void Line(TPoint a, TPoint b)
    {
        raster::LinePixels(
            a.X, a.Y, b.X, b.Y, all_,
            [this](int x, int y) {
                if (unsigned(x) < unsigned(all_.Right) && unsigned(y) < unsigned(all_.Bottom))
                    rows_[y][x] = color_;
            },
            [](long long) {});
    }
    void Chain(std::initializer_list<TPoint> points)
    {
        for (auto p = points.begin(); p + 1 < points.end(); ++p)
            Line(p[0], p[1]);
    }
    void Pixel(TPoint p, TColor color)
    {
        if (all_.Contains(p.X, p.Y))
            rows_[p.Y][p.X] = ToQRgb(color);
    }

private:
    Rows rows_;
    TRect all_;
    QRgb color_ = 0;
};

// Logical lines (rows, or columns when vertical) of the given colours, each scale device lines.
void PutLines(QImage& work, int scale, const std::vector<QRgb>& colors, bool vertical)
{
    const Rows rows(work);
    for (int y = 0; y < rows.Height(); ++y) {
        QRgb* row = rows[y];
        if (!vertical)
            std::fill_n(row, rows.Width(), colors[size_t(y / scale)]);
        else if (y == 0)
            for (int x = 0; x < rows.Width(); ++x)
                row[x] = colors[size_t(x / scale)];
        else
            rows.Copy(0, y);
    }
}

// A pixel at distance d (logical) from the centre is inside ring i when d <= r[i]; the radii grow
// with i, so the first ring that holds it is the last one drawn over it. First[d] is that ring's
// index, or r.size() when none holds it.
std::vector<size_t> FirstHolding(const std::vector<int>& r, int reach)
{
    std::vector<size_t> first(size_t(std::max(reach, 0)) + 1);
    size_t i = 0;
    for (size_t d = 0; d < first.size(); ++d) {
        while (i < r.size() && r[i] < int(d))
            ++i;
        first[d] = i;
    }
    return first;
}

void RectanglePixels(QImage& work, int W, int H, ColorRamp& ramp)
{
    const Rings k = RectangleRings(W, H, ramp);
    const int scale = ScaleOf(work);
    const auto fx = FirstHolding(k.rx, std::max(k.c.X, W - 1 - k.c.X));
    const auto fy = FirstHolding(k.ry, std::max(k.c.Y, H - 1 - k.c.Y));
    std::vector<QRgb> color(k.color.size() + 1, qRgb(255, 255, 255)); // outside every ring: untouched
    for (size_t i = 0; i < k.color.size(); ++i)
        color[i] = ToQRgb(k.color[i]);
    const Rows rows(work);
    for (int y = 0; y < H; ++y) {
        const size_t iy = fy[size_t(std::abs(y - k.c.Y))];
        QRgb* row = rows[y * scale];
        for (int x = 0, dx = 0; x < W; ++x) {
            const QRgb c = color[std::max(iy, fx[size_t(std::abs(x - k.c.X))])];
            for (int j = 0; j < scale; ++j)
                row[dx++] = c;
        }
        for (int j = 1; j < scale; ++j)
            rows.Copy(y * scale, y * scale + j);
    }
}

// The ellipse of ring i fills the device pixels whose centres lie in the ellipse inscribed in the
// ring's box at device resolution. In doubled device coordinates about the box centre (odd X, Y)
// with box width w and height h that is X^2 h^2 + Y^2 w^2 <= w^2 h^2; the rings nest, so along a
// row outward from the centre the first ring holding the pixel never moves inward. The picture's
// pixel count keeps every product within 64 bits.
void EllipsePixels(QImage& work, int W, int H, ColorRamp& ramp, TColor to, TGradientStyle style)
{
    const Rings k = EllipseRings(W, H, ramp, style);
    const int64_t s = ScaleOf(work);
    struct Ring {
        int64_t w2, h2, w2h2;
        QRgb color;
    };
    std::vector<Ring> rings; // inmost first; rings without width or height draw nothing
    for (size_t i = 1; i < k.rx.size(); ++i) {
        if (k.rx[i] <= 0 || k.ry[i] <= 0)
            continue;
        const int64_t w = 2 * s * k.rx[i], h = 2 * s * k.ry[i];
        rings.push_back({w * w, h * h, w * w * h * h, ToQRgb(k.color[i])});
    }
    const QRgb outside = ToQRgb(to);
    const Rows rows(work);
    const int64_t cx2 = 2 * s * k.c.X, cy2 = 2 * s * k.c.Y;
    // Column x lies at X = 2x + 1 - cx2; profile[(|X| - 1) / 2] is the colour at that distance.
    const int64_t reach = std::max(std::llabs(1 - cx2), std::llabs(2LL * rows.Width() - 1 - cx2));
    std::vector<QRgb> profile(size_t(reach / 2) + 1);
    for (int y = 0; y < rows.Height(); ++y) {
        const int64_t Y = 2LL * y + 1 - cy2;
        // The row as far above the centre as this one is below it is the same.
        if (const int64_t mirror = cy2 - 1 - y; mirror >= 0 && mirror < y) {
            rows.Copy(int(mirror), y);
            continue;
        }
        const int64_t Y2 = Y * Y;
        size_t i = 0;
        for (size_t j = 0; j < profile.size(); ++j) {
            const int64_t X2 = int64_t(2 * j + 1) * int64_t(2 * j + 1);
            while (i < rings.size() && X2 * rings[i].h2 + Y2 * rings[i].w2 > rings[i].w2h2)
                ++i;
            if (i == rings.size()) {
                std::fill(profile.begin() + ptrdiff_t(j), profile.end(), outside);
                break;
            }
            profile[j] = rings[i].color;
        }
        QRgb* row = rows[y];
        for (int x = 0; x < rows.Width(); ++x)
            row[x] = profile[size_t(std::llabs(2LL * x + 1 - cx2) / 2)];
    }
}

} // namespace

void DrawGradientShapes(TCanvas* Work, int W, int H, TColor ColorFrom, TColor ColorTo, TGradientStyle Style)
{
    ColorRamp ramp(ColorFrom, ColorTo);
    if (ramp.MaxDiff() == 0) {
        PenAndBrush(Work, ColorFrom);
        Work->Rectangle(0, 0, W, H);
        return;
    }
    if (IsLineStyle(Style)) {
        CanvasLines lines(Work, W, H);
        LineStyle(lines, IsVertical(Style) ? W : H, ramp, ColorFrom, Style);
        return;
    }
    switch (Style) {
    case gsElliptic1:
    case gsElliptic2:
    case gsElliptic3: Ellipses(Work, W, H, ramp, ColorTo, Style); break;
    case gsRectangle: Rectangles(Work, W, H, ramp); break;
    default: {
        CanvasPen pen(Work, W, H);
        DiagonalStyle(pen, W, H, ramp, ColorFrom, ColorTo, Style);
        break;
    }
    }
}

bool DrawGradientPixels(QImage& Work, int W, int H, TColor ColorFrom, TColor ColorTo, TGradientStyle Style)
{
    const int scale = ScaleOf(Work);
    if (Work.format() != QImage::Format_RGB32 || Work.width() != W * scale || Work.height() != H * scale)
        return false;
    ColorRamp ramp(ColorFrom, ColorTo);
    if (ramp.MaxDiff() == 0) {
        Work.fill(ToQRgb(ColorFrom));
        return true;
    }
    if (IsLineStyle(Style)) {
        const bool vertical = IsVertical(Style);
        LineTable lines(vertical ? W : H);
        LineStyle(lines, vertical ? W : H, ramp, ColorFrom, Style);
        PutLines(Work, scale, lines.Colors(), vertical);
        return true;
    }
    switch (Style) {
    case gsRectangle: RectanglePixels(Work, W, H, ramp); return true;
    case gsElliptic1:
    case gsElliptic2:
    case gsElliptic3:
        if (SmoothDrawing())
            return false; // smooth ellipses blend into one another
        EllipsePixels(Work, W, H, ramp, ColorTo, Style);
        return true;
    default: {
        // Slanted lines are smooth, or traced at device resolution, only on the canvas.
        if (SmoothDrawing() || scale != 1)
            return false;
        PixelPen pen(Work);
        DiagonalStyle(pen, W, H, ramp, ColorFrom, ColorTo, Style);
        return true;
    }
    }
}

void DrawGradient(TCanvas* Canvas, const TRect& R, TColor ColorFrom, TColor ColorTo, TGradientStyle Style)
{
    // Nothing of it can be seen (e.g. a control beyond the largest surface): no work picture.
    if (Canvas == nullptr || R.IsEmpty() || Intersection(R, Canvas->ClipRect()).IsEmpty())
        return;
    const int W = R.Width(), H = R.Height();
    if (!PictureSizeAllowed(W, H))
        return; // larger than any picture can be
    QImage work = NewPicture(W, H, QImage::Format_RGB32);
    if (work.isNull())
        return;
    if (!DrawGradientPixels(work, W, H, ColorFrom, ColorTo, Style)) {
        work.fill(Qt::white);
        TCanvas canvas(&work);
        DrawGradientShapes(&canvas, W, H, ColorFrom, ColorTo, Style);
    }
    Canvas->Draw(R.Left, R.Top, work);
}

} // namespace qu
