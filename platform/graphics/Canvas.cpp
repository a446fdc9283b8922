#include "platform/graphics/Canvas.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Raster.h"
#include "platform/graphics/ShapedText.h"
#include "platform/graphics/WorkPicture.h"
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

namespace qu {

// The coverage of a smooth convex shape, row by row: how much of each pixel the shape with its
// pen covers (outer) and how much of it the inside without the pen covers (inner).
struct SmoothMask {
    struct Row {
        int y;
        int first, last;   // the pixels the shape touches
        int full, fullEnd; // a run wholly inside the inner shape (possibly empty)
        size_t at;         // cover[at + x - first] is x's outer coverage, cover[at + last - 2 first + x] its inner
    };
    std::vector<Row> rows;
    std::vector<unsigned char> cover;
    std::vector<unsigned char> outerRow, innerRow; // one row in the making

    void Clear()
    {
        rows.clear();
        cover.clear();
    }
};

// What a smooth ellipse's mask was made for.
struct TSmoothEllipseKey {
    QRectF box; // logical
    bool pen = false;
    int scale = 0;
    int width = 0, height = 0; // of the picture
    bool operator==(const TSmoothEllipseKey&) const = default;
};

struct TSmoothEllipseMask {
    TSmoothEllipseKey key;
    SmoothMask mask;
};

// A wide-pen polyline as QPainter rasterised it: the device spans it covers, which depend on the
// points, the pen's width and style, the picture's size and scale and the clip, but not on the
// colour (the line is aliased). A scale's ticks are the same lines on every paint.
struct TWideStroke {
    static constexpr int MaxPoints = 4;
    bool used = false;
    int count = 0;
    TPoint points[MaxPoints];
    int width = 0;
    TPenStyle style = psSolid;
    QSize size;
    qreal ratio = 0;
    std::optional<TRegion> clip;
    raster::Spans spans;
};

// Buffers reused between calls, so drawing does not allocate once they have grown.
struct TRasterScratch {
    raster::Spans shape;
    raster::Spans outline;
    raster::Spans interior;
    raster::Spans peel;
    raster::Spans ring;
    std::vector<TPoint> points;
    // Smooth convex shapes.
    raster::PolygonF shapeF, corners, outer, inner, clipF;
    raster::Coverage outerCover, innerCover;
    SmoothMask mask;
    TSmoothEllipseMask ellipses[2]; // the last two smooth ellipses' masks
    std::array<TWideStroke, 32> strokes; // the last wide lines drawn, replaced in turn
    size_t nextStroke = 0;
};

namespace {

using raster::Span;
using raster::Spans;

// A logical coordinate in device pixels. Coordinates stay within the saturated reach, so the
// clamp only guards raw values passed to the canvas; it keeps sums of device coordinates in range.
int ToDevice(int64_t v, int scale)
{
    if (scale == 1)
        return int(v);
    constexpr int64_t Reach = int64_t(1) << 29;
    return int(std::clamp<int64_t>(v * scale, -Reach, Reach));
}
TRect ToDevice(const TRect& r, int scale)
{
    if (scale == 1)
        return r;
    return {ToDevice(r.Left, scale), ToDevice(r.Top, scale), ToDevice(r.Right, scale), ToDevice(r.Bottom, scale)};
}
TPoint ToDevice(TPoint p, int scale)
{
    return {ToDevice(p.X, scale), ToDevice(p.Y, scale)};
}

// Fills n pixels with one colour, four to a store (std::fill stores one at a time at -O2).
void FillPixels(QRgb* p, int n, QRgb color)
{
    using Quad = QRgb __attribute__((vector_size(16)));
    const Quad quad = {color, color, color, color};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        std::memcpy(p + i, &quad, sizeof quad);
    for (; i < n; ++i)
        p[i] = color;
}

// Writes opaque pixels into the target through the clip and collects the changed rectangle.
// Coordinates are logical; at a picture scale above 1 a logical pixel covers scale x scale device
// pixels, and the ...Device operations address single device pixels (shapes traced at device
// resolution).
class PixelWriter {
public:
    PixelWriter(QImage* image, const std::optional<TRegion>& clip) : image_(image)
    {
        if (image_ == nullptr || image_->isNull()) {
            image_ = nullptr;
            return;
        }
        scale_ = ScaleOf(*image_);
        width_ = image_->width();
        height_ = image_->height();
        direct_ = image_->depth() == 32;
        if (direct_) {
            // Detach once here rather than on every row.
            bits_ = image_->bits();
            bytesPerLine_ = image_->bytesPerLine();
        }
        if (clip) {
            clipped_ = true;
            if (scale_ != 1)
                deviceClip_ = QTransform::fromScale(scale_, scale_).map(clip->Handle());
            const QRegion& region = scale_ != 1 ? deviceClip_ : clip->Handle();
            rects_ = region.begin();
            rectsEnd_ = region.end();
        }
    }

    bool Active() const { return image_ != nullptr; }
    int Scale() const { return scale_; }
    // Row y of a 32-bit target (y inside the image).
    QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }
    bool Direct() const { return direct_; }
    // The picture in device pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture in logical pixels.
    int LogicalHeight() const { return (height_ + scale_ - 1) / scale_; }
    QImage* Image() const { return image_; }

    // Calls segment(y, x0, x1) for the parts of the device row span that the image and clip let
    // through.
    template <typename Segment>
    void ForEachSegment(int y, int x0, int x1, Segment&& segment)
    {
        if (image_ == nullptr || y < 0 || y >= height_)
            return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width_);
        if (x0 >= x1)
            return;
        if (!clipped_) {
            Emit(y, x0, x1, segment);
            return;
        }
        // Region rectangles are banded from top to bottom: find the first band reaching y.
        const QRect* it = std::lower_bound(rects_, rectsEnd_, y, [](const QRect& r, int row) { return r.bottom() < row; });
        for (; it != rectsEnd_ && it->top() <= y; ++it) {
            const int a = std::max(x0, it->left());
            const int b = std::min(x1, it->right() + 1);
            if (a < b)
                Emit(y, a, b, segment);
        }
    }

    void FillDevice(int y, int x0, int x1, QRgb color)
    {
        ForEachSegment(y, x0, x1, [&](int row, int a, int b) {
            if (direct_) {
                FillPixels(Line(row) + a, b - a, color);
            } else {
                for (int x = a; x < b; ++x)
                    image_->setPixel(x, row, color);
            }
        });
    }
    void FillDevice(const Spans& spans, QRgb color)
    {
        for (const Span& s : spans)
            FillDevice(s.y, s.x0, s.x1, color);
    }
    // A scale x scale block with its top-left corner at device pixel (x, y): one logical pixel's
    // worth of ink on a line traced at device resolution.
    void Stamp(int x, int y, QRgb color)
    {
        for (int row = y; row < y + scale_; ++row)
            FillDevice(row, x, x + scale_, color);
    }

    // Logical row span: every device row and column of it.
    void Fill(int y, int x0, int x1, QRgb color)
    {
        if (scale_ == 1) {
            FillDevice(y, x0, x1, color);
            return;
        }
        const int top = std::max(ToDevice(y, scale_), -1);
        const int bottom = std::min(ToDevice(int64_t(y) + 1, scale_), height_);
        const int a = ToDevice(x0, scale_), b = ToDevice(x1, scale_);
        for (int row = top; row < bottom; ++row)
            FillDevice(row, a, b, color);
    }
    void Pixel(int x, int y, QRgb color) { Fill(y, x, x + 1, color); }
    // Logical column x of rows from..to-1 (a frame's upright edge). Unclipped, the pixels are
    // written straight down the column instead of as one-pixel row spans.
    void Column(int x, int from, int to, QRgb color)
    {
        if (clipped_ || !direct_) {
            for (int y = std::max(from, 0); y < std::min(to, LogicalHeight()); ++y)
                Pixel(x, y, color);
            return;
        }
        // The device columns and rows of the logical column, within the image.
        const int left = std::max(ToDevice(x, scale_), 0), right = std::min(ToDevice(int64_t(x) + 1, scale_), width_);
        const int top = std::max(ToDevice(from, scale_), 0), bottom = std::min(ToDevice(to, scale_), height_);
        if (left >= right || top >= bottom)
            return;
        for (int y = top; y < bottom; ++y) {
            QRgb* line = Line(y);
            for (int c = left; c < right; ++c)
                line[c] = color;
        }
        dirty_ = Union(dirty_, TRect(left, top, right, bottom));
    }

    // Marks a logical rectangle drawn by other means (QPainter) as changed, within image and clip.
    void MarkDrawn(const TRect& r)
    {
        if (image_ == nullptr)
            return;
        TRect d = Intersection(ToDevice(r, scale_), TRect(0, 0, width_, height_));
        if (clipped_)
            d = Intersection(d, FromQRect(ClipBounds()));
        dirty_ = Union(dirty_, d);
    }

