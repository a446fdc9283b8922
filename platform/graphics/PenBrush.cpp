/*
 * Setters store a changed pen or brush value, then call Changed, which hands the object to
 * OnChange if one is set; an unchanged value notifies nobody.
 */
#include "platform/graphics/PenBrush.h"
#include "platform/rtl/Enums.h"

namespace qu {

void TPen::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width)
{
    // Clamped before the comparison, so SetWidth(0) on a pen of width 1 changes nothing.
    if (width < 1)
        width = 1;
    if (width == width_)
        return;
    width_ = width;
    Changed();
}

void TPen::SetStyle(TPenStyle style)
{
    CheckedEnum(style);
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TPen::Assign(const TPersistent* source)
{
    if (const auto* pen = dynamic_cast<const TPen*>(source)) {
        // Copying the fields directly gives one notification for all three, even when none
        // differs.
        color_ = pen->color_;
        width_ = pen->width_;
        style_ = pen->style_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TPen::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TBrush::SetColor(TColor color)
{
    // A clear white brush set to white gets past this test, because its style still changes.
    if (color == color_ && style_ != bsClear)
        return;
    color_ = color;
    if (style_ == bsClear)
        style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style)
{
    CheckedEnum(style);
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TBrush::Assign(const TPersistent* source)
{
    if (const auto* brush = dynamic_cast<const TBrush*>(source)) {
        color_ = brush->color_;
        style_ = brush->style_;
        Changed();
        return;
    }
    // A null source also fails the cast and ends here.
    TPersistent::Assign(source);
}

void TBrush::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace qu
