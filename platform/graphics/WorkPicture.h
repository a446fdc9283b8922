#pragma once
// A transparent picture to draw on and read back, for drawing that is recorded rather than shown.
#include <QImage>
#include <optional>

namespace qu {

// Pictures up to KeptPixels device pixels come from one work picture kept per thread: a fresh
// picture of a control's size costs more in page faults than the drawing on it. Larger ones, and
// one asked for while the kept one is in use, are made for the occasion and given back.
class TWorkPicture {
public:
    static constexpr qint64 KeptPixels = 1024 * 1024;
    static bool Keeps(QSize size) { return qint64(size.width()) * size.height() <= KeptPixels; }

    // Transparent, of the size and device pixel ratio asked for (null when it cannot be made).
    TWorkPicture(QSize size, qreal ratio);
    ~TWorkPicture();
    TWorkPicture(const TWorkPicture&) = delete;
    TWorkPicture& operator=(const TWorkPicture&) = delete;

    QImage& Picture() { return *picture_; }
    // Makes the picture transparent again for the next user: area is where it was drawn on
    // (device pixels), or nothing when the whole picture may have been.
    void Clean(const std::optional<QRect>& area);

private:
    bool kept_ = false;
    QImage* picture_ = nullptr;
    QImage own_;
};

// Calls run(y, x0, x1, line) for every run of drawn pixels (alpha above 0) in the rows of area
// of a picture that started transparent, and says whether every drawn pixel is opaque. Untouched
// pixels are 0 (transparent black) and are skipped four at a time.
template <typename Run>
bool ForEachDrawnRun(const QImage& picture, const QRect& area, Run&& run)
{
    bool opaque = true;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = area.left(); x <= area.right();) {
            if (x + 4 <= area.right() + 1 && (line[x] | line[x + 1] | line[x + 2] | line[x + 3]) == 0) {
                x += 4;
                continue;
            }
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int x0 = x;
            for (; x <= area.right() && qAlpha(line[x]) != 0; ++x)
                opaque = opaque && qAlpha(line[x]) == 255;
            run(y, x0, x, line);
        }
    }
    return opaque;
}

} // namespace qu
