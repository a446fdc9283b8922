#include "platform/graphics/ShapedText.h"
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

namespace qu {

namespace {

// Whether a layout draws text exactly as QPainter::drawText does. A layout breaks lines and
// expands tabs where drawText does neither, and it places decoration lines differently on
// scaled pictures.
bool LaysOutAsDrawn(const QFont& font, const QString& text)
{
    if (text.isEmpty() || text.size() > TShapedTexts::LongestKept)
        return false;
    if (font.underline() || font.strikeOut() || font.overline())
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

} // namespace

TShapedText::TShapedText(const QPainter& painter, const QString& text)
    : text_(text), font_(painter.font()), ratio_(painter.device()->devicePixelRatio()),
      dpiX_(painter.device()->logicalDpiX()), dpiY_(painter.device()->logicalDpiY()),
      direction_(painter.layoutDirection()), layout_(text, font_)
{
    // One unbroken line in the painter's direction, as drawText lays it out.
    QTextOption option;
    option.setTextDirection(direction_);
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true); // keeps the shaped glyphs after drawing
    layout_.beginLayout();
    const QTextLine line = layout_.createLine();
    layout_.endLayout();
    ascent_ = line.ascent();
}

bool TShapedText::Fits(const QPainter& painter, const QString& text) const
{
    const QPaintDevice* device = painter.device();
    return text.size() == text_.size() && text == text_ && device->devicePixelRatio() == ratio_ &&
           device->logicalDpiX() == dpiX_ && device->logicalDpiY() == dpiY_ &&
           painter.layoutDirection() == direction_ && painter.font() == font_;
}

void TShapedText::Draw(QPainter& painter, int x, int baseline) const
{
    // The ascent is a multiple of 1/64 pixel, so the baseline lands exactly on the given row.
    layout_.draw(&painter, QPointF(x, baseline - ascent_));
}

QRect TShapedText::Ink(const QFontMetrics& metrics)
{
    if (!ink_)
        ink_ = metrics.boundingRect(text_);
    return *ink_;
}

TShapedText* TShapedTexts::Find(const QPainter& painter, const QString& text)
{
    for (const std::unique_ptr<TShapedText>& shaped : kept_)
        if (shaped != nullptr && shaped->Fits(painter, text))
            return shaped.get();
    if (!LaysOutAsDrawn(painter.font(), text))
        return nullptr;
    std::unique_ptr<TShapedText>& slot = kept_[next_];
    next_ = (next_ + 1) % Kept;
    slot = std::make_unique<TShapedText>(painter, text);
    return slot.get();
}

int TShapedTexts::Count() const
{
    int count = 0;
    for (const std::unique_ptr<TShapedText>& shaped : kept_)
        count += shaped != nullptr ? 1 : 0;
    return count;
}

} // namespace qu
