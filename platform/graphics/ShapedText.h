#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <array>
#include <memory>
#include <optional>

class QFontMetrics;
class QPainter;

namespace qu {

// A text laid out (itemized, shaped, ordered for both directions) in one font for one picture,
// drawn again as often as needed without that work.
class TShapedText {
public:
    TShapedText(const QPainter& painter, const QString& text);
    TShapedText(const TShapedText&) = delete;
    TShapedText& operator=(const TShapedText&) = delete;

    // Whether it was laid out for text drawn with painter's font and picture.
    bool Fits(const QPainter& painter, const QString& text) const;
    // Draws it as painter.drawText(x, baseline, text) does, in the painter's pen.
    void Draw(QPainter& painter, int x, int baseline) const;
    // metrics.boundingRect(text), measured the first time: metrics of the font it is drawn in
    // (antialiased or not).
    QRect Ink(const QFontMetrics& metrics);

private:
    QString text_;
    QFont font_; // as the painter resolved it for the picture
    qreal ratio_;
    int dpiX_, dpiY_;
    Qt::LayoutDirection direction_;
    QTextLayout layout_;
    qreal ascent_ = 0; // from the top of the line to its baseline
    std::optional<QRect> ink_;
};

// The texts a canvas laid out last: a paint shows the same scale labels, names and units as the
// paint before, so they are shaped once instead of on every paint. Holds at most Kept texts of at
// most LongestKept characters, replacing the oldest.
class TShapedTexts {
public:
    static constexpr int Kept = 32;
    static constexpr qsizetype LongestKept = 256;

    // The layout of text for the painter's font and picture, kept or made now; nullptr for a text
    // that its layout would not draw exactly as QPainter::drawText does (decorated fonts, line
    // breaks and control characters) or that is longer than LongestKept.
    TShapedText* Find(const QPainter& painter, const QString& text);
    // How many texts are kept.
    int Count() const;

private:
    std::array<std::unique_ptr<TShapedText>, Kept> kept_;
    int next_ = 0;
};

} // namespace qu
