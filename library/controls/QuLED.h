#pragma once
// The LED: a small lamp (round, rectangular or an arrow) in an on or an off colour, with the
// control's caption beside, above or below it, and the whole binary status model.
#include "library/framework/_GClass.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Types.h"
#include <QObject>
#include <memory>

namespace qu {

class TCanvas;

// The look of the lamp. LEDRect is where the owning LED's last Paint put it.
class TLED : public TQuPersistent {
    Q_OBJECT
public:
    enum TLEDShape : int { sRound, sArrowLeft, sArrowRight, sArrowUp, sArrowDown, sRectangle };
    Q_ENUM(TLEDShape)

private:
    Q_PROPERTY(TLEDShape Shape READ Shape WRITE SetShape STORED true)
    Q_PROPERTY(qu::TColor ColorOn READ ColorOn WRITE SetColorOn STORED true)
    Q_PROPERTY(qu::TColor ColorOff READ ColorOff WRITE SetColorOff STORED true)
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED true)
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED true)

public:
    static constexpr int MinSize = 4;
    static constexpr int MaxSize = 30;

    explicit TLED(QObject* parent = nullptr) : TQuPersistent(parent) {}

    TLEDShape Shape() const { return shape_; }
    void SetShape(TLEDShape v) { SetAndNotify(shape_, v); }
    TColor ColorOn() const { return colorOn_; }
    void SetColorOn(TColor v) { SetAndNotify(colorOn_, v); }
    TColor ColorOff() const { return colorOff_; }
    void SetColorOff(TColor v) { SetAndNotify(colorOff_, v); }
    // Lamp size in pixels; values outside 4..30 are ignored.
    int Width() const { return width_; }
    void SetWidth(int v);
    int Height() const { return height_; }
    void SetHeight(int v);

    Q_INVOKABLE bool IsShapeStored() const { return shape_ != sRound; }
    Q_INVOKABLE bool IsColorOnStored() const { return colorOn_ != clLime; }
    Q_INVOKABLE bool IsColorOffStored() const { return colorOff_ != clBtnFace; }
    Q_INVOKABLE bool IsWidthStored() const { return width_ != 13; }
    Q_INVOKABLE bool IsHeightStored() const { return height_ != 13; }

    // The whole lamp on LEDRect: outline in the button shadow colour, filled with ColorOn when
    // LightOn, else ColorOff; Dimmed fades the fill for a disabled LED.
    void Draw(TCanvas* Canvas, bool LightOn, bool Dimmed = false) const;

    // Laid out by the owner's Paint; before the first Paint the lamp sits at the top-left corner.
    TRect LEDRect{0, 0, 13, 13};

private:
    TLEDShape shape_ = sRound;
    TColor colorOn_ = clLime;
    TColor colorOff_ = clBtnFace;
    int width_ = 13;
    int height_ = 13;
};

using TLEDShape = TLED::TLEDShape;
using enum TLED::TLEDShape;

// Paints a lamp of the given shape into Rect: outline in PenColor, fill in FillColor; the round
// lamp gets a highlight arc on its upper-left quarter.
void DrawLEDShape(TCanvas* Canvas, const TRect& Rect, TLEDShape Shape, TColor PenColor, TColor FillColor);

class TQuLED : public TQuBinGControl {
    Q_OBJECT
public:
    // The side of the control the lamp sits on.
    enum TLEDPos : int { lpLeft, lpRight, lpTop, lpBottom };
    Q_ENUM(TLEDPos)

private:
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(qu::TLED* LED READ LED)
    Q_PROPERTY(TLEDPos LED_Position READ LED_Position WRITE SetLED_Position STORED true)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing STORED true)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY checkedChanged USER true STORED true)
    Q_PROPERTY(bool Flashing READ Flashing WRITE SetFlashing STORED true)
    Q_PROPERTY(qu::QuFlashT::TFlashFreq Frequency READ Frequency WRITE SetFrequency STORED true)
    Q_PROPERTY(int StatusInt READ StatusInt WRITE SetStatusInt NOTIFY statusIntChanged STORED true)
    Q_PROPERTY(int StatusBit READ StatusBit WRITE SetStatusBit STORED true)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex STORED true)
    Q_PROPERTY(qu::TQuBinGControl::TMode Mode READ Mode WRITE SetMode STORED true)

public:
    explicit TQuLED(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuLED)
    ~TQuLED() override;

    // The lamp settings, owned; stored forms fill them in place.
    TLED* LED() const { return led_.get(); }
    TLEDPos LED_Position() const { return ledPosition_; }
    void SetLED_Position(TLEDPos Value);
    // Gap in pixels between lamp and caption.
    int Spacing() const { return spacing_; }
    void SetSpacing(int Value);

    // A caption that still shows the old name follows a new name (not while loading).
    void SetName(const QString& name) override;

protected:
    // Repaints the whole control at once.
    void SettingsChanged(TObject* Sender) override;
    void PaintStatus() override;
    void FlashPhase(bool LightOn) override;
    void Paint() override;

private:
    bool ShowsStatus() const { return Visible() || IsDesigning(); }

    std::unique_ptr<TLED> led_;
    TLEDPos ledPosition_ = lpLeft;
    int spacing_ = 0;
};

using TLEDPos = TQuLED::TLEDPos;
using enum TQuLED::TLEDPos;

} // namespace qu
