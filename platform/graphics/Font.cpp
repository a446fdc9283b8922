#include "platform/graphics/Font.h"
#include "platform/rtl/Numbers.h"
#include <QFontMetricsF>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace qu {

namespace {

struct FontSubstitute {
    const char* name;
    const char* family;
};

// Classic face names and the installed families that stand in for them. Liberation Sans is
// metric-compatible with Arial; fontconfig alone would pick the much wider DejaVu Sans.
constexpr FontSubstitute FontSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

// a * b / c rounded half away from zero, in integers.
// a * b / c rounded, saturated to the int range.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) + c / 2) / c;
    return static_cast<int>(std::clamp<long long>(p < 0 ? -q : q, -INT_MAX, INT_MAX));
}

// Glyphs larger than this could never show whole on any picture; asking the font engine for
// them costs without bound.
constexpr int MaxPixelSize = 2048;

constexpr int DefaultHeight = -11; // 8 points at 96 pixels per inch

} // namespace

QString SubstituteFontName(const QString& name)
{
    for (const FontSubstitute& s : FontSubstitutes)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    return name;
}

TFont::TFont(QObject* parent)
    : QObject(parent), name_(QStringLiteral("MS Sans Serif")), height_(DefaultHeight), color_(clWindowText)
{
}

void TFont::SetName(const QString& name)
{
    if (name == name_)
        return;
    name_ = name;
    Invalidate();
    Changed();
}

int TFont::Size() const
{
    return -MulDiv(height_, 72, FontPixelsPerInch);
}

void TFont::SetSize(int size)
{
    SetHeight(-MulDiv(size, FontPixelsPerInch, 72));
}

void TFont::SetHeight(int height)
{
    if (height == height_)
        return;
    height_ = height;
    Invalidate();
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == style_)
        return;
    style_ = style;
    Invalidate();
    Changed();
}

void TFont::Assign(const TPersistent* source)
{
    if (const auto* font = dynamic_cast<const TFont*>(source)) {
        if (font == this)
            return;
        // The colour is not part of the Qt font: a font that differs only in it keeps its handle.
        if (font->name_ != name_ || font->height_ != height_ || font->style_ != style_)
            Invalidate();
        name_ = font->name_;
        height_ = font->height_;
        color_ = font->color_;
        style_ = font->style_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TFont::Invalidate()
{
    handleValid_ = false;
    aliasedValid_ = false;
}

void TFont::Changed()
{
    Q_EMIT changed(this);
    if (OnChange)
        OnChange(this);
}

int TFont::PixelSize() const
{
    if (height_ < 0)
        return height_ < -MaxPixelSize ? MaxPixelSize : -height_;
    if (height_ == 0)
        return -DefaultHeight;
    // A cell height: scale by the family's em / (ascent + descent).
    QFont probe(SubstituteFontName(name_));
    probe.setPixelSize(100);
    const QFontMetricsF m(probe);
    const qreal cell = m.ascent() + m.descent();
    if (cell <= 0)
        return height_;
    const long double px = height_ * 100.0L / cell;
    return px < 1 ? 1 : px > MaxPixelSize ? MaxPixelSize : Round(px);
}

const QFont& TFont::Handle() const
{
    if (!handleValid_) {
        QFont f(SubstituteFontName(name_));
        f.setPixelSize(PixelSize());
        f.setBold(style_.Contains(fsBold));
        f.setItalic(style_.Contains(fsItalic));
        f.setUnderline(style_.Contains(fsUnderline));
        f.setStrikeOut(style_.Contains(fsStrikeOut));
        // Whole-pixel advances, as the classic text output measures.
        f.setHintingPreference(QFont::PreferFullHinting);
        f.setKerning(false);
        handle_ = f;
        handleValid_ = true;
    }
    return handle_;
}

const QFont& TFont::AliasedHandle() const
{
    if (!aliasedValid_) {
        aliased_ = Handle();
        aliased_.setStyleStrategy(QFont::NoAntialias);
        aliasedValid_ = true;
    }
    return aliased_;
}

} // namespace qu
