#pragma once
// What the sliders and the dial share: the background and names of their face, the digital value
// box, and the slider base with its knob lane.
#include "library/controls/QuMeterCommon.h"
#include "library/drawing/_GClassDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include <memory>

namespace qu {

// Writes a scale's layout fields without telling its owner: the controls set the label side and
// blank the labels on every paint, and a change notice there would ask for the next paint.
class TQuietScale {
public:
    explicit TQuietScale(TScaleSettings& Scale) : scale_(Scale), mute_(Scale) {}
    TScaleSettings* operator->() const { return &scale_; }

private:
    TScaleSettings& scale_;
    TQuPersistent::TMute mute_;
};

// The control's face: the outer bevel (R becomes its content) or, without it, a plain fill in the
// bevel's colour.
void DrawInputFace(TCanvas* Canvas, TQuSBevel* BevelOuter, bool WithBevel, int Width, int Height, TRect& R);

// Name2 and above it Name1, centred on X with their bottom at R.Bottom. With Shrink the names'
// room and the bevel spacing come off R.Bottom; otherwise R stays as it was. Clipped to R.
// Greyed (a disabled control) writes them in the disabled text colour.
void DrawInputNames(TCanvas* Canvas, const TFont* Font, const TSignalSettings& Signal, int X, TRect& R, bool ShowName1,
                    bool ShowName2, int Spacing, bool Shrink, bool Greyed);

// The digital value box of the vertical slider and the dial: a lowered bevel as wide as the format
// sample, with the unit beside it, above the control's other parts. The value is written into it
// right-aligned on the bevel's colour and goes to the control in one copy.
class TInputValueBox : public TValueBoxLook {
    Q_OBJECT
public:
    explicit TInputValueBox(QObject* Control);
    ~TInputValueBox() override;

    // Measures the format sample and the unit in the box's font.
    void Measure(TCanvas* Canvas, const TSignalSettings& Signal);
    // Draws the bevel at the top of R and, with ShowUnit, the unit in the text colour of Font
    // (Greyed: the disabled text colour); R.Top moves below the box and the spacing. A box wider
    // than R is left out.
    void Layout(TCanvas* Canvas, const TFont* Font, const QString& Unit, bool ShowUnit, int Spacing, TRect& R,
                bool Greyed);
    // Forgets the box (the control shows none).
    void Clear() { rect_ = TRect(); }
    // Writes Text into the box on the bevel's colour (Greyed: in the disabled text colour).
    void Draw(TCanvas* Canvas, const QString& Text, bool Greyed);

    // The text rectangle inside the bevel, in control coordinates.
    const TRect& Rect() const { return rect_; }
    int SampleWidth() const { return sampleWidth_; }
    int SampleHeight() const { return sampleHeight_; }
    int UnitWidth() const { return unitWidth_; }

private:
    std::unique_ptr<TBitmap> work_;
    TRect rect_;
    int sampleWidth_ = 0, sampleHeight_ = 0;
    int unitWidth_ = 0, unitHeight_ = 0;
};

// The vertical and horizontal sliders: a knob dragged along a straight trench between two scales,
// one implementation along either axis. Paint draws the still picture and keeps what lies under
// the knob lane; a value change puts the knob back onto that background and copies the changed
// strip to the surface once.
class TQuSlider : public TQuAnalogCControl {
    Q_OBJECT
public:
    static constexpr int MinButtonSize = 18;

    TQuSlider(TComponent* AOwner, TAxis Axis);
    ~TQuSlider() override;

    TQuSBevel* BevelOuter() const { return bevelOuter_.get(); }
    void SetBevelOuter(const TQuSBevel* Value) { bevelOuter_->Assign(Value); }
    // Knob breadth: limited to the control's width, and to at least 18.
    int ButtonSize() const { return buttonSize_; }
    void SetButtonSize(int Value);
    TColor ColorTrench() const { return colorTrench_; }
    void SetColorTrench(TColor Value);
    TScaleSettings* ScaleSettings() const { return scaleSettings_.get(); }
    void SetScaleSettings(const TScaleSettings* Value) { scaleSettings_->Assign(Value); }

    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }

    // --- Layout of the last paint ---------------------------------------------------------------
    // The last paint found no room for scales and trench: the knob is not drawn.
    bool TooSmall() const { return tooSmall_; }
    // The rectangle the knob can cover, and the trench inside its frame (control coordinates).
    const TRect& KnobLane() const { return lane_; }
    const TRect& Trench() const { return trench_; }
    int KnobLength() const { return knobLength_; }
    // The knob's centre (control coordinates) as last drawn.
    TPoint KnobCentre() const { return TPoint(lane_.Left + knobCentre_.X, lane_.Top + knobCentre_.Y); }
    // The picture under the knob lane (1 x 1 until the first complete paint).
    const QImage& LaneBackground() const { return lanePicture_.Background(); }

protected:
    // The parts both sliders can show; each slider's options name them.
    enum TPart : int { spBevelOuter, spName1, spName2, spScaleText };
    virtual bool Shows(TPart Part) const = 0;
    // The vertical slider's value box, drawn at the top of R between the face and the names; R
    // loses its room. Base: none.
    virtual void LayOutValueBox(TCanvas* /*Canvas*/, TRect& /*R*/) {}

    void Paint() override;
    // Puts the knob at the digit.
    void ValueChanged() override;
    // The digit under the mouse along the trench.
    void MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos) override;
    void SettingsChanged(TObject* Sender) override;
    // A setting of the slider's own changed: the vertical slider runs Change, the horizontal one
    // SettingsChanged.
    virtual void OwnSettingChanged() = 0;

    // ButtonSize limited as its setter does, and the knob's extents from it.
    void LayoutKnob();
    // Empties the labels of the scale (no scale text) or keeps them; the tick width is 2 either way.
    void PrepareScaleText(bool WithText);
    // Frames the trench (control coordinates, whole) and fills its inside; Trench becomes it.
    void DrawTrench(TCanvas* Canvas, const TRect& Outer);
    // Keeps the picture under the lane, as painted so far.
    void CaptureLane(TCanvas* Canvas);
    // The knob onto the lane background at Centre (lane coordinates), copied to the surface.
    void DrawKnob(TPoint Centre, bool Vertical);
    // Lets a pending full paint run before a mouse position is mapped onto the trench.
    void PaintIfPending();
    // How far Digit lies from DigitalFrom on a trench of Length pixels, within 0..Length (0
    // without a digital range).
    long double DigitOffset(int Length) const;
    // The digit at Distance pixels from the start of a trench of Length pixels; false when the
    // trench or the range has no length.
    bool DigitAt(long double Distance, long double Length, int& D) const;
    // The knob can be drawn: a complete paint kept the lane, and the control shows.
    bool KnobDrawable() const;

private:
    // The scales, the trench and the knob lane in R, the room left under the names.
    void LayOutHorizontal(TCanvas* Canvas, TScaleSettings& Scale, TRect R);
    void LayOutVertical(TCanvas* Canvas, TScaleSettings& Scale, TRect R);

    TAxis axis_;
    bool painting_ = false;

protected:
    std::unique_ptr<TQuSBevel> bevelOuter_;
    std::unique_ptr<TScaleSettings> scaleSettings_;
    int buttonSize_ = 30;
    TColor colorTrench_ = clGreen;
    int knobLength_ = 12;
    int knobBreadth_ = 30;
    TRect lane_;
    TRect trench_;
    TPoint knobCentre_;
    bool tooSmall_ = false;
    bool laneValid_ = false;
    TMovingPicture lanePicture_;
};

} // namespace qu
