#pragma once
// Graphic controls that a form places for its look: a shape, a bevel line or box, a picture.
#include "platform/components/Controls.h"
#include "platform/graphics/BevelStyle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PenBrush.h"
#include <memory>

namespace qu {

// A rectangle, square, rounded box, ellipse or circle drawn with its own pen and brush (by
// default a white rectangle with a black outline).
class TShape : public TGraphicControl {
    Q_OBJECT
public:
    enum TShapeType : int { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
    Q_ENUM(TShapeType)

private:
    Q_PROPERTY(qu::TShape::TShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(qu::TBrush* Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(qu::TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TShape(TComponent* AOwner = nullptr);
    ~TShape() override;

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType value);
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(const TBrush* value) { brush_->Assign(value); }
    TPen* Pen() const { return pen_.get(); }
    void SetPen(const TPen* value) { pen_->Assign(value); }

protected:
    void Paint() override;

private:
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    TShapeType shape_ = stRectangle;
};

// A sunken or raised 3D line or frame.
class TBevel : public TGraphicControl {
    Q_OBJECT
public:
    enum TBevelShape : int { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
    Q_ENUM(TBevelShape)

private:
    Q_PROPERTY(qu::TBevel::TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(qu::BevelKinds::TBevelStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TBevel(TComponent* AOwner = nullptr);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle value);

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// A picture: drawn at the top left, centred or stretched; with AutoSize the control takes the
// picture's size.
class TImage : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(qu::TBitmap* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent STORED false)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TImage(TComponent* AOwner = nullptr);
    ~TImage() override;

    TBitmap* Picture() const { return picture_.get(); }
    void SetPicture(const TBitmap* value) { picture_->Assign(value); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Center() const { return center_; }
    void SetCenter(bool value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    // Leaves out the picture's transparent colour (its bottom-left pixel); the picture keeps
    // the flag, so forms store it there.
    bool Transparent() const { return picture_->Transparent(); }
    void SetTransparent(bool value);

protected:
    void Paint() override;

private:
    void PictureChanged();
    void AdjustSize();

    std::unique_ptr<TBitmap> picture_;
    bool autoSize_ = false;
    bool center_ = false;
    bool stretch_ = false;
};

} // namespace qu