    // The changed rectangle in logical pixels.
    TRect Dirty() const
    {
        if (scale_ == 1 || dirty_.IsEmpty())
            return dirty_;
        return {dirty_.Left / scale_, dirty_.Top / scale_, (dirty_.Right + scale_ - 1) / scale_,
                (dirty_.Bottom + scale_ - 1) / scale_};
    }

private:
    QRect ClipBounds() const
    {
        QRect bounds;
        for (const QRect* it = rects_; it != rectsEnd_; ++it)
            bounds = bounds.united(*it);
        return bounds;
    }

    template <typename Segment>
    void Emit(int y, int a, int b, Segment& segment)
    {
        segment(y, a, b);
        if (dirty_.IsEmpty())
            dirty_ = {a, y, b, y + 1};
        else {
            dirty_.Left = std::min(dirty_.Left, a);
            dirty_.Right = std::max(dirty_.Right, b);
            dirty_.Top = std::min(dirty_.Top, y);
            dirty_.Bottom = std::max(dirty_.Bottom, y + 1);
        }
    }

    QImage* image_;
    int scale_ = 1;
    int width_ = 0;
    int height_ = 0;
    bool direct_ = true;
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    bool clipped_ = false;
    QRegion deviceClip_;
    const QRect* rects_ = nullptr;
    const QRect* rectsEnd_ = nullptr;
    TRect dirty_; // device pixels
};

// The on/off pattern of a dashed one-pixel pen, continued across the segments of a polyline.
// Steps are device pixels: at a picture scale above 1 each dash is scale times as many steps.
class DashPattern {
public:
    DashPattern(TPenStyle style, int scale) : scale_(scale)
    {
        static constexpr int Dash[] = {18, 6};
        static constexpr int Dot[] = {3, 3};
        static constexpr int DashDot[] = {9, 6, 3, 6};
        static constexpr int DashDotDot[] = {9, 3, 3, 3, 3, 3};
        switch (style) {
        case psDash: Set(Dash); break;
        case psDot: Set(Dot); break;
        case psDashDot: Set(DashDot); break;
        case psDashDotDot: Set(DashDotDot); break;
        default: break;
        }
    }
    bool On() const { return pattern_ == nullptr || (index_ & 1) == 0; }
    void Skip(long long steps)
    {
        if (pattern_ == nullptr || steps <= 0)
            return;
        int period = 0;
        for (int i = 0; i < size_; ++i)
            period += pattern_[i] * scale_;
        for (long long n = steps % period; n > 0; --n)
            Advance();
    }
    void Advance()
    {
        if (pattern_ != nullptr && ++count_ >= pattern_[index_] * scale_) {
            count_ = 0;
            index_ = (index_ + 1) % size_;
        }
    }

private:
    template <size_t N>
    void Set(const int (&pattern)[N])
    {
        pattern_ = pattern;
        size_ = int(N);
    }
    const int* pattern_ = nullptr;
    int scale_ = 1;
    int size_ = 0;
    int index_ = 0;
    int count_ = 0;
};

QRgb Opaque(TColor c)
{
    return ToQRgb(c);
}

TRect NormalizedBox(int x1, int y1, int x2, int y2)
{
    return Normalized(TRect(x1, y1, x2, y2));
}

// A QPainter on the target with the canvas clip, aliased, for wide pens and text.
class ClippedPainter : public QPainter {
public:
    ClippedPainter(QImage* image, const std::optional<TRegion>& clip) : QPainter(image)
    {
        setRenderHint(QPainter::Antialiasing, false);
        if (clip)
            setClipRegion(clip->Handle());
    }
};

QPen WidePen(const TPen* pen)
{
    QPen p(ToQColor(pen->Color()));
    p.setWidth(pen->Width());
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    switch (pen->Style()) {
    case psDash: p.setStyle(Qt::DashLine); break;
    case psDot: p.setStyle(Qt::DotLine); break;
    case psDashDot: p.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return p;
}

// Screen angle of a ray (radians, counterclockwise from 3 o'clock) turned into the parametric
// angle that QPainter's arcs use for an ellipse of that width and height, in degrees.
double ParametricDegrees(double rayAngle, double width, double height)
{
    return std::atan2(width * std::sin(rayAngle), height * std::cos(rayAngle)) * 180.0 / std::numbers::pi;
}

TRect Inflated(const TRect& r, int d)
{
    // Saturating, like all rectangle arithmetic: a pen of any width gives a far edge, not a flip.
    return {AddCoordinates(r.Left, -static_cast<int64_t>(d)), AddCoordinates(r.Top, -static_cast<int64_t>(d)),
            AddCoordinates(r.Right, d), AddCoordinates(r.Bottom, d)};
}

// One destination pixel from a source pixel, in the copy mode.
template <TCopyMode Mode>
inline QRgb Combine(QRgb src, QRgb dst)
{
    constexpr QRgb A = 0xFF000000u;
    if constexpr (Mode == cmSrcInvert)
        return dst ^ (src & 0x00FFFFFFu);
    else if constexpr (Mode == cmSrcAnd)
        return dst & (src | A);
    else if constexpr (Mode == cmSrcPaint)
        return dst | (src & 0x00FFFFFFu);
    else if constexpr (Mode == cmNotSrcCopy)
        return A | ~src;
    else if constexpr (Mode == cmDstInvert)
        return dst ^ 0x00FFFFFFu;
    else if constexpr (Mode == cmBlackness)
        return A;
    else if constexpr (Mode == cmWhiteness)
        return 0xFFFFFFFFu;
    else
        return src | A;
}

// Maps destination index i (0..dstLen-1) to a source index by pixel centres, mirrored on ask.
inline int MapIndex(int i, int dstLen, int srcLen, bool mirror)
{
    if (mirror)
        i = dstLen - 1 - i;
    if (dstLen == srcLen)
        return i;
    return int(((2LL * i + 1) * srcLen) / (2LL * dstLen));
}

// A picture transfer: source box (within src, normalized) to destination box, either mirrored.
struct Blit {
    const QImage* src;
    TRect srcBox;
    TRect dstBox;
    bool mirrorX;
    bool mirrorY;
    bool transparent;
    QRgb transparentKey;
};

template <TCopyMode Mode>
void BlitRows(PixelWriter& writer, const Blit& b)
{
    const int dw = b.dstBox.Width(), dh = b.dstBox.Height();
    const int sw = b.srcBox.Width(), sh = b.srcBox.Height();
    const int srcW = b.src->width(), srcH = b.src->height();
    QImage* image = writer.Image();
    const uchar* srcBits = b.src->constBits();
    const qsizetype srcBytesPerLine = b.src->bytesPerLine();
    const int y0 = std::max(b.dstBox.Top, 0), y1 = std::min(b.dstBox.Bottom, writer.Height());
    for (int y = y0; y < y1; ++y) {
        const int sy = b.srcBox.Top + MapIndex(y - b.dstBox.Top, dh, sh, b.mirrorY);
        if (sy < 0 || sy >= srcH)
            continue;
        const QRgb* srcLine = reinterpret_cast<const QRgb*>(srcBits + sy * srcBytesPerLine);
        writer.ForEachSegment(y, b.dstBox.Left, b.dstBox.Right, [&](int row, int a, int e) {
            QRgb* dst = writer.Direct() ? writer.Line(row) : nullptr;
            if (dst != nullptr && dw == sw && !b.mirrorX && !b.transparent) {
                // Unscaled, unmirrored rows: a plain run with no index mapping (moving parts).
                const int offset = b.srcBox.Left - b.dstBox.Left;
                const int xa = std::max(a, -offset), xe = std::min(e, srcW - offset);
                for (int x = xa; x < xe; ++x)
                    dst[x] = Combine<Mode>(srcLine[x + offset], dst[x]);
                return;
            }
            for (int x = a; x < e; ++x) {
                const int sx = b.srcBox.Left + MapIndex(x - b.dstBox.Left, dw, sw, b.mirrorX);
                if (sx < 0 || sx >= srcW)
                    continue;
                const QRgb s = srcLine[sx];
                if (b.transparent && (s & 0x00FFFFFFu) == b.transparentKey)
                    continue;
                if (dst != nullptr)
                    dst[x] = Combine<Mode>(s, dst[x]);
                else // targets of other depths: the slow way
                    image->setPixel(x, row, Combine<Mode>(s, image->pixel(x, row)));
            }
        });
    }
}

void RunBlit(PixelWriter& writer, const Blit& b, TCopyMode mode)
{
    switch (mode) {
    case cmSrcInvert: BlitRows<cmSrcInvert>(writer, b); break;
    case cmSrcAnd: BlitRows<cmSrcAnd>(writer, b); break;
    case cmSrcPaint: BlitRows<cmSrcPaint>(writer, b); break;
    case cmNotSrcCopy: BlitRows<cmNotSrcCopy>(writer, b); break;
    case cmDstInvert: BlitRows<cmDstInvert>(writer, b); break;
    case cmBlackness: BlitRows<cmBlackness>(writer, b); break;
    case cmWhiteness: BlitRows<cmWhiteness>(writer, b); break;
    default: BlitRows<cmSrcCopy>(writer, b); break;
    }
}

// The source picture as 32-bit pixels that BlitRows can read (a copy only for odd formats).
const QImage& Readable(const QImage& image, QImage& converted)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return converted;
    }
}

} // namespace

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>()),
      scratch_(std::make_unique<TRasterScratch>())
{
}

