#pragma once
// Panel switches: a rocker with a lamp window and a slide toggle with a ribbed knob. Both stand
// upright or lie, and switch when pressed on the half that shows the other position.
#include "platform/rtl/Enums.h"
#include "library/drawing/_GClassDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Types.h"
#include <QObject>
#include <QString>
#include <memory>

namespace qu {

class TCanvas;

// The common base: frame, button colours, orientation and the press halves. A derived switch
// draws itself through DrawSwitch.
class TQuSwitch : public TQuBinGControl {
    Q_OBJECT
public:
    enum TBtnOrientation : int { boHorizontal, boVertical };
    Q_ENUM(TBtnOrientation)

private:
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter STORED true)
    Q_PROPERTY(qu::TColor BtnColorHighlight READ BtnColorHighlight WRITE SetBtnColorHighlight STORED true)
    Q_PROPERTY(qu::TColor BtnColorShadow READ BtnColorShadow WRITE SetBtnColorShadow STORED true)
    Q_PROPERTY(qu::TColor BtnColorFace READ BtnColorFace WRITE SetBtnColorFace STORED true)
    Q_PROPERTY(int BtnBevelWidth READ BtnBevelWidth WRITE SetBtnBevelWidth STORED true)
    Q_PROPERTY(qu::TQuSwitch::TBtnOrientation Orientation READ Orientation WRITE SetOrientation STORED true)
    Q_PROPERTY(bool SwapGraphic READ SwapGraphic WRITE SetSwapGraphic STORED true)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(int StatusInt READ StatusInt WRITE SetStatusInt NOTIFY statusIntChanged STORED true)
    Q_PROPERTY(int StatusBit READ StatusBit WRITE SetStatusBit STORED true)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex STORED true)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked NOTIFY checkedChanged USER true STORED true)
    Q_PROPERTY(qu::TQuBinGControl::TMode Mode READ Mode WRITE SetMode STORED true)

public:
    explicit TQuSwitch(TComponent* AOwner = nullptr);
    ~TQuSwitch() override;

    // The frame around the switch, owned; stored forms fill it in place.
    TQuSBevel* BevelOuter() const { return bevelOuter_.get(); }
    TColor BtnColorHighlight() const { return btnColorHighlight_; }
    void SetBtnColorHighlight(TColor Value);
    TColor BtnColorShadow() const { return btnColorShadow_; }
    void SetBtnColorShadow(TColor Value);
    TColor BtnColorFace() const { return btnColorFace_; }
    void SetBtnColorFace(TColor Value);
    // Width of the 3D edge; negative values are ignored.
    int BtnBevelWidth() const { return btnBevelWidth_; }
    void SetBtnBevelWidth(int Value);
    // Turning the switch swaps its width and height.
    TBtnOrientation Orientation() const { return orientation_; }
    void SetOrientation(TBtnOrientation Value);
    // Shows the opposite position for the same state.
    bool SwapGraphic() const { return swapGraphic_; }
    void SetSwapGraphic(bool Value);

    // The area inside the frame, as the last Paint found it.
    const TRect& SwitchRect() const { return switchRect_; }
    bool Vertical() const { return vertical_; }
    // The drawn position: Checked, or its opposite with SwapGraphic.
    bool Pos() const { return Checked() != swapGraphic_; }

protected:
    // Draws the switch into Rect on Canvas. Base: nothing.
    virtual void DrawSwitch(TCanvas* Canvas, const TRect& Rect, bool Pos, bool Vertical);

    // Repaints the whole control at once.
    void SettingsChanged(TObject* Sender) override;
    // Redraws the switch area (inside the frame) at once.
    void PaintStatus() override;
    void Paint() override;
    // Passes on only a press on the half that the drawn position does not show as pressed.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    bool ShowsStatus() const { return Visible() || IsDesigning(); }
    // Store a changed value and redraw the switch area.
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

private:
    bool PressSwitches(int X, int Y) const;

    std::unique_ptr<TQuSBevel> bevelOuter_;
    TColor btnColorHighlight_ = clBtnHighlight;
    TColor btnColorShadow_ = clBtnShadow;
    TColor btnColorFace_ = clBtnFace;
    int btnBevelWidth_ = 2;
    TBtnOrientation orientation_ = boVertical;
    bool swapGraphic_ = false;
    bool vertical_ = true;
    TRect switchRect_;
};

using TBtnOrientation = TQuSwitch::TBtnOrientation;
using enum TQuSwitch::TBtnOrientation;

