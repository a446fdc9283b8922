#pragma once
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PenBrush.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Types.h"
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace qu {

class TBitmap;
class TShapedTexts;
struct TRasterScratch;

// Raster operations of bitmap copies (the classic ternary codes).
enum TCopyMode : uint32_t {
    cmSrcCopy = 0x00CC0020,   // destination := source
    cmSrcInvert = 0x00660046, // destination := source XOR destination
    cmSrcAnd = 0x008800C6,    // destination := source AND destination
    cmSrcPaint = 0x00EE0086,  // destination := source OR destination
    cmNotSrcCopy = 0x00330008,
    cmDstInvert = 0x00550009,
    cmBlackness = 0x00000042,
    cmWhiteness = 0x00FF0062,
};

// --- Picture scale ---------------------------------------------------------------------------------
//
// Pictures (control surfaces, bitmaps, work pictures) hold device pixels: a picture of logical
// size w x h at scale s is a (w s) x (h s) image with device pixel ratio s. Everything the canvas
// is told is in logical pixels; it draws every primitive at the picture's scale, so lines are s
// device pixels thick, shapes are traced at device resolution and text is rendered at device size.

constexpr int MaxPictureScale = 4;
// The scale of new pictures: set by SetPictureScale, otherwise the highest device pixel ratio of
// the screens rounded up (1 without screens). A fractional ratio (1.5) gets the next whole scale,
// which Qt scales down smoothly on screen.
int PictureScale();
// 1..MaxPictureScale fixes the scale of new pictures; 0 returns to the screens' ratio.
void SetPictureScale(int scale);
// The scale a canvas draws at on image: its device pixel ratio when whole (1..MaxPictureScale),
// otherwise 1.
int ScaleOf(const QImage& image);
// A new picture of the logical size at PictureScale() (at scale 1 when the device size would pass
// the largest picture); a null image beyond the largest picture or for an empty size.
QImage NewPicture(int width, int height, QImage::Format format);

// One library-wide switch, off by default: while on, ellipses, arcs, pies, polygons, rounded
// rectangles and slanted one-pixel lines are drawn antialiased through QPainter on the geometry
// of the exact look (a one-pixel outline through the centres of its pixels). Rectangles, level
// and upright lines and text stay as they are. Pixels of antialiased edges are blends.
void SetSmoothDrawing(bool on);
bool SmoothDrawing();

// Draws into a QImage (Format_RGB32 or Format_ARGB32_Premultiplied) with the classic GDI
// conventions: rectangles and ellipse boxes exclude their right and bottom edge, lines exclude
// their end point, arcs and pies run counterclockwise from the start ray to the end ray,
// polygons fill by the alternate rule. Primitives are not anti-aliased and every pixel drawn is
// opaque. Without a target nothing is drawn.
class TCanvas {
public:
    TCanvas();
    explicit TCanvas(QImage* target);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void SetTarget(QImage* target);
    QImage* Target() const { return target_; }
    // Device pixels per logical pixel of the target (1 without one).
    int Scale() const { return target_ != nullptr ? ScaleOf(*target_) : 1; }

    TPen* Pen() const { return pen_.get(); }
    TBrush* Brush() const { return brush_.get(); }
    TFont* Font() const { return font_.get(); }
    // Copies the font (Assign): the canvas keeps its own.
    void SetFont(const TFont* font);

    // Called after each drawing operation with the rectangle it may have changed, clipped to
    // the image and the clip; not called when nothing was drawn.
    std::function<void(const TRect&)> OnDrawn;

    // --- Lines ---------------------------------------------------------------------------------
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    // From the pen position to (x, y), end point excluded; the pen position moves there.
    void LineTo(int x, int y);
    // Connected lines; only the very last point is excluded.
    void Polyline(const TPoint* points, int count);
    void Polyline(std::initializer_list<TPoint> points) { Polyline(points.begin(), int(points.size())); }
    void Polyline(const std::vector<TPoint>& points) { Polyline(points.data(), int(points.size())); }

    // --- Shapes: filled with the brush, outlined with the pen -----------------------------------
    // Fills L..R-1 x T..B-1 including the outline; with a clear pen the fill is one pixel
    // smaller to the right and bottom, as GDI does.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Fills r with the brush only (no pen).
    void FillRect(const TRect& r);
    // A one-pixel frame in the brush colour on the outermost pixels of r.
    void FrameRect(const TRect& r);
    // Rectangle with corners of the ellipse x3 x y3; corners of 2 pixels or less are square.
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void RoundRect(const TRect& r, int cx, int cy) { RoundRect(r.Left, r.Top, r.Right, r.Bottom, cx, cy); }
    // The ellipse inside the box L..R-1 x T..B-1, symmetric for even and odd sizes.
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // The part of the ellipse outline counterclockwise from the ray towards (x3, y3) to the ray
    // towards (x4, y4), both rays from the box centre; equal rays give the whole ellipse.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The wedge of the same sweep, filled, with the two radii.
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // Closed polygon, filled by the alternate (or winding) rule: pixel (x, y) is inside when the
    // point (x, y) is, left and top edges counting; the outline covers every vertex.
    void Polygon(const TPoint* points, int count);
    void Polygon(std::initializer_list<TPoint> points) { Polygon(points.begin(), int(points.size())); }
    void Polygon(const std::vector<TPoint>& points) { Polygon(points.data(), int(points.size())); }
    TPolyFillMode PolyFillMode() const { return polyFillMode_; }
    void SetPolyFillMode(TPolyFillMode mode) { polyFillMode_ = mode; }

    // The classic one-pixel 3D frame, Width rings: per ring the top and left lines in TopColor,
    // the bottom and right lines in BottomColor (which also takes the top-right and bottom-left
    // corner pixels); r moves inward by one per ring. Sets the pen width to 1.
    void Frame3D(TRect& r, TColor topColor, TColor bottomColor, int width);

    // --- Pixels --------------------------------------------------------------------------------
    // Reading outside the image gives clNone; writing there does nothing.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);

    // --- Text ----------------------------------------------------------------------------------
    // (x, y) is the top-left corner of the text cell. A solid brush fills the cell first.
    void TextOut(int x, int y, const QString& text);
    // Anti-aliased text (the default); switch it off for text that is later combined by XOR.
    bool TextAntialias() const { return textAntialias_; }
    void SetTextAntialias(bool on) { textAntialias_ = on; }
    // Text clipped to r, written at (x, y).
    void TextRect(const TRect& r, int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    // The cell height (ascent + descent) of the font, whatever the text.
    int TextHeight(const QString& text) const;
    TSize TextExtent(const QString& text) const;
    // How many laid-out texts the canvas keeps for drawing them again (a few at most).
    int KeptTexts() const;

    // --- Bitmaps -------------------------------------------------------------------------------
    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode mode) { copyMode_ = mode; }
    // The bitmap at (x, y) in the copy mode; a Transparent bitmap leaves its transparent colour
    // out.
    void Draw(int x, int y, const TBitmap* bitmap);
    void Draw(int x, int y, const QImage& image);
    // The bitmap scaled into r. When r.Left > r.Right (or Top > Bottom) the picture is mirrored
    // and covers the pixels from the smaller to the larger coordinate: (S+1, S+1, -1, -1) covers
    // S + 2 pixels from -1 to S.
    void StretchDraw(const TRect& r, const TBitmap* bitmap);
    // Copies source (on canvas) scaled into dest, in the copy mode; either box may be mirrored.
    void CopyRect(const TRect& dest, const TCanvas* canvas, const TRect& source);

    // --- Clipping ------------------------------------------------------------------------------
    // The bounding box of the clip, or the whole image when nothing clips.
    TRect ClipRect() const;
    bool HasClip() const { return clip_.has_value(); }
    // The current clip (nullopt: no clip), for saving and restoring.
    const std::optional<TRegion>& ClipRegion() const { return clip_; }
    void SetClipRegion(const std::optional<TRegion>& clip);
    void SelectClipRgn(const TRegion& region) { SetClipRegion(region); }
    void SelectClipRect(const TRect& r) { SetClipRegion(TRegion::FromRect(r)); }
    void IntersectClipRect(const TRect& r);
    void ResetClip() { SetClipRegion(std::nullopt); }

private:
    // Text at (x, y), clipped to *clipRect when given.
    void DrawText(const TRect* clipRect, int x, int y, const QString& text);
    // The advance of text in the canvas font, answered from the widths measured last when the
    // same text was measured in an equal font.
    int Advance(const QFontMetrics& metrics, const QString& text) const;

    QImage* target_ = nullptr;
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    std::unique_ptr<TFont> font_;
    TPoint penPos_;
    TCopyMode copyMode_ = cmSrcCopy;
    TPolyFillMode polyFillMode_ = pfAlternate;
    std::optional<TRegion> clip_;
    bool textAntialias_ = true;
    std::unique_ptr<TRasterScratch> scratch_; // reused buffers: no allocation per call
    // The widths measured last: a paint measures its labels, then measures them again to place
    // them, and the next paint shows the same texts.
    struct TMeasured {
        QFont font;
        QString text;
        int width = 0;
    };
    static constexpr int MeasuredKept = 24;
    mutable std::array<TMeasured, MeasuredKept> measured_;
    mutable int measuredNext_ = 0;
    // The texts drawn last, laid out; made on the first text drawn.
    std::unique_ptr<TShapedTexts> shaped_;
};

// The rings of a frame of Width one-pixel rings inward from R (ring k on the outermost pixels
// of R inset by k) that can show any pixel within Box: rings First..Last-1. Rings that Box lies
// wholly inside or outside of, and rings of an emptied rectangle, show nothing, so a frame
// never needs more rings than half the size of what can be seen.
struct TRingRange {
    int First = 0;
    int Last = 0;
};
TRingRange VisibleRings(const TRect& R, int Width, const TRect& Box);

// The classic free-function form of TCanvas::Frame3D.
inline void Frame3D(TCanvas* canvas, TRect& r, TColor topColor, TColor bottomColor, int width)
{
    canvas->Frame3D(r, topColor, bottomColor, width);
}

} // namespace qu