TCanvas::TCanvas(QImage* target) : TCanvas()
{
    target_ = target;
}

TCanvas::~TCanvas() = default;

void TCanvas::SetTarget(QImage* target)
{
    target_ = target;
}

void TCanvas::SetFont(const TFont* font)
{
    if (font != nullptr)
        font_->Assign(font);
}

// --- Helpers shared by the operations -----------------------------------------------------------

namespace {

// What a rasteriser needs to produce, in device pixels: the image and a logical pixel around it
// (for outlines).
TRect Window(const PixelWriter& writer)
{
    const int s = writer.Scale();
    return {-s, -s, writer.Width() + s, writer.Height() + s};
}

// Rows from..to-1 limited to the image (huge rectangles cost only their visible rows).
class RowRange {
public:
    RowRange(int from, int to) : from_(from), to_(std::max(from, to)) {}
    struct Iterator {
        int y;
        int operator*() const { return y; }
        Iterator& operator++()
        {
            ++y;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return y != other.y; }
    };
    Iterator begin() const { return {from_}; }
    Iterator end() const { return {to_}; }

private:
    int from_, to_;
};
RowRange VisibleRows(const PixelWriter& writer, int from, int to)
{
    return {std::max(from, 0), std::min(to, writer.LogicalHeight())};
}

void Report(const std::function<void(const TRect&)>& onDrawn, const PixelWriter& writer)
{
    if (onDrawn && !writer.Dirty().IsEmpty())
        onDrawn(writer.Dirty());
}

// The line from a to b (logical), end point excluded, traced at device resolution: each device
// pixel of the scaled line gets one logical pixel's worth of ink, and the last scale - 1 steps
// are left out with the end point, so that the line ends where the logical one does.
template <typename Visit, typename Skip>
void DeviceLine(const PixelWriter& writer, TPoint a, TPoint b, Visit&& visit, Skip&& skip)
{
    const int s = writer.Scale();
    const TPoint da = ToDevice(a, s), db = ToDevice(b, s);
    const long long steps = std::max(std::llabs((long long)db.X - da.X), std::llabs((long long)db.Y - da.Y));
    long long index = 0;
    raster::LinePixels(
        da.X, da.Y, db.X, db.Y, Window(writer),
        [&](int x, int y) {
            if (index++ <= steps - s)
                visit(x, y);
        },
        [&](long long n) {
            index += n;
            skip(n);
        });
}

// Closed or open chain of one-pixel lines, each without its end point.
void ThinChain(PixelWriter& writer, const TPoint* points, int count, bool closed, QRgb color, TPenStyle style)
{
    DashPattern dash(style, writer.Scale());
    const bool solid = style == psSolid || style == psInsideFrame;
    auto visit = [&](int x, int y) {
        if (dash.On())
            writer.Stamp(x, y, color);
        dash.Advance();
    };
    auto skip = [&](long long steps) { dash.Skip(steps); };
    auto segment = [&](TPoint a, TPoint b) {
        if (solid && a.Y == b.Y && a.X != b.X) {
            // A solid horizontal line is one span: from a up to b, b excluded.
            if (a.X < b.X)
                writer.Fill(a.Y, a.X, b.X, color);
            else
                writer.Fill(a.Y, b.X + 1, a.X + 1, color);
            return;
        }
        DeviceLine(writer, a, b, visit, skip);
    };
    for (int i = 0; i + 1 < count; ++i)
        segment(points[i], points[i + 1]);
    if (closed && count > 1)
        segment(points[count - 1], points[0]);
}

bool PenVisible(const TPen* pen)
{
    return pen->Style() != psClear;
}

bool ThinPen(const TPen* pen)
{
    return pen->Width() <= 1;
}

bool BrushVisible(const TBrush* brush)
{
    return brush->Style() != bsClear;
}

// Pixels of spans that lie in the sweep, as spans.
void SpansInSweep(const Spans& in, const raster::Sweep& sweep, Spans& out)
{
    out.clear();
    for (const Span& s : in)
        sweep.RowRuns(s.y, s.x0, s.x1, out);
}

} // namespace

// --- Smooth look ----------------------------------------------------------------------------------

namespace {

std::atomic<bool> smoothDrawing{false};

// A QPainter for the smooth look: antialiased, with the canvas's pen (a one-pixel pen as a
// one-pixel stroke through the pixel centres) and, when Fill, its brush.
class SmoothPainter : public ClippedPainter {
public:
    SmoothPainter(QImage* image, const std::optional<TRegion>& clip, const TPen* pen, const TBrush* brush, bool fill)
        : ClippedPainter(image, clip)
    {
        setRenderHint(QPainter::Antialiasing, true);
        if (pen->Style() == psClear) {
            setPen(Qt::NoPen);
        } else {
            QPen p = WidePen(pen);
            if (pen->Width() <= 1) {
                p.setWidth(1);
                p.setCapStyle(Qt::FlatCap);
                p.setJoinStyle(Qt::MiterJoin);
            }
            setPen(p);
        }
        setBrush(fill && brush->Style() != bsClear ? QBrush(ToQColor(brush->Color())) : QBrush(Qt::NoBrush));
    }
};

// The box a smooth shape is drawn in: what the exact shape covers, for each kind of pen. A
// one-pixel outline runs through the centres of its pixels; without a pen the fill ends one
// pixel sooner; a wide pen is centred on the box's edges, as in the exact look.
QRectF SmoothBox(const TRect& r, const TPen* pen)
{
    if (pen->Style() == psClear)
        return QRectF(r.Left, r.Top, r.Width() - 1.0, r.Height() - 1.0);
    if (pen->Width() <= 1)
        return QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1.0, r.Height() - 1.0);
    return QRectF(r.Left, r.Top, r.Width(), r.Height());
}

// A one-pixel line from pixel a up to pixel b, b excluded: from a's leading edge to b's.
QLineF SmoothLine(TPoint a, TPoint b)
{
    const QPointF from(a.X + 0.5, a.Y + 0.5), to(b.X + 0.5, b.Y + 0.5);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF half = length > 0 ? d * (0.5 / length) : QPointF();
    return QLineF(from - half, to - half);
}

// The ellipse in box (device pixels) as a polygon whose edges stray from it by at most a
// twentieth of a pixel, its corners just outside so that the areas agree. The four ends of the
// axes fall on the middles of edges, just inside, so that no pixel beyond the box takes a trace
// of ink.
void SmoothEllipse(const QRectF& box, raster::PolygonF& out)
{
    out.clear();
    const double rx = box.width() / 2, ry = box.height() / 2;
    const double radius = std::max(rx, ry);
    if (!(radius > 0) || !std::isfinite(radius))
        return;
    const double step = std::acos(std::clamp(1 - 0.05 / radius, -1.0, 1.0));
    const int n = 4 * std::clamp(int(std::ceil(std::numbers::pi / 4 / std::max(step, 1e-9))), 2, 512);
    const double grow = 2 / (1 + std::cos(std::numbers::pi / n));
    const QPointF c = box.center();
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * (i + 0.5) / n;
        out.push_back({c.x() + rx * grow * std::cos(a), c.y() + ry * grow * std::sin(a)});
    }
}

// The counterclockwise sweep of an arc or pie as QPainter's parametric start and span, degrees.
std::pair<double, double> SmoothSweep(const raster::Sweep& sweep, const QRectF& box)
{
    const double a0 = ParametricDegrees(sweep.StartAngle(), box.width(), box.height());
    double a1 = ParametricDegrees(sweep.EndAngle(), box.width(), box.height());
    while (a1 <= a0)
        a1 += 360.0;
    return {a0, a1 - a0};
}

