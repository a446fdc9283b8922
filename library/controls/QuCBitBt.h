#pragma once
// The colour bit button: a push button with a coloured or gradient face, an optional glyph strip
// and a caption, each of which can show the checked state and blink while flashing.
#include "platform/rtl/Enums.h"
#include "library/drawing/_GClassDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/rtl/Sets.h"
#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

namespace qu {

class TQuColBitBtn : public TQuBinGControl {
    Q_OBJECT
public:
    // Placement of the glyph-and-caption block.
    enum TPosH : int { phLeft, phRight, phCenter };
    Q_ENUM(TPosH)
    enum TPosV : int { pvTop, pvBottom, pvCenter };
    Q_ENUM(TPosV)
    // The side of the caption the glyph sits on.
    enum TPos : int { pLeft, pRight, pTop, pBottom };
    Q_ENUM(TPos)
    // Parts that blink while checked and flashing.
    enum TFlashOption : int { foGlyph, foText, foTextCol, foBtnCol };
    Q_ENUM(TFlashOption)
    using TFlashOptions = TSet<TFlashOption>;
    // Parts that show the checked state.
    enum TCheckedOption : int { coGlyph, coText, coTextCol, coBtnCol, coBevel };
    Q_ENUM(TCheckedOption)
    using TCheckedOptions = TSet<TCheckedOption>;

private:
    Q_PROPERTY(qu::TQuColBitBtn::TPosH PosHorizontal READ PosHorizontal WRITE SetPosHorizontal STORED true)
    Q_PROPERTY(qu::TQuColBitBtn::TPosV PosVertical READ PosVertical WRITE SetPosVertical STORED true)
    Q_PROPERTY(qu::TQuColBitBtn::TPos PosGlyph READ PosGlyph WRITE SetPosGlyph STORED true)
    Q_PROPERTY(qu::TQuGradSettings* GradBtnFace READ GradBtnFace STORED true)
    Q_PROPERTY(qu::TQuBtnBevel* ButtonBevel READ ButtonBevel STORED true)
    Q_PROPERTY(qu::TQuColBitBtn::TFlashOptions FlashOptions READ FlashOptions WRITE SetFlashOptions STORED true)
    Q_PROPERTY(qu::TQuColBitBtn::TCheckedOptions CheckedOptions READ CheckedOptions WRITE SetCheckedOptions STORED true)
    Q_PROPERTY(qu::TColor ColorOff READ ColorOff WRITE SetColorOff STORED true)
    Q_PROPERTY(qu::TColor ColorDisabled READ ColorDisabled WRITE SetColorDisabled STORED true)
    Q_PROPERTY(qu::TColor ColorOn READ ColorOn WRITE SetColorOn STORED true)
    Q_PROPERTY(int OffsetX READ OffsetX WRITE SetOffsetX STORED true)
    Q_PROPERTY(int OffsetY READ OffsetY WRITE SetOffsetY STORED true)
    Q_PROPERTY(int OffsetDown READ OffsetDown WRITE SetOffsetDown STORED true)
    Q_PROPERTY(qu::TBitmap* Glyph READ Glyph WRITE SetGlyph STORED true)
    Q_PROPERTY(int NumGlyph READ NumGlyph WRITE SetNumGlyph STORED true)
    Q_PROPERTY(bool Beveled READ Beveled WRITE SetBeveled STORED true)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent STORED true)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat STORED true)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing STORED true)
    Q_PROPERTY(QString TextOff READ TextOff WRITE SetTextOff STORED true)
    Q_PROPERTY(QString TextOn READ TextOn WRITE SetTextOn STORED true)
    Q_PROPERTY(qu::TColor TextColOn READ TextColOn WRITE SetTextColOn STORED true)
    Q_PROPERTY(qu::TColor TextColOff READ TextColOff WRITE SetTextColOff STORED true)
    Q_PROPERTY(qu::TColor TextColDisabled READ TextColDisabled WRITE SetTextColDisabled STORED true)
    Q_PROPERTY(bool Text3D READ Text3D WRITE SetText3D STORED true)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled STORED true)
    Q_PROPERTY(qu::QuFlashT::TFlashFreq Frequency READ Frequency WRITE SetFrequency STORED true)
    Q_PROPERTY(bool Flashing READ Flashing WRITE SetFlashing STORED true)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex STORED true)
    Q_PROPERTY(int StatusBit READ StatusBit WRITE SetStatusBit STORED true)
    Q_PROPERTY(int StatusInt READ StatusInt WRITE SetStatusInt NOTIFY statusIntChanged STORED true)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY checkedChanged USER true STORED true)
    Q_PROPERTY(qu::TQuBinGControl::TMode Mode READ Mode WRITE SetMode STORED true)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)

