#pragma once
// Needles of the round meters: the settings of a needle's shape and colours, and the builder of
// the needle outline in one of eight shapes.
#include "library/drawing/_QuProcDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Types.h"
#include <QObject>

namespace qu {

// Shape number and colours of a needle and of the two hub circles drawn over its centre.
class TArrowSettings : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(int Shape READ Shape WRITE SetShape STORED true)
    Q_PROPERTY(qu::TColor ColorPen READ ColorPen WRITE SetColorPen STORED true)
    Q_PROPERTY(qu::TColor ColorBrush READ ColorBrush WRITE SetColorBrush STORED true)
    Q_PROPERTY(qu::TColor ColorCP1Pen READ ColorCP1Pen WRITE SetColorCP1Pen STORED true)
    Q_PROPERTY(qu::TColor ColorCP1Brush READ ColorCP1Brush WRITE SetColorCP1Brush STORED true)
    Q_PROPERTY(qu::TColor ColorCP2Pen READ ColorCP2Pen WRITE SetColorCP2Pen STORED true)
    Q_PROPERTY(qu::TColor ColorCP2Brush READ ColorCP2Brush WRITE SetColorCP2Brush STORED true)

public:
    explicit TArrowSettings(QObject* parent = nullptr) : TQuPersistent(parent) {}

    // Needle shape 0..7; any other number draws shape 0.
    int Shape() const { return shape_; }
    TColor ColorPen() const { return colorPen_; }
    TColor ColorBrush() const { return colorBrush_; }
    // Hub circle 1 is drawn first, hub circle 2 on top of it.
    TColor ColorCP1Pen() const { return colorCP1Pen_; }
    TColor ColorCP1Brush() const { return colorCP1Brush_; }
    TColor ColorCP2Pen() const { return colorCP2Pen_; }
    TColor ColorCP2Brush() const { return colorCP2Brush_; }

    void SetShape(int v) { SetAndNotify(shape_, v); }
    void SetColorPen(TColor v) { SetAndNotify(colorPen_, v); }
    void SetColorBrush(TColor v) { SetAndNotify(colorBrush_, v); }
    void SetColorCP1Pen(TColor v) { SetAndNotify(colorCP1Pen_, v); }
    void SetColorCP1Brush(TColor v) { SetAndNotify(colorCP1Brush_, v); }
    void SetColorCP2Pen(TColor v) { SetAndNotify(colorCP2Pen_, v); }
    void SetColorCP2Brush(TColor v) { SetAndNotify(colorCP2Brush_, v); }

    Q_INVOKABLE bool IsShapeStored() const { return shape_ != 0; }
    Q_INVOKABLE bool IsColorPenStored() const { return colorPen_ != clBlack; }
    Q_INVOKABLE bool IsColorBrushStored() const { return colorBrush_ != clLime; }
    Q_INVOKABLE bool IsColorCP1PenStored() const { return colorCP1Pen_ != clBlack; }
    Q_INVOKABLE bool IsColorCP1BrushStored() const { return colorCP1Brush_ != clBlack; }
    Q_INVOKABLE bool IsColorCP2PenStored() const { return colorCP2Pen_ != clBlack; }
    Q_INVOKABLE bool IsColorCP2BrushStored() const { return colorCP2Brush_ != clBtnFace; }

protected:
    // Copies all seven fields into another TArrowSettings, then calls its Changed once.
    void AssignTo(TPersistent* Dest) const override;

private:
    int shape_ = 0;
    TColor colorPen_ = clBlack;
    TColor colorBrush_ = clLime;
    TColor colorCP1Pen_ = clBlack;
    TColor colorCP1Brush_ = clBlack;
    TColor colorCP2Pen_ = clBlack;
    TColor colorCP2Brush_ = clBtnFace;
};

// The header of a needle's shape record packs four bytes, lowest first: the point count N, the
// flags, the radius of hub circle 1 and the radius of hub circle 2 (0: no circle).
constexpr int ArrowFlagAlarmOutline = 1; // in alarm the outline takes the flash colour too
int ArrowFlags(const TShapeRecord& Shape);
int ArrowHubRadius1(const TShapeRecord& Shape);
int ArrowHubRadius2(const TShapeRecord& Shape);

// The needle of shape ArrowShape for the square needle area Area (its width counts), in
// coordinates relative to the area's top-left corner: centre (h, h) with h = width div 2, tip
// straight up at y = 0. Shapes outside 1..7 give shape 0.
void BuildArrow(int ArrowShape, const TRect& Area, TShapeRecord& Result);

} // namespace qu
