#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Numbers.h"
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

// The work bitmap's canvas with the shortcuts the styles use.
struct Painter {
    TCanvas* c;
    int W;
    int H;

    void Line(int x1, int y1, int x2, int y2) const
    {
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    }
    void PenAndBrush(TColor color) const
    {
        c->Pen()->SetColor(color);
        c->Brush()->SetColor(color);
    }
    // One full-width row (or full-height column when vertical).
    void Stripe(bool vertical, int at) const
    {
        if (vertical)
            Line(at, 0, at, H);
        else
            Line(0, at, W, at);
    }
};

// Bands from the top (left): the truncated mix of step i fills band i.
void Bands(const Painter& p, ColorRamp& ramp, bool vertical)
{
    const int size = vertical ? p.W : p.H;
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
    for (int i = 0; i <= n; ++i) {
        p.c->Brush()->SetColor(ramp.Truncated(i));
        if (vertical)
            p.c->FillRect(Rect(i * band, 0, (i + 1) * band, p.H));
        else
            p.c->FillRect(Rect(0, i * band, p.W, (i + 1) * band));
    }
}

// A light line at mid, the ramp running outward to both sides for n steps; the lines before it
// stop at the edge.
void Lines(const Painter& p, ColorRamp& ramp, TColor from, bool vertical, int n, int mid)
{
    ramp.SetSteps(n);
    p.c->Pen()->SetColor(from);
    p.Stripe(vertical, mid);
    for (int t = 1; t <= n; ++t) {
        p.c->Pen()->SetColor(ramp.Mixed(t));
        p.Stripe(vertical, mid + t);
        if (mid - t >= 0)
            p.Stripe(vertical, mid - t);
    }
}

void MiddleLine(const Painter& p, ColorRamp& ramp, TColor from, bool vertical)
{
    int n = (vertical ? p.W : p.H) / 2;
    if (n == 0)
        n = 1;
    // Both sides run the full n steps, so the second loop needs no edge test.
    ramp.SetSteps(n);
    p.c->Pen()->SetColor(from);
    p.Stripe(vertical, n);
    for (int t = 1; t <= n; ++t) {
        p.c->Pen()->SetColor(ramp.Mixed(t));
        p.Stripe(vertical, n + t);
        p.Stripe(vertical, n - t);
    }
}

void ThirdLine(const Painter& p, ColorRamp& ramp, TColor from, bool vertical)
{
    const int size = vertical ? p.W : p.H;
    int n = Round(size * 0.67L);
    if (n == 0)
        n = 1;
    Lines(p, ramp, from, vertical, n, size / 3);
}

void Ellipses(const Painter& p, ColorRamp& ramp, TColor to, TGradientStyle style)
{
    const int m = ramp.MaxDiff();
    float kx = 0, ky = 0;
    TPoint c(p.W / 2, p.H / 2);
    switch (style) {
    case gsElliptic1:
        kx = float(static_cast<long double>(p.W) / m / 2);
        ky = float(static_cast<long double>(p.H) / m / 2);
        break;
    case gsElliptic2:
        kx = float(static_cast<long double>(p.W) / m * 0.695L);
        ky = float(static_cast<long double>(p.H) / m * 0.695L);
        break;
    default:
        kx = float(static_cast<long double>(p.W) / m * 0.82L);
        ky = float(static_cast<long double>(p.H) / m * 0.82L);
        c = TPoint(c.X - p.W / 4 + 1, c.Y - p.H / 4 + 1);
        break;
    }
    p.PenAndBrush(to);
    p.c->Rectangle(0, 0, p.W, p.H);
    ramp.SetSteps(m);
    for (int i = m; i >= 1; --i) {
        p.PenAndBrush(ramp.Mixed(i));
        const int rx = Round(static_cast<long double>(i) * kx), ry = Round(static_cast<long double>(i) * ky);
        p.c->Ellipse(c.X - rx, c.Y - ry, c.X + rx, c.Y + ry);
    }
}

void Rectangles(const Painter& p, ColorRamp& ramp)
{
    const int m = ramp.MaxDiff();
    const float kx = float(static_cast<long double>(p.W) / m / 2);
    const float ky = float(static_cast<long double>(p.H) / m / 2);
    const TPoint c(p.W / 2, p.H / 2);
    ramp.SetSteps(m);
    for (int i = m; i >= 0; --i) {
        p.PenAndBrush(ramp.Mixed(i));
        const int rx = Round(static_cast<long double>(i) * kx), ry = Round(static_cast<long double>(i) * ky);
        p.c->Rectangle(c.X - rx, c.Y - ry, c.X + rx + 1, c.Y + ry + 1);
    }
}