public:
    static constexpr TFlashOptions DefaultFlashOptions() { return {foGlyph, foText, foTextCol, foBtnCol}; }
    static constexpr TCheckedOptions AllCheckedOptions() { return {coGlyph, coText, coTextCol, coBtnCol, coBevel}; }

    explicit TQuColBitBtn(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuColBitBtn)
    ~TQuColBitBtn() override;

    TPosH PosHorizontal() const { return posHorizontal_; }
    void SetPosHorizontal(TPosH Value) { SetAndPaintStatus(posHorizontal_, Value); }
    TPosV PosVertical() const { return posVertical_; }
    void SetPosVertical(TPosV Value) { SetAndPaintStatus(posVertical_, Value); }
    TPos PosGlyph() const { return posGlyph_; }
    void SetPosGlyph(TPos Value) { SetAndPaintStatus(posGlyph_, Value); }
    // Owned sub-objects; stored forms fill them in place.
    TQuGradSettings* GradBtnFace() const { return gradBtnFace_.get(); }
    TQuBtnBevel* ButtonBevel() const { return buttonBevel_.get(); }
    // Takes effect at the next drawing.
    TFlashOptions FlashOptions() const { return flashOptions_; }
    void SetFlashOptions(TFlashOptions Value) { flashOptions_ = Value; }
    // Always redraws.
    TCheckedOptions CheckedOptions() const { return checkedOptions_; }
    void SetCheckedOptions(TCheckedOptions Value);
    TColor ColorOff() const { return colorOff_; }
    void SetColorOff(TColor Value) { SetAndPaintStatus(colorOff_, Value); }
    TColor ColorDisabled() const { return colorDisabled_; }
    void SetColorDisabled(TColor Value) { SetAndPaintStatus(colorDisabled_, Value); }
    TColor ColorOn() const { return colorOn_; }
    void SetColorOn(TColor Value) { SetAndPaintStatus(colorOn_, Value); }
    int OffsetX() const { return offsetX_; }
    void SetOffsetX(int Value) { SetAndPaintStatus(offsetX_, Value); }
    int OffsetY() const { return offsetY_; }
    void SetOffsetY(int Value) { SetAndPaintStatus(offsetY_, Value); }
    // Extra shift of glyph and caption while pressed (or checked with coBevel).
    int OffsetDown() const { return offsetDown_; }
    void SetOffsetDown(int Value) { SetAndPaintStatus(offsetDown_, Value); }
    // A strip of NumGlyph equal images: normal, disabled, checked. Setting it copies the picture;
    // its bottom-left pixel gives the transparent colour.
    TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(const TBitmap* Value);
    // Values below 1 are ignored.
    int NumGlyph() const { return numGlyph_; }
    void SetNumGlyph(int Value);
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool Value) { SetAndPaintStatus(beveled_, Value); }
    // No face fill: the parent shows through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);
    // The frame shows only while the mouse is over the button.
    bool Flat() const { return flat_; }
    void SetFlat(bool Value) { SetAndPaintStatus(flat_, Value); }
    int Spacing() const { return spacing_; }
    void SetSpacing(int Value) { SetAndPaintStatus(spacing_, Value); }
    const QString& TextOff() const { return textOff_; }
    void SetTextOff(const QString& Value) { SetAndPaintStatus(textOff_, Value); }
    const QString& TextOn() const { return textOn_; }
    void SetTextOn(const QString& Value) { SetAndPaintStatus(textOn_, Value); }
    TColor TextColOn() const { return textColOn_; }
    void SetTextColOn(TColor Value) { SetAndPaintStatus(textColOn_, Value); }
    TColor TextColOff() const { return textColOff_; }
    void SetTextColOff(TColor Value) { SetAndPaintStatus(textColOff_, Value); }
    TColor TextColDisabled() const { return textColDisabled_; }
    void SetTextColDisabled(TColor Value) { SetAndPaintStatus(textColDisabled_, Value); }
    // Engraved caption.
    bool Text3D() const { return text3D_; }
    void SetText3D(bool Value) { SetAndPaintStatus(text3D_, Value); }
    // The button's own flag: a disabled button keeps its window and redraws in its disabled look.
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool Value) override;

    // The mouse is over a flat button.
    bool MouseInside() const { return mouseInside_; }
    // The phase of the last flash tick.
    bool FlashState() const { return flashState_; }
    // What lies behind the button plus the gradient face, as the last Paint made it.
    const QImage& Background() const { return background_; }

    // The caption shown: the text of the look, or the other one when that is empty.
    QString CaptionText(bool TextOn) const;
    // The image of the glyph strip shown: 0 normal, 1 disabled, 2 checked (as far as the strip
    // has them).
    int GlyphIndex(bool GlyphOn) const;

