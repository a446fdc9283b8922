#pragma once
// What a piece of drawing left on a canvas, kept so that it can be put back without drawing it
// again: for parts of a picture that stay the same while what lies around them changes.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include <QImage>
#include <functional>
#include <optional>
#include <vector>

namespace qu {

// A layer keeps the pixels one drawing wrote and the canvas state it left. Putting them back is
// exact only for drawing whose pixels do not depend on what lies under them; Record checks what
// it can (every kept pixel opaque: blended edges or text are refused) and the owner decides
// when its own inputs are unchanged.
class TPixelLayer {
public:
    TPixelLayer();
    ~TPixelLayer();
    TPixelLayer(const TPixelLayer&) = delete;
    TPixelLayer& operator=(const TPixelLayer&) = delete;

    // What kept pixels may be put back over. lbAnyPicture: drawing that writes only opaque pixels
    // is recorded on a transparent picture and fits over any pixels. lbSamePicture: drawing that
    // blends with what lies under it (smooth edges) is recorded over a copy of the canvas's
    // picture and fits only while the pixels under the area it drew on are unchanged.
    enum TBase { lbAnyPicture, lbSamePicture };

    // Runs draw on a work picture of the canvas's size and scale, starting from the canvas's
    // state (pen, brush, font, clip, pen position, modes), and keeps what it wrote and the state
    // it ended in. Nothing is drawn on the canvas itself. False (and nothing kept) when a pixel
    // drawn for lbAnyPicture is not opaque, or the canvas's picture is not of 32-bit words.
    bool Record(const TCanvas& canvas, const std::function<void(TCanvas&)>& draw, TBase base = lbAnyPicture);
    // Whether the kept drawing started from this canvas's present state and fits its picture.
    bool Fits(const TCanvas& canvas) const;
    // Writes the kept pixels onto the canvas and leaves it in the state the drawing left;
    // reports the drawn area to the canvas's OnDrawn. Call only when Fits(canvas).
    void Replay(TCanvas& canvas) const;
    void Clear();
    bool Kept() const { return kept_; }

private:
    // What a canvas's drawing depends on besides its pixels, and what it leaves behind.
    struct TState {
        TColor penColor = clBlack;
        int penWidth = 1;
        TPenStyle penStyle = psSolid;
        TColor brushColor = clWhite;
        TBrushStyle brushStyle = bsSolid;
        TFont font;
        TPoint penPos;
        std::optional<TRegion> clip;
        TCopyMode copyMode = cmSrcCopy;
        TPolyFillMode polyFillMode = pfAlternate;
        bool textAntialias = true;

        void Take(const TCanvas& canvas);
        void Give(TCanvas& canvas) const;
        bool Equals(const TCanvas& canvas) const;
    };
    // A row of kept device pixels: x0..x1-1 of row y, colours from pixels_[first].
    struct TRun {
        int y, x0, x1;
        size_t first;
    };

    void KeepChanges(const QImage& before, const QImage& after, const QRect& area);

    bool kept_ = false;
    TBase base_ = lbAnyPicture;
    QRect under_;                  // lbSamePicture: the device area drawn on,
    std::vector<QRgb> underPixels_; // and its pixels before the drawing, row by row
    QSize deviceSize_;
    qreal ratio_ = 1;
    TState before_, after_;
    std::vector<TRun> runs_;
    std::vector<QRgb> pixels_;
    std::optional<TRect> drawn_; // logical, as the canvas reports it
};

} // namespace qu