// A rocker: a 3D plate split into a flat and a tilted half, with a lamp window.
class TQuRockerSwitch : public TQuSwitch {
    Q_OBJECT
    Q_PROPERTY(int LEDHeight READ LEDHeight WRITE SetLEDHeight STORED true)
    Q_PROPERTY(qu::TColor BtnColorFaceHi READ BtnColorFaceHi WRITE SetBtnColorFaceHi STORED true)
    Q_PROPERTY(qu::TColor BtnColorFaceSh READ BtnColorFaceSh WRITE SetBtnColorFaceSh STORED true)
    Q_PROPERTY(int BtnBevel2Width READ BtnBevel2Width WRITE SetBtnBevel2Width STORED true)
    Q_PROPERTY(qu::TColor LEDColorOn READ LEDColorOn WRITE SetLEDColorOn STORED true)
    Q_PROPERTY(qu::TColor LEDColorOff READ LEDColorOff WRITE SetLEDColorOff STORED true)

public:
    explicit TQuRockerSwitch(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuRockerSwitch)

    // Thickness of the lamp window; 0 draws none, negative values are ignored.
    int LEDHeight() const { return ledHeight_; }
    void SetLEDHeight(int Value);
    // Faces of the tilted half in position 1 and in position 0.
    TColor BtnColorFaceHi() const { return btnColorFaceHi_; }
    void SetBtnColorFaceHi(TColor Value) { SetAndPaintStatus(btnColorFaceHi_, Value); }
    TColor BtnColorFaceSh() const { return btnColorFaceSh_; }
    void SetBtnColorFaceSh(TColor Value) { SetAndPaintStatus(btnColorFaceSh_, Value); }
    // Extra inset of the tilted half's outer edge; negative values are ignored.
    int BtnBevel2Width() const { return btnBevel2Width_; }
    void SetBtnBevel2Width(int Value);
    TColor LEDColorOn() const { return ledColorOn_; }
    void SetLEDColorOn(TColor Value) { SetAndPaintStatus(ledColorOn_, Value); }
    TColor LEDColorOff() const { return ledColorOff_; }
    void SetLEDColorOff(TColor Value) { SetAndPaintStatus(ledColorOff_, Value); }

    // The six corners of the faces' outline, for a plate in Rect.
    struct TCorners {
        TPoint FirstOuterA;  // horizontal: first-top; vertical: first-left (top left)
        TPoint FirstOuterB;  // horizontal: first-bottom; vertical: first-right (top right)
        TPoint MidA;         // horizontal: mid-top; vertical: mid-left
        TPoint MidB;         // horizontal: mid-bottom; vertical: mid-right
        TPoint SecondOuterA; // horizontal: second-top; vertical: second-left (bottom left)
        TPoint SecondOuterB; // horizontal: second-bottom; vertical: second-right (bottom right)
    };
    TCorners Corners(const TRect& Rect, bool Pos, bool Vertical) const;
    // The lamp window (right and bottom exclusive) for those corners.
    TRect LampWindow(const TCorners& C, bool Vertical) const;

protected:
    void DrawSwitch(TCanvas* Canvas, const TRect& Rect, bool Pos, bool Vertical) override;

private:
    int ledHeight_ = 8;
    TColor btnColorFaceHi_ = RGB(221, 221, 221);
    TColor btnColorFaceSh_ = clBtnFace;
    int btnBevel2Width_ = 3;
    TColor ledColorOn_ = clLime;
    TColor ledColorOff_ = clGreen;
};

// A slide toggle: a coloured track, a raised ribbed knob on one half and the state text on the
// other.
class TQuToggleSwitch : public TQuSwitch {
    Q_OBJECT
    Q_PROPERTY(QString TextOff READ TextOff WRITE SetTextOff STORED true)
    Q_PROPERTY(QString TextOn READ TextOn WRITE SetTextOn STORED true)
    Q_PROPERTY(qu::TColor ColorOn READ ColorOn WRITE SetColorOn STORED true)
    Q_PROPERTY(qu::TColor ColorOff READ ColorOff WRITE SetColorOff STORED true)

public:
    explicit TQuToggleSwitch(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuToggleSwitch)

    const QString& TextOff() const { return textOff_; }
    void SetTextOff(const QString& Value);
    const QString& TextOn() const { return textOn_; }
    void SetTextOn(const QString& Value);
    // Track colours when checked and when not.
    TColor ColorOn() const { return colorOn_; }
    void SetColorOn(TColor Value);
    TColor ColorOff() const { return colorOff_; }
    void SetColorOff(TColor Value);

    // The knob's rectangle (before its frame) for a track in Rect.
    static TRect KnobRect(const TRect& Rect, bool Pos, bool Vertical);

protected:
    void DrawSwitch(TCanvas* Canvas, const TRect& Rect, bool Pos, bool Vertical) override;

private:
    template <typename T>
    void SetAndRepaint(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        SettingsChanged(this);
    }

    QString textOff_ = QStringLiteral("0");
    QString textOn_ = QStringLiteral("1");
    TColor colorOn_ = clLime;
    TColor colorOff_ = clRed;
};

} // namespace qu
