/*
 * Draws three kinds of graphic control: geometric shapes, 3D bevels and bitmaps. Setters store a
 * value and call Invalidate, and Paint later works everything out afresh from the stored values
 * and the current size. The pen, brush and picture are owned objects that callers may change
 * directly, so their OnChange handlers, set in the constructors, lead to the same repaint. A
 * picture change may also resize its control first.
 */
#include "platform/forms/ExtControls.h"

#include "platform/graphics/Canvas.h"
#include "platform/rtl/Enums.h"
#include <algorithm>

namespace qu {

// --- TShape ----------------------------------------------------------------------------------

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>())
{
    pen_->OnChange = [this](TObject*) { Invalidate(); };
    brush_->OnChange = [this](TObject*) { Invalidate(); };
    SetBounds(0, 0, 65, 65);
}

TShape::~TShape()
{
    // Runs while the pen and brush still exist, since members are destroyed only after this body.
    Destroying();
}

void TShape::SetShape(TShapeType value)
{
    CheckedEnum(value);
    if (shape_ == value)
        return;
    shape_ = value;
    Invalidate();
}

void TShape::Paint()
{
    TCanvas* c = Canvas();
    // The canvas gets copies of the settings, so drawing leaves the shape's own pen and brush
    // alone.
    c->Pen()->Assign(pen_.get());
    c->Brush()->Assign(brush_.get());
    // The outline lies inside the control, whatever the pen width.
    const int penWidth = std::clamp(pen_->Width(), 0, std::max(Width(), Height()));
    // Half the pen falls on either side of the path, so the path moves in by half its width. In a
    // 65 by 65 control a pen of 4 gives x = 2 and w = 62, a box from 2 to 64.
    const int x = penWidth / 2;
    const int y = x;
    int w = Width() - penWidth + 1;
    int h = Height() - penWidth + 1;
    // A zero-width pen would otherwise get a box one pixel too large: 65 + 1 = 66, brought back to
    // 65, the same box as for a pen of 1.
    if (penWidth == 0) {
        --w;
        --h;
    }
    // A pen thicker than the shorter side leaves no room. At 65 by 40 a pen of 100 is clamped to
    // 65, h becomes -24 and nothing is drawn.
    if (w < 0 || h < 0)
        return;
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        // The largest square that fits, centred. With w = 100 and h = 60 the side is 60 and sx
        // moves 20 to the right; rounded corners then measure 15.
        const int side = std::min(w, h);
        const int sx = x + (w - side) / 2;
        const int sy = y + (h - side) / 2;
        if (shape_ == stSquare)
            c->Rectangle(sx, sy, sx + side, sy + side);
        else if (shape_ == stRoundSquare)
            c->RoundRect(sx, sy, sx + side, sy + side, side / 4, side / 4);
        else
            c->Ellipse(sx, sy, sx + side, sy + side);
        return;
    }
    if (shape_ == stRectangle)
        c->Rectangle(x, y, x + w, y + h);
    else if (shape_ == stRoundRect)
        c->RoundRect(x, y, x + w, y + h, std::min(w, h) / 4, std::min(w, h) / 4);
    else
        c->Ellipse(x, y, x + w, y + h);
}

// --- TBevel ----------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value)
{
    CheckedEnum(value);
    if (shape_ == value)
        return;
    shape_ = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value)
{
    CheckedEnum(value);
    if (style_ == value)
        return;
    style_ = value;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas* c = Canvas();
    // Lowered: shadow above and left, highlight below and right; raised the other way round.
    const TColor first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = Width();
    const int h = Height();
    // Sets the pen each time, because the two lines of an edge differ in colour.
    auto line = [c](TColor color, int x1, int y1, int x2, int y2) {
        c->Pen()->SetColor(color);
        c->Pen()->SetWidth(1);
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    switch (shape_) {
    case bsBox: {
        TRect r = Rect(0, 0, w, h);
        c->Frame3D(r, first, second, 1);
        break;
    }
    // Two frames of one colour each, shifted by a pixel, look like a groove or a ridge. The inner
    // one is drawn second and wins where they cross.
    case bsFrame: {
        TRect outer = Rect(0, 0, w - 1, h - 1);
        c->Frame3D(outer, first, first, 1);
        TRect inner = Rect(1, 1, w, h);
        c->Frame3D(inner, second, second, 1);
        break;
    }
    case bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    // Both lines stay inside the control: at a height of 50 they take rows 48 and 49.
    case bsBottomLine:
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    // Takes up room on the form but draws nothing.
    case bsSpacer:
        break;
    }
}

// --- TImage ----------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), picture_(std::make_unique<TBitmap>())
{
    picture_->OnChange = [this](TObject*) { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage()
{
    Destroying();
}

void TImage::SetAutoSize(bool value)
{
    if (autoSize_ == value)
        return;
    autoSize_ = value;
    // Turning the option off leaves the control at its present size.
    AdjustSize();
}

void TImage::SetCenter(bool value)
{
    if (center_ == value)
        return;
    center_ = value;
    Invalidate();
}

void TImage::SetStretch(bool value)
{
    if (stretch_ == value)
        return;
    stretch_ = value;
    Invalidate();
}

void TImage::SetTransparent(bool value)
{
    // The flag lives in the bitmap, so nothing is stored or compared here.
    picture_->SetTransparent(value);
}

void TImage::PictureChanged()
{
    // The size is settled first; the repaint is still needed when the new picture has the old
    // one's size.
    AdjustSize();
    Invalidate();
}

void TImage::AdjustSize()
{
    // An empty picture keeps the current bounds, so the control does not shrink to nothing.
    if (autoSize_ && !picture_->Empty())
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::Paint()
{
    if (picture_->Empty())
        return;
    TCanvas* c = Canvas();
    // Stretching takes precedence over centring and ignores the picture's proportions. Centring a
    // picture larger than the control gives a negative offset: 205 wide in 105 starts at -50, so
    // the middle shows.
    if (stretch_)
        c->StretchDraw(Rect(0, 0, Width(), Height()), picture_.get());
    else if (center_)
        c->Draw((Width() - picture_->Width()) / 2, (Height() - picture_->Height()) / 2, picture_.get());
    else
        c->Draw(0, 0, picture_.get());
}

} // namespace qu