// Pen, brush and what lies below, weighed by their coverage (0..255, summing to 255), on every
// channel of an opaque or premultiplied pixel; two channels at a time, rounded.
inline QRgb Mix(QRgb pen, int penCover, QRgb brush, int brushCover, QRgb below, int belowCover)
{
    constexpr uint32_t Low = 0x00FF00FFu;
    auto weigh = [&](uint32_t shift) {
        const uint32_t v = ((pen >> shift) & Low) * uint32_t(penCover) + ((brush >> shift) & Low) * uint32_t(brushCover) +
                           ((below >> shift) & Low) * uint32_t(belowCover) + 0x00800080u;
        return ((v + ((v >> 8) & Low)) >> 8) & Low; // v / 255 in each 16-bit lane
    };
    return weigh(0) | (weigh(8) << 8);
}

// Computes the mask of a convex shape (device pixels, corners in s.shapeF) with a pen of half
// width halfPen centred on its edges (none when halfPen <= 0), within a picture of the size
// given; false when the shape is not convex.
bool MakeSmoothMask(TRasterScratch& s, double halfPen, int width, int height, SmoothMask& mask)
{
    mask.Clear();
    if (!raster::ConvexCorners(s.shapeF, s.corners))
        return false;
    const TRect window(-1, -1, width + 1, height + 1);
    raster::OffsetConvex(s.corners, halfPen, window, s.outer, s.inner, s.clipF);
    s.outerCover.Start(s.outer);
    s.innerCover.Start(s.inner);
    const int x0 = std::max(s.outerCover.Left(), 0), x1 = std::min(s.outerCover.Right(), width);
    if (x0 >= x1)
        return true;
    mask.outerRow.resize(size_t(x1 - x0));
    mask.innerRow.resize(size_t(x1 - x0));
    const int top = std::max(s.outerCover.Top(), 0), bottom = std::min(s.outerCover.Bottom(), height);
    for (int y = top; y < bottom; ++y) {
        SmoothMask::Row row{y, 0, 0, 0, 0, mask.cover.size()};
        int unused = 0, innerFirst = 0, innerLast = 0;
        s.outerCover.Row(y, x0, x1, mask.outerRow.data(), row.first, row.last, unused, unused);
        if (row.first >= row.last)
            continue;
        s.innerCover.Row(y, x0, x1, mask.innerRow.data(), innerFirst, innerLast, row.full, row.fullEnd);
        // The row's outer coverage, then its inner coverage over the same pixels.
        const size_t n = size_t(row.last - row.first);
        mask.cover.resize(row.at + 2 * n);
        unsigned char* out = &mask.cover[row.at];
        std::copy_n(&mask.outerRow[size_t(row.first - x0)], n, out);
        std::fill_n(out + n, n, 0);
        const int a = std::max(innerFirst, row.first), b = std::min(innerLast, row.last);
        if (a < b)
            std::copy_n(&mask.innerRow[size_t(a - x0)], b - a, out + n + (a - row.first));
        mask.rows.push_back(row);
    }
    return true;
}

// Paints a mask: pen and brush weighed by the exact area each pixel has of the pen's ring and of
// the inside, over what is there.
void PaintSmoothMask(PixelWriter& writer, const SmoothMask& mask, std::optional<QRgb> pen, std::optional<QRgb> brush)
{
    const QRgb penColor = pen.value_or(0), brushColor = brush.value_or(0);
    for (const SmoothMask::Row& row : mask.rows) {
        const unsigned char* outer = &mask.cover[row.at] - row.first;
        const unsigned char* inner = outer + (row.last - row.first);
        writer.ForEachSegment(row.y, row.first, row.last, [&](int y, int a, int b) {
            QRgb* line = writer.Line(y);
            auto blend = [&](int from, int to) {
                for (int x = from; x < to; ++x) {
                    const int o = outer[x], i = std::min(inner[x], outer[x]);
                    const int penCover = pen ? o - i : 0, brushCover = brush ? i : 0;
                    if (penCover == 255)
                        line[x] = penColor;
                    else if (brushCover == 255)
                        line[x] = brushColor;
                    else if (penCover + brushCover != 0)
                        line[x] = Mix(penColor, penCover, brushColor, brushCover, line[x], 255 - penCover - brushCover);
                }
            };
            // The run wholly inside takes the brush (or keeps what is there) without weighing.
            blend(a, std::min(b, row.full));
            if (brush && row.full < row.fullEnd)
                std::fill(line + std::max(a, row.full), line + std::max(std::min(b, row.fullEnd), std::max(a, row.full)),
                          brushColor);
            blend(std::max(a, row.fullEnd), b);
        });
    }
}

// A convex shape (device pixels, corners in s.shapeF) filled with the brush and outlined by a
// pen of half width halfPen centred on its edges, antialiased by exact pixel coverage. QPainter
// strokes an antialiased outline wider than one device pixel (a one-pixel pen at a picture
// scale above 1) through a general path many times slower. False, with nothing drawn, for a
// shape that is not convex or a target that is not 32-bit.
bool SmoothConvex(PixelWriter& writer, TRasterScratch& s, double halfPen, std::optional<QRgb> pen,
                  std::optional<QRgb> brush)
{
    if (!writer.Direct() || !MakeSmoothMask(s, pen ? halfPen : 0, writer.Width(), writer.Height(), s.mask))
        return false;
    PaintSmoothMask(writer, s.mask, pen, brush);
    return true;
}

// The thin solid pen and solid brush of a smooth shape, as SmoothConvex takes them; false when
// the pen is wide or dashed (those go through QPainter).
bool SmoothPaints(const TPen* pen, const TBrush* brush, std::optional<QRgb>& penColor, std::optional<QRgb>& brushColor)
{
    penColor.reset();
    brushColor.reset();
    if (PenVisible(pen)) {
        if (!ThinPen(pen) || (pen->Style() != psSolid && pen->Style() != psInsideFrame))
            return false;
        penColor = Opaque(pen->Color());
    }
    if (BrushVisible(brush))
        brushColor = Opaque(brush->Color());
    return penColor || brushColor;
}

} // namespace

void SetSmoothDrawing(bool on)
{
    smoothDrawing.store(on, std::memory_order_relaxed);
}

bool SmoothDrawing()
{
    return smoothDrawing.load(std::memory_order_relaxed);
}

// --- Lines ---------------------------------------------------------------------------------------

void TCanvas::LineTo(int x, int y)
{
    const TPoint points[2] = {penPos_, {x, y}};
    Polyline(points, 2);
}

namespace {

void DrawWidePolyline(QImage* target, const std::optional<TRegion>& clip, const TPen& pen, const TPoint* points,
                      int count)
{
    ClippedPainter p(target, clip);
    p.setPen(WidePen(&pen));
    p.setRenderHint(QPainter::Antialiasing, SmoothDrawing());
    QList<QPoint> qpoints;
    qpoints.reserve(count);
    for (int i = 0; i < count; ++i)
        qpoints.push_back(ToQPoint(points[i]));
    p.drawPolyline(qpoints.constData(), int(qpoints.size()));
}

// The device spans of a short wide-pen polyline: those kept from the last time the same line was
// drawn, or those QPainter covers when it draws the line on a work picture in the target's place
// and clip. Null when the line is not kept (too many points, a picture too large to record on,
// or pixels that are not all-or-nothing).
const Spans* KeptWideStroke(TRasterScratch& s, const QImage& target, const std::optional<TRegion>& clip,
                            const TPen& pen, const TPoint* points, int count, const TRect& bounds)
{
    if (count > TWideStroke::MaxPoints || !TWorkPicture::Keeps(target.size()))
        return nullptr;
    for (const TWideStroke& k : s.strokes)
        if (k.used && k.count == count && std::equal(points, points + count, k.points) && k.width == pen.Width() &&
            k.style == pen.Style() && k.size == target.size() && k.ratio == target.devicePixelRatio() && k.clip == clip)
            return &k.spans;

    TWideStroke& k = s.strokes[s.nextStroke];
    s.nextStroke = (s.nextStroke + 1) % s.strokes.size();
    k.used = false;
    k.spans.clear();
    TWorkPicture work(target.size(), target.devicePixelRatio());
    QImage& picture = work.Picture();
    if (picture.isNull())
        return nullptr;
    TPen white;
    white.Assign(&pen);
    white.SetColor(clWhite);
    DrawWidePolyline(&picture, clip, white, points, count);

    // Round ends reach half the width beyond the points; the margin is generous.
    const int scale = ScaleOf(picture);
    const TRect reach = Inflated(Inflated(bounds, pen.Width()), 2);
    const QRect area = QRect(QPoint(ToDevice(reach.Left, scale), ToDevice(reach.Top, scale)),
                             QPoint(ToDevice(reach.Right, scale) - 1, ToDevice(reach.Bottom, scale) - 1))
                           .intersected(picture.rect());
    const bool aliased = ForEachDrawnRun(picture, area, [&](int y, int x0, int x1, const QRgb*) {
        k.spans.push_back({y, x0, x1});
    });
    work.Clean(area);
    if (!aliased) {
        k.spans.clear();
        return nullptr;
    }
    std::copy(points, points + count, k.points);
    k.count = count;
    k.width = pen.Width();
    k.style = pen.Style();
    k.size = target.size();
    k.ratio = target.devicePixelRatio();
    k.clip = clip;
    k.used = true;
    return &k.spans;
}

} // namespace