void Diamonds(const Painter& p, ColorRamp& ramp, TColor from, TColor to, bool large)
{
    const int m = std::max(p.W, p.H);
    int n = large ? std::max(m, ramp.MaxDiff()) : std::max(m / 2, ramp.MaxDiff());
    if (n == 0)
        n = 1;
    const long double scale = large ? 1.0L : 2.0L;
    const float kx = float(static_cast<long double>(p.W) / n / scale);
    const float ky = float(static_cast<long double>(p.H) / n / scale);
    const TPoint c(p.W / 2, p.H / 2);
    p.PenAndBrush(to);
    p.c->Rectangle(0, 0, p.W, p.H);
    ramp.SetSteps(n);
    for (int i = n; i >= 1; --i) {
        p.c->Pen()->SetColor(ramp.Mixed(i));
        const int rx = Round(static_cast<long double>(i) * kx), ry = Round(static_cast<long double>(i) * ky);
        p.c->Polyline({{c.X, c.Y - ry}, {c.X + rx, c.Y}, {c.X, c.Y + ry}, {c.X - rx, c.Y}, {c.X, c.Y - ry}});
    }
    p.c->SetPixels(c.X, c.Y, from);
}

// Diagonal lines from the ColorFrom corner and from the opposite one, meeting on the other
// diagonal in the colour half way between.
void Corners(const Painter& p, ColorRamp& ramp, bool fromTopLeft)
{
    const int m = std::max(p.W, p.H);
    const float kx = float(static_cast<long double>(p.W) / m);
    const float ky = float(static_cast<long double>(p.H) / m);
    const int n = m == 0 ? 1 : m;
    ramp.SetSteps(n);
    for (int i = 0; i <= n; ++i) {
        const int x = Round(static_cast<long double>(i) * kx), y = Round(static_cast<long double>(i) * ky);
        const long double half = static_cast<long double>(i) / 2;
        p.c->Pen()->SetColor(ramp.Mixed(half));
        if (fromTopLeft)
            p.Line(0, y, x, -1);
        else
            p.Line(p.W, y, p.W - x, -1);
        p.c->Pen()->SetColor(ramp.Mixed(n - half));
        if (fromTopLeft)
            p.Line(p.W, p.H - y, p.W - x, p.H);
        else
            p.Line(0, p.H - y, x, p.H);
    }
}

} // namespace

void DrawGradient(TCanvas* Canvas, const TRect& R, TColor ColorFrom, TColor ColorTo, TGradientStyle Style)
{
    // Nothing of it can be seen (e.g. a control beyond the largest surface): no work picture.
    if (Canvas == nullptr || R.IsEmpty() || Intersection(R, Canvas->ClipRect()).IsEmpty())
        return;
    const int W = R.Width(), H = R.Height();
    TBitmap work(W, H);
    if (work.Empty())
        return; // larger than any picture can be
    const Painter p{work.Canvas(), W, H};
    ColorRamp ramp(ColorFrom, ColorTo);
    if (ramp.MaxDiff() == 0) {
        p.PenAndBrush(ColorFrom);
        p.c->Rectangle(0, 0, W, H);
    } else {
        switch (Style) {
        case gsHorizontal1: Bands(p, ramp, false); break;
        case gsHorizontal2: MiddleLine(p, ramp, ColorFrom, false); break;
        case gsHorizontal3: ThirdLine(p, ramp, ColorFrom, false); break;
        case gsVertical1: Bands(p, ramp, true); break;
        case gsVertical2: MiddleLine(p, ramp, ColorFrom, true); break;
        case gsVertical3: ThirdLine(p, ramp, ColorFrom, true); break;
        case gsElliptic1:
        case gsElliptic2:
        case gsElliptic3: Ellipses(p, ramp, ColorTo, Style); break;
        case gsRectangle: Rectangles(p, ramp); break;
        case gsDiamond1: Diamonds(p, ramp, ColorFrom, ColorTo, false); break;
        case gsDiamond2: Diamonds(p, ramp, ColorFrom, ColorTo, true); break;
        case gsTopLeft: Corners(p, ramp, true); break;
        case gsTopRight: Corners(p, ramp, false); break;
        }
    }
    Canvas->Draw(R.Left, R.Top, &work);
}

} // namespace qu
