#pragma once
// The tank: the value as the liquid level in a vessel of one of six shapes, with an optional
// lower band in a second colour and a floating value box.
#include "library/controls/QuMeterCommon.h"
#include "platform/graphics/Region.h"
#include <QImage>
#include <array>
#include <memory>
#include <optional>

namespace qu {

// The vessel's shape and colours. Not a library settings object: it reports two kinds of change, one
// for the shape (a full repaint) and one for colours and pen (a redraw of the tank only).
class TTankSettings : public QObject, public TPersistent {
    Q_OBJECT
public:
    enum TTankStyle : int { tsHorizontal, tsVertical, tsEllipse, tsRoundRect, tsCrater, tsRectangle };
    Q_ENUM(TTankStyle)

private:
    Q_PROPERTY(qu::TTankSettings::TTankStyle Style READ Style WRITE SetStyle STORED true)
    Q_PROPERTY(int CraterWidth READ CraterWidth WRITE SetCraterWidth STORED true)
    Q_PROPERTY(qu::TColor BkColor READ BkColor WRITE SetBkColor STORED true)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor STORED true)
    Q_PROPERTY(int PenWidth READ PenWidth WRITE SetPenWidth STORED true)
    Q_PROPERTY(qu::TColor PenColor READ PenColor WRITE SetPenColor STORED true)

public:
    explicit TTankSettings(QObject* parent = nullptr) : QObject(parent) {}

    // The setters do not compare: every call notifies.
    TTankStyle Style() const { return style_; }
    // A value the enumeration does not name is not stored.
    void SetStyle(TTankStyle Value);
    // Width of the funnel's spout; only 1..50 is stored.
    int CraterWidth() const { return craterWidth_; }
    void SetCraterWidth(int Value);
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    // Width of the vessel's outline; only 0..10 is stored.
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int Value);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor Value);

    TNotifyEvent OnChange;  // the shape changed
    TNotifyEvent OnChange2; // a colour or the pen changed

Q_SIGNALS:
    void shapeChanged(QObject* Sender);
    void lookChanged(QObject* Sender);

protected:
    const QObject* PersistentObject() const override { return this; }

private:
    // The signal for the owner, then the user's event.
    void Notify(void (TTankSettings::*Signal)(QObject*), const TNotifyEvent& Event)
    {
        Q_EMIT(this->*Signal)(this);
        if (Event)
            Event(this);
    }

    TTankStyle style_ = tsHorizontal;
    int craterWidth_ = 20;
    TColor bkColor_ = clBtnShadow;
    TColor color_ = clLime;
    int penWidth_ = 2;
    TColor penColor_ = clBlack;
};

using TTankStyle = TTankSettings::TTankStyle;
using enum TTankSettings::TTankStyle;

class TQuTank : public TQuAnalogGControl {
    Q_OBJECT
public:
    enum TTankOption : int { opUseSectorColors, opValue, opUnit };
    Q_ENUM(TTankOption)
    using TTankOptions = TSet<TTankOption>;

private:
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(float PPH READ PPH WRITE SetPPH STORED true)
    Q_PROPERTY(qu::TColor PPHColor READ PPHColor WRITE SetPPHColor STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)
    Q_PROPERTY(qu::TTankSettings* TankSettings READ TankSettings STORED true)
    Q_PROPERTY(qu::TQuTank::TTankOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TColor FontUnitCol READ FontUnitCol WRITE SetFontUnitCol STORED true)
    Q_PROPERTY(int VIndOffsX READ VIndOffsX WRITE SetVIndOffsX STORED true)
    Q_PROPERTY(int VIndOffsY READ VIndOffsY WRITE SetVIndOffsY STORED true)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)

public:
    explicit TQuTank(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuTank)
    ~TQuTank() override;

    void Loaded() override;

    // Share of the liquid column, in percent, drawn in PPHColor from the bottom; only a different
    // value within 0..100 is taken.
    float PPH() const { return pph_; }
    void SetPPH(float Value);
    TColor PPHColor() const { return pphColor_; }
    void SetPPHColor(TColor Value);
    TQuSBevel* BevelValue() const { return bevelValue_.get(); }
    void SetBevelValue(const TQuSBevel* Value) { bevelValue_->Assign(Value); }
    TTankSettings* TankSettings() const { return tankSettings_.get(); }
    TTankOptions Options() const { return options_; }
    void SetOptions(TTankOptions Value);
    TColor FontUnitCol() const { return fontUnitCol_; }
    void SetFontUnitCol(TColor Value);
    // Shift of the value box from the centre, in pixels.
    int VIndOffsX() const { return vIndOffsX_; }
    void SetVIndOffsX(int Value);
    int VIndOffsY() const { return vIndOffsY_; }
    void SetVIndOffsY(int Value);

    Q_INVOKABLE bool IsVisibleStored() const { return !Visible(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }

    // The vessel's shape on the control, built by the last paint.
    const TRegion& ShapeRegion() const { return region_; }
    const TRect& ValueRect() const { return valueRect_; }
    bool NotPainted() const { return notPainted_; }
    // The liquid's top row and the top row of the lower band, as last drawn.
    int LevelY() const { return levelY_; }
    int BandY() const { return bandY_; }

protected:
    void Paint() override;
    void SettingsChanged(TObject* Sender) override;
    // The font is drawn in the tank only: a redraw of it.
    void OwnFontChanged() override;
    void ValueChanged() override;

private:
    // Colours, pen, font, value box or the tank's own properties changed: the tank is drawn
    // again without a new shape.
    void Redraw();
    // The corner ellipse of the rounded shapes.
    TSize CornerOf(TTankStyle Style) const;
    std::array<TPoint, 6> CraterPolygon() const;
    // One picture of the whole tank filled with Fill: outline, value box frame and unit on top.
    void BuildLayer(QImage& Layer, TColor Fill);
    // Builds what is missing of the three pictures at the surface's size; false when a picture
    // could not be made.
    bool EnsureLayers(TColor Liquid, QSize Size);

    std::unique_ptr<TTankSettings> tankSettings_;
    std::unique_ptr<TQuSBevel> bevelValue_;
    float pph_ = 0;
    TColor pphColor_ = clAqua;
    TTankOptions options_ = {opValue, opUnit};
    TColor fontUnitCol_ = clWhite;
    int vIndOffsX_ = 0;
    int vIndOffsY_ = 0;
    TRegion region_;
    bool notPainted_ = true;
    float k_ = 0;
    TRect valueRect_;
    int levelY_ = 0;
    int bandY_ = 0;

    // The value change recomposes from three finished pictures of the tank (empty, liquid,
    // lower band): the rows where the level moved and the number are all that change.
    std::array<QImage, 3> layers_;
    std::optional<TColor> liquidColor_; // the colour of layers_[1], none while it is not built
    bool layersValid_ = false;
    QImage composed_;
    TCanvas composedCanvas_;
    bool composedValid_ = false;
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuTank::TTankOptions)