void TCanvas::Polyline(const TPoint* points, int count)
{
    if (points == nullptr || count < 1)
        return;
    penPos_ = points[count - 1];
    if (!PenVisible(pen_.get()) || count < 2)
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    const bool solid = pen_->Style() == psSolid || pen_->Style() == psInsideFrame;
    if (SmoothDrawing() && ThinPen(pen_.get()) && solid) {
        // Slanted segments antialiased; level and upright ones are crisp as they are.
        SmoothPainter p(target_, clip_, pen_.get(), brush_.get(), false);
        const QRgb color = Opaque(pen_->Color());
        for (int i = 0; i + 1 < count; ++i) {
            const TPoint a = points[i], b = points[i + 1];
            if (a.X != b.X && a.Y != b.Y) {
                p.drawLine(SmoothLine(a, b));
                writer.MarkDrawn(Inflated(Union(TRect(a.X, a.Y, a.X + 1, a.Y + 1), TRect(b.X, b.Y, b.X + 1, b.Y + 1)), 1));
            } else {
                ThinChain(writer, &points[i], 2, false, color, pen_->Style());
            }
        }
    } else if (ThinPen(pen_.get())) {
        ThinChain(writer, points, count, false, Opaque(pen_->Color()), pen_->Style());
    } else {
        TRect bounds(points[0], points[0]);
        for (int i = 0; i < count; ++i)
            bounds = Union(bounds, TRect(points[i].X, points[i].Y, points[i].X + 1, points[i].Y + 1));
        const Spans* kept = SmoothDrawing() || !writer.Direct()
                                ? nullptr
                                : KeptWideStroke(*scratch_, *target_, clip_, *pen_, points, count, bounds);
        if (kept != nullptr)
            writer.FillDevice(*kept, Opaque(pen_->Color()));
        else
            DrawWidePolyline(target_, clip_, *pen_, points, count);
        writer.MarkDrawn(Inflated(bounds, pen_->Width()));
    }
    Report(OnDrawn, writer);
}

// --- Shapes --------------------------------------------------------------------------------------

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const TRect r = NormalizedBox(x1, y1, x2, y2);
    if (r.IsEmpty())
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    const QRgb brush = Opaque(brush_->Color());
    const bool fill = BrushVisible(brush_.get());
    if (!PenVisible(pen_.get())) {
        // Without a pen GDI fills one pixel less to the right and bottom.
        if (fill)
            for (int y : VisibleRows(writer, r.Top, r.Bottom - 1))
                writer.Fill(y, r.Left, r.Right - 1, brush);
    } else if (ThinPen(pen_.get())) {
        if (fill)
            for (int y : VisibleRows(writer, r.Top + 1, r.Bottom - 1))
                writer.Fill(y, r.Left + 1, r.Right - 1, brush);
        const QRgb pen = Opaque(pen_->Color());
        if (pen_->Style() == psSolid || pen_->Style() == psInsideFrame) {
            writer.Fill(r.Top, r.Left, r.Right, pen);
            if (r.Bottom - 1 > r.Top)
                writer.Fill(r.Bottom - 1, r.Left, r.Right, pen);
            writer.Column(r.Left, r.Top + 1, r.Bottom - 1, pen);
            writer.Column(r.Right - 1, r.Top + 1, r.Bottom - 1, pen);
        } else {
            const TPoint corners[4] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}};
            ThinChain(writer, corners, 4, true, pen, pen_->Style());
        }
    } else {
        if (fill)
            for (int y : VisibleRows(writer, r.Top, r.Bottom))
                writer.Fill(y, r.Left, r.Right, brush);
        ClippedPainter p(target_, clip_);
        p.setPen(WidePen(pen_.get()));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
        writer.MarkDrawn(Inflated(r, pen_->Width()));
    }
    Report(OnDrawn, writer);
}

void TCanvas::FillRect(const TRect& r)
{
    if (!BrushVisible(brush_.get()))
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    const QRgb brush = Opaque(brush_->Color());
    for (int y : VisibleRows(writer, r.Top, r.Bottom))
        writer.Fill(y, r.Left, r.Right, brush);
    Report(OnDrawn, writer);
}

void TCanvas::FrameRect(const TRect& r)
{
    if (r.IsEmpty())
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    const QRgb brush = Opaque(brush_->Color());
    writer.Fill(r.Top, r.Left, r.Right, brush);
    writer.Fill(r.Bottom - 1, r.Left, r.Right, brush);
    writer.Column(r.Left, r.Top + 1, r.Bottom - 1, brush);
    writer.Column(r.Right - 1, r.Top + 1, r.Bottom - 1, brush);
    Report(OnDrawn, writer);
}

TRingRange VisibleRings(const TRect& R, int Width, const TRect& Box)
{
    if (Width <= 0 || R.IsEmpty() || Box.IsEmpty())
        return {};
    // Ring k shows nothing while Box lies inside R inset by k + 1 ...
    const int64_t inside = std::min({int64_t(Box.Left) - R.Left, int64_t(Box.Top) - R.Top, int64_t(R.Right) - Box.Right,
                                     int64_t(R.Bottom) - Box.Bottom});
    // ... nor once R inset by k misses Box or has no pixel left.
    const int64_t reach = std::min({int64_t(Box.Right) - R.Left, int64_t(R.Right) - Box.Left, int64_t(Box.Bottom) - R.Top,
                                    int64_t(R.Bottom) - Box.Top, (int64_t(R.Right) - R.Left + 1) / 2,
                                    (int64_t(R.Bottom) - R.Top + 1) / 2});
    const int64_t first = std::clamp<int64_t>(inside, 0, Width);
    const int64_t last = std::clamp<int64_t>(reach, first, Width);
    return {int(first), int(last)};
}

void TCanvas::Frame3D(TRect& r, TColor topColor, TColor bottomColor, int width)
{
    pen_->SetWidth(1);
    PixelWriter writer(target_, clip_);
    const QRgb top = Opaque(topColor);
    const QRgb bottom = Opaque(bottomColor);
    const TRingRange rings = VisibleRings(r, width, ClipRect());
    for (int ring = rings.First; ring < rings.Last; ++ring) {
        const TRect q = InsetRect(r, ring);
        // The corner pixels top-right and bottom-left take the bottom colour.
        const int right = q.Right - 1, lower = q.Bottom - 1;
        if (writer.Active() && right >= q.Left && lower >= q.Top) {
            writer.Fill(q.Top, q.Left, right, top);
            writer.Column(q.Left, q.Top + 1, lower, top);
            writer.Column(right, q.Top, lower, bottom);
            writer.Fill(lower, q.Left, right + 1, bottom);
        }
    }
    r = InsetRect(r, std::max(width, 0));
    Report(OnDrawn, writer);
}

namespace {

// Splits a device shape of one span per row into the outline a one-pixel pen draws (as thick as
// the picture scale: outlines peeled off scale times) and the interior left inside it.
void SplitScaledOutline(const Spans& shape, int scale, TRasterScratch& s, Spans& outline, Spans& interior)
{
    raster::SplitOutline(shape, outline, interior);
    for (int ring = 1; ring < scale && !interior.empty(); ++ring) {
        s.peel = interior;
        raster::SplitOutline(s.peel, s.ring, interior);
        outline.insert(outline.end(), s.ring.begin(), s.ring.end());
    }
}

// Fills and outlines a device shape: brush inside, the outline of a one-pixel pen.
void ThinShape(PixelWriter& writer, const Spans& shape, TRasterScratch& s, bool fill, QRgb brush, QRgb pen)
{
    if (fill && brush == pen) { // one colour: no need to tell the outline from the inside
        writer.FillDevice(shape, pen);
        return;
    }
    SplitScaledOutline(shape, writer.Scale(), s, s.outline, s.interior);
    if (fill)
        writer.FillDevice(s.interior, brush);
    writer.FillDevice(s.outline, pen);
}

// A box with its right and bottom edge one logical pixel in, in device pixels: what a shape
// without a pen fills, as GDI does.
TRect PenlessBox(const TRect& r, int scale)
{
    return ToDevice(TRect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), scale);
}

