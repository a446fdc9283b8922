/*
 * Records what a drawing callback paints and how it leaves the canvas settings, so the result can
 * be put on a picture again without running the callback. Record runs the callback on a work
 * picture and keeps the drawn pixels as horizontal runs, with the settings before and after. Fits
 * tells whether a canvas matches the state the recording began from; Replay then copies the runs
 * and applies the later settings. With lbSamePicture the callback draws over a copy of the target,
 * only changed pixels are kept, and Fits also compares the pixels beneath. Replay checks much less
 * than Fits, so Fits has to be asked first.
 */
#include "platform/graphics/Layer.h"
#include "platform/graphics/WorkPicture.h"
#include <algorithm>

namespace qu {

TPixelLayer::TPixelLayer() = default;
TPixelLayer::~TPixelLayer() = default;

namespace {

// Fonts that draw alike: every published property of a font.
bool SameFont(const TFont& a, const TFont& b)
{
    return a.Name() == b.Name() && a.Height() == b.Height() && a.Color() == b.Color() && a.Style() == b.Style();
}

} // namespace

void TPixelLayer::TState::Take(const TCanvas& canvas)
{
    penColor = canvas.Pen()->Color();
    penWidth = canvas.Pen()->Width();
    penStyle = canvas.Pen()->Style();
    brushColor = canvas.Brush()->Color();
    brushStyle = canvas.Brush()->Style();
    // Copies the font's values, so later changes to the canvas font do not reach this snapshot.
    font.Assign(canvas.Font());
    penPos = canvas.PenPos();
    clip = canvas.ClipRegion();
    copyMode = canvas.CopyMode();
    polyFillMode = canvas.PolyFillMode();
    textAntialias = canvas.TextAntialias();
}

// The target and OnDrawn are not part of the state and stay as the canvas has them.
void TPixelLayer::TState::Give(TCanvas& canvas) const
{
    // Only what differs is set: every setter of a pen or brush tells its listeners.
    TPen& pen = *canvas.Pen();
    if (pen.Color() != penColor)
        pen.SetColor(penColor);
    if (pen.Width() != penWidth)
        pen.SetWidth(penWidth);
    if (pen.Style() != penStyle)
        pen.SetStyle(penStyle);
    TBrush& brush = *canvas.Brush();
    // A colour makes a clear brush solid, so the colour goes first.
    if (brush.Color() != brushColor)
        brush.SetColor(brushColor);
    if (brush.Style() != brushStyle)
        brush.SetStyle(brushStyle);
    if (!SameFont(*canvas.Font(), font))
        canvas.SetFont(&font);
    canvas.SetPenPos(penPos);
    if (canvas.ClipRegion() != clip)
        canvas.SetClipRegion(clip);
    canvas.SetCopyMode(copyMode);
    canvas.SetPolyFillMode(polyFillMode);
    canvas.SetTextAntialias(textAntialias);
}

// Must compare every setting that Take reads. One left out here would let a recording be replayed
// on a canvas where the callback would have drawn something else.
bool TPixelLayer::TState::Equals(const TCanvas& canvas) const
{
    return canvas.Pen()->Color() == penColor && canvas.Pen()->Width() == penWidth &&
           canvas.Pen()->Style() == penStyle && canvas.Brush()->Color() == brushColor &&
           canvas.Brush()->Style() == brushStyle && SameFont(*canvas.Font(), font) && canvas.PenPos() == penPos &&
           canvas.ClipRegion() == clip && canvas.CopyMode() == copyMode && canvas.PolyFillMode() == polyFillMode &&
           canvas.TextAntialias() == textAntialias;
}

// With kept_ false, Fits fails and Replay does nothing, so the settings and sizes left over are
// not used. drawn_ has to be emptied because Record unites new rectangles with it.
void TPixelLayer::Clear()
{
    kept_ = false;
    runs_.clear();
    pixels_.clear();
    drawn_.reset();
    under_ = {};
    underPixels_.clear();
}

namespace {

// Valid for 32-bit images only. constScanLine leaves shared image data shared, where scanLine
// would detach it.
const QRgb* Row(const QImage& image, int y, int x) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)) + x; }

} // namespace