protected:
    // Deferred full repaint.
    void SettingsChanged(TObject* Sender) override;
    // Decides the looks of glyph, caption, caption colour and face, and draws the button.
    void PaintStatus() override;
    void FlashPhase(bool LightOn) override;
    void Paint() override;
    void DrawButton(bool GlyphOn, bool TextOn, bool TextColOn, bool BtnColOn);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void VisibleChanging() override;

private:
    template <typename T>
    void SetAndPaintStatus(T& field, const T& value)
    {
        if constexpr (std::is_enum_v<T>)
            CheckedEnum(value);
        if (field == value)
            return;
        field = value;
        PaintStatus();
    }
    bool ShowsStatus() const { return Visible() || IsDesigning(); }

    TPosH posHorizontal_ = phCenter;
    TPosV posVertical_ = pvCenter;
    TPos posGlyph_ = pLeft;
    std::unique_ptr<TQuGradSettings> gradBtnFace_;
    std::unique_ptr<TQuBtnBevel> buttonBevel_;
    TFlashOptions flashOptions_ = DefaultFlashOptions();
    TCheckedOptions checkedOptions_ = AllCheckedOptions();
    TColor colorOff_ = clBtnFace;
    TColor colorDisabled_ = RGB(160, 160, 160);
    TColor colorOn_ = clBtnFace;
    int offsetX_ = 0;
    int offsetY_ = 0;
    int offsetDown_ = 1;
    std::unique_ptr<TBitmap> glyph_;
    int numGlyph_ = 1;
    bool beveled_ = true;
    bool transparent_ = false;
    bool flat_ = false;
    int spacing_ = 4;
    QString textOff_;
    QString textOn_;
    TColor textColOn_ = clLime;
    TColor textColOff_ = clBlack;
    TColor textColDisabled_ = clBtnShadow;
    bool text3D_ = true;
    bool enabled_ = true;
    bool mouseInside_ = false;
    bool flashState_ = false;
    QImage background_;
    TCanvas backgroundCanvas_;
    QImage work_;
    TCanvas workCanvas_;
};

using TPosH = TQuColBitBtn::TPosH;
using TPosV = TQuColBitBtn::TPosV;
using TPos = TQuColBitBtn::TPos;
using TFlashOption = TQuColBitBtn::TFlashOption;
using TFlashOptions = TQuColBitBtn::TFlashOptions;
using TCheckedOption = TQuColBitBtn::TCheckedOption;
using TCheckedOptions = TQuColBitBtn::TCheckedOptions;
using enum TQuColBitBtn::TPosH;
using enum TQuColBitBtn::TPosV;
using enum TQuColBitBtn::TPos;
using enum TQuColBitBtn::TFlashOption;
using enum TQuColBitBtn::TCheckedOption;

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuColBitBtn::TFlashOptions)
Q_DECLARE_METATYPE(qu::TQuColBitBtn::TCheckedOptions)