// The corner of a rounded rectangle in device pixels; corners of 2 logical pixels or less keep
// the plain rectangle at every scale.
int DeviceCorner(int corner, int other, int scale)
{
    if (std::abs((long long)corner) <= 2 || std::abs((long long)other) <= 2)
        return 0;
    return ToDevice(std::abs((long long)corner), scale);
}

} // namespace

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    const TRect r = NormalizedBox(x1, y1, x2, y2);
    if (r.IsEmpty())
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    TRasterScratch& s = *scratch_;
    const int scale = writer.Scale();
    const int cw = DeviceCorner(x3, y3, scale), ch = DeviceCorner(y3, x3, scale);
    const bool fill = BrushVisible(brush_.get());
    const QRgb brush = Opaque(brush_->Color());
    if (SmoothDrawing() && cw > 0) {
        SmoothPainter p(target_, clip_, pen_.get(), brush_.get(), true);
        p.drawRoundedRect(SmoothBox(r, pen_.get()), std::abs(x3) / 2.0, std::abs(y3) / 2.0);
        writer.MarkDrawn(Inflated(r, std::max(pen_->Width(), 1)));
        Report(OnDrawn, writer);
        return;
    }
    if (!PenVisible(pen_.get())) {
        if (fill) {
            raster::RoundRectSpans(PenlessBox(r, scale), cw, ch, s.shape, Window(writer));
            writer.FillDevice(s.shape, brush);
        }
    } else if (ThinPen(pen_.get())) {
        raster::RoundRectSpans(ToDevice(r, scale), cw, ch, s.shape, Window(writer));
        ThinShape(writer, s.shape, s, fill, brush, Opaque(pen_->Color()));
    } else {
        if (fill) {
            raster::RoundRectSpans(ToDevice(r, scale), cw, ch, s.shape, Window(writer));
            writer.FillDevice(s.shape, brush);
        }
        ClippedPainter p(target_, clip_);
        p.setPen(WidePen(pen_.get()));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1), std::abs(x3) / 2.0, std::abs(y3) / 2.0);
        writer.MarkDrawn(Inflated(r, pen_->Width()));
    }
    Report(OnDrawn, writer);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const TRect r = NormalizedBox(x1, y1, x2, y2);
    if (r.IsEmpty())
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    TRasterScratch& s = *scratch_;
    const int scale = writer.Scale();
    const bool fill = BrushVisible(brush_.get());
    const QRgb brush = Opaque(brush_->Color());
    if (SmoothDrawing()) {
        std::optional<QRgb> penColor, brushColor;
        if (SmoothPaints(pen_.get(), brush_.get(), penColor, brushColor) && writer.Direct()) {
            // A hub or a lamp is drawn again and again in the same place: its mask is kept.
            const QRectF box = SmoothBox(r, pen_.get());
            const TSmoothEllipseKey key{box, penColor.has_value(), scale, writer.Width(), writer.Height()};
            const TSmoothEllipseMask* kept = s.ellipses[0].key == key   ? &s.ellipses[0]
                                             : s.ellipses[1].key == key ? &s.ellipses[1]
                                                                        : nullptr;
            if (kept == nullptr) {
                std::swap(s.ellipses[0], s.ellipses[1]); // the older one makes way
                TSmoothEllipseMask& fresh = s.ellipses[0];
                fresh.key = {};
                SmoothEllipse(QRectF(box.topLeft() * scale, box.size() * scale), s.shapeF);
                if (MakeSmoothMask(s, penColor ? 0.5 * scale : 0, writer.Width(), writer.Height(), fresh.mask)) {
                    fresh.key = key;
                    kept = &fresh;
                }
            }
            if (kept != nullptr) {
                PaintSmoothMask(writer, kept->mask, penColor, brushColor);
                Report(OnDrawn, writer);
                return;
            }
        }
        SmoothPainter p(target_, clip_, pen_.get(), brush_.get(), true);
        p.drawEllipse(SmoothBox(r, pen_.get()));
        writer.MarkDrawn(Inflated(r, std::max(pen_->Width(), 1)));
        Report(OnDrawn, writer);
        return;
    }
    if (!PenVisible(pen_.get())) {
        if (fill) {
            raster::EllipseSpans(PenlessBox(r, scale), s.shape, Window(writer));
            writer.FillDevice(s.shape, brush);
        }
    } else if (ThinPen(pen_.get())) {
        raster::EllipseSpans(ToDevice(r, scale), s.shape, Window(writer));
        ThinShape(writer, s.shape, s, fill, brush, Opaque(pen_->Color()));
    } else {
        if (fill) {
            raster::EllipseSpans(ToDevice(r, scale), s.shape, Window(writer));
            writer.FillDevice(s.shape, brush);
        }
        ClippedPainter p(target_, clip_);
        p.setPen(WidePen(pen_.get()));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(r.Left, r.Top, r.Width(), r.Height()));
        writer.MarkDrawn(Inflated(r, pen_->Width()));
    }
    Report(OnDrawn, writer);
}

namespace {

// The sweep of an arc or pie at device resolution: the same rays from the scaled box's centre.
raster::Sweep DeviceSweep(const TRect& r, int scale, int x3, int y3, int x4, int y4)
{
    return raster::Sweep(ToDevice(r, scale), ToDevice(TPoint(x3, y3), scale), ToDevice(TPoint(x4, y4), scale));
}

} // namespace

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const TRect r = NormalizedBox(x1, y1, x2, y2);
    if (r.IsEmpty() || !PenVisible(pen_.get()))
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    const int scale = writer.Scale();
    const raster::Sweep sweep = DeviceSweep(r, scale, x3, y3, x4, y4);
    TRasterScratch& s = *scratch_;
    if (SmoothDrawing()) {
        SmoothPainter p(target_, clip_, pen_.get(), brush_.get(), false);
        const QRectF box = SmoothBox(r, pen_.get());
        if (sweep.Full()) {
            p.drawEllipse(box);
        } else {
            const auto [start, span] = SmoothSweep(sweep, box);
            p.drawArc(box, qRound(start * 16), qRound(span * 16));
        }
        writer.MarkDrawn(Inflated(r, std::max(pen_->Width(), 1)));
    } else if (ThinPen(pen_.get())) {
        raster::EllipseSpans(ToDevice(r, scale), s.shape, Window(writer));
        SplitScaledOutline(s.shape, scale, s, s.outline, s.interior);
        SpansInSweep(s.outline, sweep, s.interior);
        writer.FillDevice(s.interior, Opaque(pen_->Color()));
    } else {
        ClippedPainter p(target_, clip_);
        p.setPen(WidePen(pen_.get()));
        const QRectF box(r.Left, r.Top, r.Width(), r.Height());
        QPainterPath path;
        if (sweep.Full()) {
            path.addEllipse(box);
        } else {
            const double a0 = ParametricDegrees(sweep.StartAngle(), r.Width(), r.Height());
            double a1 = ParametricDegrees(sweep.EndAngle(), r.Width(), r.Height());
            while (a1 <= a0)
                a1 += 360.0;
            path.arcMoveTo(box, a0);
            path.arcTo(box, a0, a1 - a0);
        }
        p.drawPath(path);
        writer.MarkDrawn(Inflated(r, pen_->Width()));
    }
    Report(OnDrawn, writer);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const TRect r = NormalizedBox(x1, y1, x2, y2);
    if (r.IsEmpty())
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    const int scale = writer.Scale();
    const TRect box = ToDevice(r, scale);
    const raster::Sweep sweep = DeviceSweep(r, scale, x3, y3, x4, y4);
    TRasterScratch& s = *scratch_;
    const bool fill = BrushVisible(brush_.get());
    const QRgb brush = Opaque(brush_->Color());
    if (SmoothDrawing()) {
        SmoothPainter p(target_, clip_, pen_.get(), brush_.get(), true);
        const QRectF smoothBox = SmoothBox(r, pen_.get());
        if (sweep.Full()) {
            p.drawEllipse(smoothBox);
        } else {
            const auto [start, span] = SmoothSweep(sweep, smoothBox);
            p.drawPie(smoothBox, qRound(start * 16), qRound(span * 16));
        }
        writer.MarkDrawn(Inflated(r, std::max(pen_->Width(), 1)));
        Report(OnDrawn, writer);
        return;
    }
    if (!PenVisible(pen_.get())) {
        if (fill) {
            raster::EllipseSpans(PenlessBox(r, scale), s.shape, Window(writer));
            SpansInSweep(s.shape, sweep, s.outline);
            writer.FillDevice(s.outline, brush);
        }
        Report(OnDrawn, writer);
        return;
    }
    if (!ThinPen(pen_.get())) {
        if (fill) {
            raster::EllipseSpans(box, s.shape, Window(writer));
            SpansInSweep(s.shape, sweep, s.outline);
            writer.FillDevice(s.outline, brush);
        }
        ClippedPainter p(target_, clip_);
        p.setPen(WidePen(pen_.get()));
        p.setBrush(Qt::NoBrush);
        const QRectF logicalBox(r.Left, r.Top, r.Width(), r.Height());
        if (sweep.Full()) {
            p.drawEllipse(logicalBox);
        } else {
            const double a0 = ParametricDegrees(sweep.StartAngle(), r.Width(), r.Height());
            double a1 = ParametricDegrees(sweep.EndAngle(), r.Width(), r.Height());
            while (a1 <= a0)
                a1 += 360.0;
            p.drawPie(logicalBox, qRound(a0 * 16), qRound((a1 - a0) * 16));
        }
        writer.MarkDrawn(Inflated(r, pen_->Width()));
        Report(OnDrawn, writer);
        return;
    }
    raster::EllipseSpans(box, s.shape, Window(writer));
    SplitScaledOutline(s.shape, scale, s, s.outline, s.interior);
    const QRgb pen = Opaque(pen_->Color());
    // The interior wedge first, then the arc and, for a partial sweep, the two radii.
    Spans wedge;
    if (fill) {
        SpansInSweep(s.interior, sweep, wedge);
        writer.FillDevice(wedge, brush);
    }
    SpansInSweep(s.outline, sweep, wedge);
    writer.FillDevice(wedge, pen);
    if (!sweep.Full() && !wedge.empty()) {
        // The arc's end pixels are those nearest to the two rays.
        TPoint first{wedge.front().x0, wedge.front().y}, last = first;
        double lo = 1e300, hi = -1;
        for (const Span& w : wedge)
            for (int x = w.x0; x < w.x1; ++x) {
                const double off = sweep.Offset(x, w.y);
                if (off < lo) {
                    lo = off;
                    first = {x, w.y};
                }
                if (off > hi) {
                    hi = off;
                    last = {x, w.y};
                }
            }
        const int cx = int(std::floor((double(box.Left) + box.Right) / 2));
        const int cy = int(std::floor((double(box.Top) + box.Bottom) / 2));
        // Radii as thick as a one-pixel pen: a logical pixel's worth of ink per device step.
        auto visit = [&](int x, int y) { writer.Stamp(x, y, pen); };
        auto none = [](long long) {};
        raster::LinePixels(cx, cy, first.X, first.Y, Window(writer), visit, none);
        raster::LinePixels(cx, cy, last.X, last.Y, Window(writer), visit, none);
    }
    Report(OnDrawn, writer);
}