// The canvas's own picture is only read, so after a true result the caller still needs Replay to
// see anything. After false, nothing is kept.
bool TPixelLayer::Record(const TCanvas& canvas, const std::function<void(TCanvas&)>& draw, TBase base)
{
    Clear();
    const QImage* target = canvas.Target();
    // Kept pixels are put back as 32-bit words; other pictures are drawn on in place. Drawing
    // over a copy needs the work picture's own format (an opaque one has the same words).
    if (target == nullptr || target->isNull() || target->depth() != 32)
        return false;
    if (base == lbSamePicture && target->format() != QImage::Format_RGB32 &&
        target->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    TWorkPicture work(target->size(), target->devicePixelRatio());
    QImage& picture = work.Picture();
    if (picture.isNull())
        return false;
    if (base == lbSamePicture)
        for (int y = 0; y < picture.height(); ++y)
            std::copy_n(Row(*target, y, 0), picture.width(), reinterpret_cast<QRgb*>(picture.scanLine(y)));

    TCanvas layer(&picture);
    before_.Take(canvas);
    // The callback starts from the caller's settings, clip included, so its pixels already reflect
    // them.
    before_.Give(layer);
    layer.OnDrawn = [this](const TRect& r) { drawn_ = drawn_ ? Union(*drawn_, r) : r; };
    try {
        draw(layer);
    } catch (...) {
        // OnDrawn comes after each operation, so drawn_ may miss what a broken-off one painted; no
        // area is named here.
        work.Clean(std::nullopt);
        Clear();
        throw;
    }
    // Taken even when nothing was drawn: a callback that only moves the pen is replayed through
    // these settings.
    after_.Take(layer);

    // Only the rows and columns the drawing reported can hold its pixels.
    bool opaque = true;
    // Stays empty when nothing was drawn; its bottom is then above its top, and the row loop in
    // KeepChanges does not run.
    QRect device;
    if (drawn_) {
        const int s = ScaleOf(picture);
        // drawn_ is in logical pixels. At scale 2, a 10 x 5 rectangle at (2, 3) becomes 20 x 10
        // device pixels at (4, 6).
        device = QRect(drawn_->Left * s, drawn_->Top * s, drawn_->Width() * s, drawn_->Height() * s)
                     .intersected(picture.rect());
    }
    if (base == lbSamePicture) {
        KeepChanges(*target, picture, device);
        // The copied background filled the whole work picture, not just the drawn area, so device
        // would be too little to name here.
        work.Clean(std::nullopt);
    } else {
        opaque = ForEachDrawnRun(picture, device, [&](int y, int x0, int x1, const QRgb* line) {
            // The run stores the size of pixels_ as its start, so it must be added before its
            // pixels are.
            runs_.push_back({y, x0, x1, pixels_.size()});
            pixels_.insert(pixels_.end(), line + x0, line + x1);
        });
        work.Clean(device);
    }
    // Drops the runs gathered so far, so a partial recording cannot be replayed.
    if (!opaque) {
        Clear();
        return false;
    }
    base_ = base;
    deviceSize_ = picture.size();
    ratio_ = picture.devicePixelRatio();
    kept_ = true;
    return true;
}

// Keeps the pixels of area that the drawing changed, and all the pixels of area as they were.
void TPixelLayer::KeepChanges(const QImage& before, const QImage& after, const QRect& area)
{
    // A pixel painted in the colour it already had is not kept. That holds up only because Fits
    // requires the same background over this whole area.
    under_ = area;
    underPixels_.reserve(size_t(area.width()) * size_t(std::max(area.height(), 0)));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* was = Row(before, y, area.left());
        const QRgb* is = Row(after, y, area.left());
        underPixels_.insert(underPixels_.end(), was, was + area.width());
        for (int x = 0; x < area.width();) {
            if (was[x] == is[x]) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < area.width() && was[x] != is[x])
                ++x;
            // Columns are counted from the area's left edge and x1 is exclusive: with the left
            // edge at 4 and columns 1 and 2 changed, the run goes from 5 to 7.
            runs_.push_back({y, area.left() + x0, area.left() + x, pixels_.size()});
            pixels_.insert(pixels_.end(), is + x0, is + x);
        }
    }
}

bool TPixelLayer::Fits(const TCanvas& canvas) const
{
    const QImage* target = canvas.Target();
    if (!(kept_ && target != nullptr && target->size() == deviceSize_ && target->devicePixelRatio() == ratio_ &&
          target->depth() == 32 && before_.Equals(canvas)))
        return false;
    // Costs a pass over the area, so it comes after the cheap tests. In other modes the runs
    // overwrite whatever is there, and the target's pixels do not matter.
    if (base_ == lbSamePicture) {
        const QRgb* kept = underPixels_.data();
        // Steps through the saved pixels row by row, in the order KeepChanges stored them.
        for (int y = under_.top(); y <= under_.bottom(); ++y, kept += under_.width())
            if (!std::equal(kept, kept + under_.width(), Row(*target, y, under_.left())))
                return false;
    }
    return true;
}

void TPixelLayer::Replay(TCanvas& canvas) const
{
    QImage* target = canvas.Target();
    // The size test keeps the runs inside the picture's memory. The pixel ratio, settings and
    // background are not checked here.
    if (!kept_ || target == nullptr || target->size() != deviceSize_ || target->depth() != 32)
        return;
    if (!runs_.empty()) {
        // bits() detaches a shared image, so it is called once before the loop, and not at all
        // without runs.
        uchar* bits = target->bits();
        const qsizetype bytesPerLine = target->bytesPerLine();
        // Clip and copy mode are not applied again, since their effect is already in the stored
        // pixels. The row offset is in bytes, while x0 is added after the cast and counts pixels.
        for (const TRun& run : runs_)
            std::copy_n(pixels_.data() + run.first, run.x1 - run.x0,
                        reinterpret_cast<QRgb*>(bits + run.y * bytesPerLine) + run.x0);
    }
    after_.Give(canvas);
    // Listeners hear of the whole drawing once, as the union of all reported rectangles, after
    // pixels and settings are in place.
    if (drawn_ && canvas.OnDrawn)
        canvas.OnDrawn(*drawn_);
}

} // namespace qu
