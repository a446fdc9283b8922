#pragma once
#include "platform/components/Classes.h"
#include "platform/graphics/Color.h"
#include <QObject>

namespace qu {

// The pen of a canvas: outlines and lines. Width 1 draws exact one-pixel lines; wider pens are
// centred on the outline with round ends.
class TPen : public QObject, public TPersistent {
    Q_OBJECT
public:
    enum TPenStyle : int { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
    Q_ENUM(TPenStyle)

private:
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(TPenStyle Style READ Style WRITE SetStyle)

public:
    explicit TPen(QObject* parent = nullptr) : QObject(parent) {}

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Widths below 1 count as 1.
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);

    TNotifyEvent OnChange;
    void Assign(const TPersistent* source) override;

protected:
    virtual void Changed();
    const QObject* PersistentObject() const override { return this; }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

// The brush of a canvas: fills. A clear brush fills nothing (and text has no background).
class TBrush : public QObject, public TPersistent {
    Q_OBJECT
public:
    enum TBrushStyle : int { bsSolid, bsClear };
    Q_ENUM(TBrushStyle)

private:
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TBrushStyle Style READ Style WRITE SetStyle)

public:
    explicit TBrush(QObject* parent = nullptr) : QObject(parent) {}

    TColor Color() const { return color_; }
    // Setting a colour makes a clear brush solid again, as the classic canvas does.
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    TNotifyEvent OnChange;
    void Assign(const TPersistent* source) override;

protected:
    virtual void Changed();
    const QObject* PersistentObject() const override { return this; }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

using TPenStyle = TPen::TPenStyle;
inline constexpr TPenStyle psSolid = TPen::psSolid;
inline constexpr TPenStyle psDash = TPen::psDash;
inline constexpr TPenStyle psDot = TPen::psDot;
inline constexpr TPenStyle psDashDot = TPen::psDashDot;
inline constexpr TPenStyle psDashDotDot = TPen::psDashDotDot;
inline constexpr TPenStyle psClear = TPen::psClear;
inline constexpr TPenStyle psInsideFrame = TPen::psInsideFrame;

using TBrushStyle = TBrush::TBrushStyle;
inline constexpr TBrushStyle bsSolid = TBrush::bsSolid;
inline constexpr TBrushStyle bsClear = TBrush::bsClear;

} // namespace qu