void TCanvas::Polygon(const TPoint* points, int count)
{
    if (points == nullptr || count < 2)
        return;
    PixelWriter writer(target_, clip_);
    if (!writer.Active())
        return;
    TRasterScratch& s = *scratch_;
    if (SmoothDrawing()) {
        // Thin and clear pens through the pixel centres; a wide pen on the points, as exactly.
        const double offset = ThinPen(pen_.get()) || !PenVisible(pen_.get()) ? 0.5 : 0.0;
        std::optional<QRgb> pen, brush;
        if (SmoothPaints(pen_.get(), brush_.get(), pen, brush)) {
            const double scale = writer.Scale();
            s.shapeF.clear();
            for (int i = 0; i < count; ++i)
                s.shapeF.push_back({(points[i].X + offset) * scale, (points[i].Y + offset) * scale});
            if (SmoothConvex(writer, s, 0.5 * scale, pen, brush)) {
                Report(OnDrawn, writer);
                return;
            }
        }
        SmoothPainter p(target_, clip_, pen_.get(), brush_.get(), true);
        QPolygonF polygon;
        polygon.reserve(count);
        TRect bounds(points[0].X, points[0].Y, points[0].X + 1, points[0].Y + 1);
        for (int i = 0; i < count; ++i) {
            polygon.push_back(QPointF(points[i].X + offset, points[i].Y + offset));
            bounds = Union(bounds, TRect(points[i].X, points[i].Y, points[i].X + 1, points[i].Y + 1));
        }
        p.drawPolygon(polygon, polyFillMode_ == pfWinding ? Qt::WindingFill : Qt::OddEvenFill);
        writer.MarkDrawn(Inflated(bounds, std::max(pen_->Width(), 1)));
        Report(OnDrawn, writer);
        return;
    }
    if (BrushVisible(brush_.get())) {
        const int scale = writer.Scale();
        if (scale == 1) {
            raster::PolygonSpans(points, count, polyFillMode_, s.shape, Window(writer));
        } else {
            // Filled at device resolution: the edges of the scaled polygon.
            s.points.assign(points, points + count);
            for (TPoint& p : s.points)
                p = ToDevice(p, scale);
            raster::PolygonSpans(s.points.data(), count, polyFillMode_, s.shape, Window(writer));
        }
        writer.FillDevice(s.shape, Opaque(brush_->Color()));
    }
    if (PenVisible(pen_.get())) {
        if (ThinPen(pen_.get())) {
            ThinChain(writer, points, count, true, Opaque(pen_->Color()), pen_->Style());
        } else {
            ClippedPainter p(target_, clip_);
            p.setPen(WidePen(pen_.get()));
            p.setBrush(Qt::NoBrush);
            QList<QPoint> qpoints;
            qpoints.reserve(count);
            TRect bounds(points[0].X, points[0].Y, points[0].X + 1, points[0].Y + 1);
            for (int i = 0; i < count; ++i) {
                qpoints.push_back(ToQPoint(points[i]));
                bounds = Union(bounds, TRect(points[i].X, points[i].Y, points[i].X + 1, points[i].Y + 1));
            }
            p.drawPolygon(qpoints.constData(), int(qpoints.size()));
            writer.MarkDrawn(Inflated(bounds, pen_->Width()));
        }
    }
    Report(OnDrawn, writer);
}

// --- Pixels --------------------------------------------------------------------------------------

TColor TCanvas::Pixels(int x, int y) const
{
    if (target_ == nullptr)
        return clNone;
    // The top-left device pixel of the logical one.
    const int scale = ScaleOf(*target_);
    const int dx = ToDevice(x, scale), dy = ToDevice(y, scale);
    if (!target_->valid(dx, dy))
        return clNone;
    return FromQRgb(target_->pixel(dx, dy));
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    PixelWriter writer(target_, clip_);
    writer.Pixel(x, y, Opaque(color));
    Report(OnDrawn, writer);
}

// --- Text ----------------------------------------------------------------------------------------

namespace {

const QFont& DrawingFont(const TFont* font, bool antialias)
{
    return antialias ? font->Handle() : font->AliasedHandle();
}

} // namespace

void TCanvas::TextOut(int x, int y, const QString& text)
{
    DrawText(nullptr, x, y, text);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text)
{
    DrawText(&r, x, y, text);
}

namespace {

// Texts longer than this are measured and drawn in pieces, and only as far as a picture can
// reach: the work stays bounded by what can be seen, however long the text.
constexpr qsizetype LongText = 1024;
constexpr qsizetype TextPiece = 256;
constexpr int MaxTextWidth = MaxPictureSide;

// Calls piece(start, length, advance, width) for consecutive pieces of a long text (never splitting a
// surrogate pair) until the text ends, the advance passes MaxTextWidth or piece returns false.
template <typename Piece>
void ForEachTextPiece(const QFontMetrics& metrics, const QString& text, Piece&& piece)
{
    int64_t advance = 0;
    for (qsizetype i = 0; i < text.size() && advance <= MaxTextWidth;) {
        qsizetype end = std::min(text.size(), i + TextPiece);
        if (end < text.size() && text.at(end).isLowSurrogate())
            ++end;
        const int width = metrics.horizontalAdvance(text.mid(i, end - i));
        if (!piece(i, end - i, int(advance), width))
            return;
        advance += width;
        i = end;
    }
}

int BoundedAdvance(const QFontMetrics& metrics, const QString& text)
{
    if (text.size() <= LongText)
        return metrics.horizontalAdvance(text);
    int64_t width = 0;
    ForEachTextPiece(metrics, text, [&](qsizetype, qsizetype, int, int pieceWidth) {
        width += pieceWidth;
        return true;
    });
    return int(std::min<int64_t>(width, MaxTextWidth));
}

} // namespace

