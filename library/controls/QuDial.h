#pragma once
// The dial: a round knob with a finger recess, turned by dragging the mouse around its centre over
// 270 degrees, with a round scale around it, the value box above and the signal names below. Its
// round knob (face picture, recess and rotary drag) is shared with the gear dial.
#include "library/controls/QuInputCommon.h"

namespace qu {

// A round knob face with a recess that turns with the value. Paint draws the body and keeps the
// face; a value change puts the recess onto the kept face and copies the changed part once. The
// drag follows the change of the mouse's direction around the centre, not its direction itself.
class TQuRoundKnob : public TQuAnalogCControl {
    Q_OBJECT
public:
    explicit TQuRoundKnob(TComponent* AOwner = nullptr);

    // --- Layout of the last paint ---------------------------------------------------------------
    // The knob's face inside its round bevel (control coordinates).
    const TRect& FaceRect() const { return face_; }
    // The face picture is kept (the face is wider than 10 pixels).
    bool FaceValid() const { return faceValid_; }
    // The face's centre and the recess position of the lowest value (face coordinates).
    TPoint Centre() const { return centre_; }
    TPoint ZeroPoint() const { return zeroPoint_; }
    int RecessRadius() const { return recessRadius_; }
    // The recess centre as last drawn (control coordinates).
    TPoint RecessCentre() const { return TPoint(face_.Left + recess_.X, face_.Top + recess_.Y); }
    // Degrees turned from the lowest value, and the bearing the running drag last saw.
    float CurrentAngle() const { return currentAngle_; }
    float LastBearing() const { return lastBearing_; }

protected:
    // Degrees of turn from the lowest to the highest value.
    virtual float Travel() const = 0;

    // Draws the round body into Dial (the active area, round), keeps the face and places the
    // recess's zero at Start degrees clockwise from 12 o'clock.
    void PaintKnob(TCanvas* Canvas, TQuSBevel* Bevel, TRect Dial, float Start);
    // No room for the knob: no face is kept and no press grabs it.
    void ClearKnob();
    // The angle of the value, then the recess at it, when the face is kept and the control shows.
    // Returns whether the recess was drawn.
    bool DrawRecessAtValue();

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos) override;

private:
    // The bearing of the centre seen from the mouse at (X, Y) (control coordinates).
    float BearingFrom(int X, int Y) const;

    TRect face_;
    TMovingPicture facePicture_;
    bool faceValid_ = false;
    TPoint centre_;
    TPoint zeroPoint_;
    int recessRadius_ = 2;
    TPoint recess_;
    float currentAngle_ = 0;
    float lastBearing_ = 0;
};

class TQuDial : public TQuRoundKnob {
    Q_OBJECT
public:
    enum TDialOption : int { opBevelOuter, opUnit, opValue, opName1, opName2, opScale, opScaleText };
    Q_ENUM(TDialOption)
    using TDialOptions = TSet<TDialOption>;

private:
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelDial READ BevelDial WRITE SetBevelDial STORED true)
    Q_PROPERTY(qu::TFont* FontValue READ FontValue WRITE SetFontValue STORED true)
    Q_PROPERTY(qu::TQuDial::TDialOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TScaleSettings* ScaleSettings READ ScaleSettings WRITE SetScaleSettings STORED true)

public:
    // The recess stands at 7:30 at the lowest value and turns clockwise by 270 degrees.
    static constexpr int StartAngle = 225;
    static constexpr int Sweep = 270;

    static constexpr TDialOptions AllOptions()
    {
        return {opBevelOuter, opUnit, opValue, opName1, opName2, opScale, opScaleText};
    }

    explicit TQuDial(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuDial)
    ~TQuDial() override;

    void Loaded() override;

    TQuSBevel* BevelOuter() const { return bevelOuter_.get(); }
    void SetBevelOuter(const TQuSBevel* Value) { bevelOuter_->Assign(Value); }
    TQuSBevel* BevelValue() const { return valueBox_.Bevel(); }
    void SetBevelValue(const TQuSBevel* Value) { valueBox_.Bevel()->Assign(Value); }
    // The round knob body.
    TQuSBevel* BevelDial() const { return bevelDial_.get(); }
    void SetBevelDial(const TQuSBevel* Value) { bevelDial_->Assign(Value); }
    TFont* FontValue() const { return valueBox_.Font(); }
    void SetFontValue(const TFont* Value) { valueBox_.Font()->Assign(Value); }
    TDialOptions Options() const { return options_; }
    void SetOptions(TDialOptions Value);
    TScaleSettings* ScaleSettings() const { return scaleSettings_.get(); }
    void SetScaleSettings(const TScaleSettings* Value) { scaleSettings_->Assign(Value); }

    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }
    Q_INVOKABLE bool IsOptionsStored() const { return options_ != AllOptions(); }

    // The text rectangle of the value box (empty without one).
    const TRect& ValueRect() const { return valueBox_.Rect(); }

protected:
    float Travel() const override { return Sweep; }
    void SettingsChanged(TObject* Sender) override;
    void Paint() override;
    void ValueChanged() override;

private:
    std::unique_ptr<TQuSBevel> bevelOuter_;
    std::unique_ptr<TQuSBevel> bevelDial_;
    std::unique_ptr<TScaleSettings> scaleSettings_;
    TDialOptions options_ = AllOptions();
    TInputValueBox valueBox_{this};
};

// The round knob body of the dial and the gear dial, as both start.
void SetUpKnobBevel(TQuSBevel* Bevel);

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuDial::TDialOptions)