void TCanvas::DrawText(const TRect* clipRect, int x, int y, const QString& text)
{
    const QFontMetrics metrics(font_->Handle());
    const int width = Advance(metrics, text);
    penPos_ = {AddCoordinates(x, width), y};
    PixelWriter writer(target_, clip_);
    if (!writer.Active() || text.isEmpty())
        return;
    if (clipRect != nullptr && clipRect->IsEmpty())
        return;
    ClippedPainter p(target_, clip_);
    if (clipRect != nullptr)
        p.setClipRect(ToQRect(*clipRect), clip_ ? Qt::IntersectClip : Qt::ReplaceClip);
    const TRect cell(x, y, AddCoordinates(x, width), AddCoordinates(y, metrics.height()));
    if (BrushVisible(brush_.get()))
        p.fillRect(ToQRect(cell), ToQColor(brush_->Color()));
    p.setFont(DrawingFont(font_.get(), textAntialias_));
    p.setPen(ToQColor(font_->Color()));
    const int baseline = AddCoordinates(y, metrics.ascent());
    TRect drawn = cell;
    if (text.size() <= LongText) {
        if (!shaped_)
            shaped_ = std::make_unique<TShapedTexts>();
        TShapedText* shaped = shaped_->Find(p, text);
        if (shaped != nullptr)
            shaped->Draw(p, x, baseline);
        else
            p.drawText(x, baseline, text);
        // Italic or overhanging glyphs may reach beyond the cell. Only a listener needs to know.
        if (OnDrawn) {
            const QRect ink = (shaped != nullptr ? shaped->Ink(metrics) : metrics.boundingRect(text)).translated(x, baseline);
            drawn = Union(cell, FromQRect(ink.adjusted(-1, -1, 1, 1)));
        }
    } else {
        // Only the pieces that reach into the visible part are drawn.
        TRect visible = ClipRect();
        if (clipRect != nullptr)
            visible = Intersection(visible, *clipRect);
        const int slack = metrics.height(); // overhanging glyphs
        ForEachTextPiece(metrics, text, [&](qsizetype start, qsizetype length, int advance, int pieceWidth) {
            const int64_t left = int64_t(x) + advance;
            if (left - slack >= visible.Right)
                return false;
            if (left + pieceWidth + slack >= visible.Left)
                p.drawText(QPointF(double(left), double(baseline)), text.mid(start, length));
            return true;
        });
        drawn = InsetRect(cell, -slack);
    }
    if (clipRect != nullptr)
        drawn = Intersection(drawn, *clipRect);
    writer.MarkDrawn(drawn);
    Report(OnDrawn, writer);
}

int TCanvas::Advance(const QFontMetrics& metrics, const QString& text) const
{
    const QFont& font = font_->Handle();
    for (const TMeasured& m : measured_)
        if (m.text.size() == text.size() && m.text == text && m.font == font)
            return m.width;
    TMeasured& m = measured_[measuredNext_];
    measuredNext_ = (measuredNext_ + 1) % MeasuredKept;
    m = {font, text, BoundedAdvance(metrics, text)};
    return m.width;
}

int TCanvas::TextWidth(const QString& text) const
{
    return Advance(QFontMetrics(font_->Handle()), text);
}

int TCanvas::KeptTexts() const
{
    return shaped_ ? shaped_->Count() : 0;
}

int TCanvas::TextHeight(const QString&) const
{
    return QFontMetrics(font_->Handle()).height();
}

TSize TCanvas::TextExtent(const QString& text) const
{
    const QFontMetrics metrics(font_->Handle());
    return {Advance(metrics, text), metrics.height()};
}

// --- Bitmaps -------------------------------------------------------------------------------------

namespace {

// Draws the source box of image into the destination box; a box with Left > Right or
// Top > Bottom is mirrored and covers the pixels from its smaller to its larger coordinate.
void Transfer(QImage* target, const std::optional<TRegion>& clip, const std::function<void(const TRect&)>& onDrawn,
              const QImage& image, const TRect& source, const TRect& dest, TCopyMode mode, bool transparent,
              TColor transparentColor)
{
    PixelWriter writer(target, clip);
    if (!writer.Active() || image.isNull())
        return;
    QImage converted;
    const QImage& src = Readable(image, converted);
    Blit b;
    b.src = &src;
    // Both boxes in device pixels of their pictures; pictures of different scales stretch.
    b.srcBox = ToDevice(Normalized(source), ScaleOf(image));
    b.dstBox = ToDevice(Normalized(dest), writer.Scale());
    if (b.srcBox.IsEmpty() || b.dstBox.IsEmpty())
        return;
    b.mirrorX = (source.Left > source.Right) != (dest.Left > dest.Right);
    b.mirrorY = (source.Top > source.Bottom) != (dest.Top > dest.Bottom);
    b.transparent = transparent;
    b.transparentKey = ToQRgb(transparentColor) & 0x00FFFFFFu;
    RunBlit(writer, b, mode);
    Report(onDrawn, writer);
}

} // namespace

namespace {

// A picture's size in logical pixels.
TRect LogicalBox(const QImage& image)
{
    const int scale = ScaleOf(image);
    return TRect(0, 0, image.width() / scale, image.height() / scale);
}

} // namespace

void TCanvas::Draw(int x, int y, const TBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->Empty())
        return;
    const QImage& image = bitmap->Image();
    const TRect box = LogicalBox(image);
    Transfer(target_, clip_, OnDrawn, image, box, Bounds(x, y, box.Width(), box.Height()), copyMode_,
             bitmap->Transparent(), bitmap->TransparentColor());
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
    const TRect box = LogicalBox(image);
    Transfer(target_, clip_, OnDrawn, image, box, Bounds(x, y, box.Width(), box.Height()), copyMode_, false, clBlack);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap* bitmap)
{
    if (bitmap == nullptr || bitmap->Empty())
        return;
    const QImage& image = bitmap->Image();
    Transfer(target_, clip_, OnDrawn, image, LogicalBox(image), r, copyMode_, bitmap->Transparent(),
             bitmap->TransparentColor());
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas* canvas, const TRect& source)
{
    if (canvas == nullptr || canvas->Target() == nullptr || target_ == nullptr)
        return;
    const QImage* src = canvas->Target();
    if (src->constBits() != nullptr && src->cacheKey() == target_->cacheKey()) {
        // Copying within one picture: read from a snapshot of the source box.
        const TRect box = Intersection(Normalized(source), LogicalBox(*src));
        if (box.IsEmpty())
            return;
        QImage part = src->copy(ToQRect(ToDevice(box, ScaleOf(*src))));
        part.setDevicePixelRatio(src->devicePixelRatio());
        TRect shifted(source.Left - box.Left, source.Top - box.Top, source.Right - box.Left, source.Bottom - box.Top);
        Transfer(target_, clip_, OnDrawn, part, shifted, dest, copyMode_, false, clBlack);
        return;
    }
    Transfer(target_, clip_, OnDrawn, *src, source, dest, copyMode_, false, clBlack);
}

// --- Clipping ------------------------------------------------------------------------------------

TRect TCanvas::ClipRect() const
{
    if (target_ == nullptr || target_->isNull())
        return {};
    const TRect whole = LogicalBox(*target_);
    if (!clip_)
        return whole;
    return Intersection(whole, clip_->BoundingBox());
}

void TCanvas::SetClipRegion(const std::optional<TRegion>& clip)
{
    clip_ = clip;
}

void TCanvas::IntersectClipRect(const TRect& r)
{
    const TRegion rect = TRegion::FromRect(r);
    clip_ = clip_ ? clip_->Intersected(rect) : rect;
}

// --- Picture scale -------------------------------------------------------------------------------

namespace {

std::atomic<int> pictureScaleSet{0};

} // namespace

int ScaleOf(const QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    const int whole = qRound(ratio);
    return whole >= 1 && whole <= MaxPictureScale && qFuzzyCompare(ratio, qreal(whole)) ? whole : 1;
}

int PictureScale()
{
    if (const int set = pictureScaleSet.load(std::memory_order_relaxed); set > 0)
        return set;
    if (qGuiApp == nullptr)
        return 1;
    // The highest ratio of the screens, rounded up: fractional screens get a sharper picture
    // that Qt scales down smoothly, instead of a blurred one scaled up.
    const qreal ratio = qGuiApp->devicePixelRatio();
    return std::isfinite(ratio) ? std::clamp(int(std::ceil(ratio - 0.01)), 1, MaxPictureScale) : 1;
}

void SetPictureScale(int scale)
{
    pictureScaleSet.store(std::clamp(scale, 0, MaxPictureScale), std::memory_order_relaxed);
}

QImage NewPicture(int width, int height, QImage::Format format)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    int scale = PictureScale();
    if (!PictureSizeAllowed(int64_t(width) * scale, int64_t(height) * scale))
        scale = 1; // a picture too large at the screen's ratio is still made at ratio 1
    if (!PictureSizeAllowed(width, height) || width == 0 || height == 0)
        return QImage();
    QImage image(width * scale, height * scale, format);
    if (!image.isNull())
        image.setDevicePixelRatio(scale);
    return image;
}

} // namespace qu
