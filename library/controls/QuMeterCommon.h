#pragma once
// What the indicators share: the picture under their moving parts with the
// recomposition of those parts, the value box, the indicator base with bevels, names, AutoSize and
// the alarm, and the meter base that adds the scale.
#include "library/drawing/_GClassDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Types.h"
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace qu {

// The picture of a meter's face under its moving parts (pointer or needle, min/max marks), taken
// at the end of a full paint. A value change recomposes only the area where the parts were and
// now are: that area of a work picture is restored from the background, the parts are drawn on
// it, and the area goes to the control's surface in one copy.
class TMovingPicture {
public:
    TMovingPicture();
    TMovingPicture(const TMovingPicture&) = delete;
    TMovingPicture& operator=(const TMovingPicture&) = delete;

    // Takes Area of Source's picture (clipped to its clip rectangle; the rest stays transparent)
    // as the new background, sized as Area. Nothing of the parts is on it yet.
    void Capture(const TCanvas* Source, const TRect& Area);
    // In device pixels at the source's scale; Width and Height are logical.
    const QImage& Background() const { return background_; }
    int Width() const { return background_.width() / ScaleOf(background_); }
    int Height() const { return background_.height() / ScaleOf(background_); }

    // How the marks look: a change of it redraws them where they stand.
    using TMarksLook = std::array<uint32_t, 3>;
    // Starts a recomposition for parts that now cover Needle and Marks (picture coordinates):
    // the area of the needle now and before, and of the marks when they moved or changed their
    // look, is restored from the background. Returns the work canvas with a black one-pixel pen
    // and a solid brush.
    TCanvas* Begin(const TRect& Needle, const TRect& Marks, const TMarksLook& Look);
    // Copies the restored area, now with the parts drawn, onto Target with the picture's top-left
    // at Origin.
    void End(TCanvas* Target, TPoint Origin);
    // The area the last Begin restored (picture coordinates).
    const TRect& Dirty() const { return dirty_; }
    // Draws a min/max mark (a triangle) in Color on the work canvas; a mark wholly outside the
    // restored area is already there and is skipped.
    void DrawMark(const TPoint* Points, TColor Color);

private:
    TRect Clipped(const TRect& r) const;

    QImage background_;
    QImage work_;
    TCanvas workCanvas_;
    TRect dirty_;
    TRect lastNeedle_;
    TRect lastMarks_;
    TMarksLook lastLook_{};
    bool partsShown_ = false;
};

// The direction in which a linear control's value runs.
enum class TAxis { Horizontal, Vertical };

// Layout arithmetic on settings of any size runs in 64 bits and is cut to this range before it
// becomes a coordinate: far beyond any screen, far from overflowing.
inline int Coord(long long v) { return static_cast<int>(std::clamp(v, -1000000LL, 1000000LL)); }

// The per-mille position of the value 0 (a bar's zero point); 0 when the value lies so far
// outside the range that no position holds it.
int ZeroPPTOf(const TSignalSettings& Signal);

// The smallest rectangle holding the points, grown by Margin on every side.
TRect BoxOfPoints(const TPoint* Points, int Count, int Margin);

// What every digital value box owns: the font of the value and the bevel round it, children of
// the control, by default lime "System" 10 point text on a lowered black bevel 2 pixels wide. The
// box reports a change of either through its own changed signal, with the font or the bevel as
// the sender, so its control listens to the box once.
class TValueBoxLook : public QObject {
    Q_OBJECT
public:
    explicit TValueBoxLook(QObject* Control);
    ~TValueBoxLook() override;

    TFont* Font() const { return font_.get(); }
    TQuSBevel* Bevel() const { return bevel_.get(); }

Q_SIGNALS:
    void changed(QObject* Sender);

private:
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TQuSBevel> bevel_;
};

// The digital value box of the indicators: a bevelled box as wide as the value format's sample,
// the unit beside it, and the value text drawn right-aligned into its own bitmap and copied in
// one piece.
class TValueBox : public TValueBoxLook {
    Q_OBJECT
public:
    explicit TValueBox(QObject* Control);
    ~TValueBox() override;

    // Measures the sample in the box's font, and the unit unless ShowUnit is off (its width
    // counts 0).
    void Measure(TCanvas* Canvas, const QString& Sample, const QString& Unit, bool ShowUnit);
    int SampleWidth() const { return sampleWidth_; }
    int SampleHeight() const { return sampleHeight_; }
    int UnitWidth() const { return unitWidth_; }

    // Draws the box (the bevel, with D pixels of room on each side of the text) with its top-left
    // at (X, Y), the unit right of it in UnitColor when ShowUnit, and sets ValueRect. Returns the
    // box's height. The canvas font must be the value font.
    int DrawFrame(TCanvas* Canvas, int X, int Y, int D, TColor UnitColor, const QString& Unit, bool ShowUnit);
    // The box of the indicators that stack it at the top of R, centred with the unit as the
    // linear meters do; returns its height.
    int DrawFrameAtTop(TCanvas* Canvas, const TRect& R, int D, TColor UnitColor, const QString& Unit, bool ShowUnit);
    // The rectangle of the value text; empty when no box was drawn.
    const TRect& ValueRect() const { return valueRect_; }
    void Clear() { valueRect_ = {}; }

    // The value text on the bevel's colour, right-aligned, onto Canvas at ValueRect in one copy.
    void DrawValue(TCanvas* Canvas, const QString& Text);

private:
    int sampleWidth_ = 0, sampleHeight_ = 0;
    int unitWidth_ = 0;
    TRect valueRect_;
    std::unique_ptr<TBitmap> bitmap_;
};

// The text a value box Width pixels wide shows: Text when it fits; otherwise the box filled with
// "#", so that a number never shows with its leading digits cut off. ShownWidth, when given,
// receives the width of the text returned.
QString FittingValueText(const TCanvas* Canvas, const QString& Text, int Width, int* ShownWidth = nullptr);

// Base of the indicators with a frame of their own: AutoSize, the two bevels, the names, the
// picture under the moving parts, TooSmall and the alarm display driven by the flash timer.
class TQuIndicator : public TQuAnalogGControl {
    Q_OBJECT
public:
    // Flash divider of the alarm blink (the 2 Hz rate of the flash service).
    static constexpr int AlarmFlashDivider = 4;

    explicit TQuIndicator(TComponent* AOwner = nullptr);
    ~TQuIndicator() override;

    // The indicator sets its own size at every paint. The setter always repaints.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool Value);
    TQuSBevel* BevelInner() const { return bevelInner_.get(); }
    void SetBevelInner(const TQuSBevel* Value) { bevelInner_->Assign(Value); }
    TQuSBevel* BevelOuter() const { return bevelOuter_.get(); }
    void SetBevelOuter(const TQuSBevel* Value) { bevelOuter_->Assign(Value); }

    Q_INVOKABLE bool IsVisibleStored() const { return !Visible(); }
    Q_INVOKABLE bool IsFontStored() const { return !ParentFont(); }

    // The last paint found no room for the moving parts: value drawing is skipped.
    bool TooSmall() const { return tooSmall_; }
    // The pointer or needle shows the alarm, in FlashColor.
    bool Alarm() const { return alarm_; }
    TColor FlashColor() const { return flashColor_; }
    // The face under the moving parts (1 x 1 until the first paint).
    const QImage& Background() const { return picture_.Background(); }

protected:
    // The indicator's answer to any change of its look: a full repaint.
    virtual void RequestRepaint() { Invalidate(); }

    void SettingsChanged(TObject* Sender) override;
    void OverflowChanged(int PPT) override;
    void LimitChanged() override;
    void WndProc(TMessage& Message) override;

    // Over or under range while the options show it, or a limit reached while they show that.
    bool AlarmCondition() const;
    virtual bool ShowsOverflow() const = 0;
    virtual bool ShowsLimit() const = 0;
    // Registers with the flash timer and sets Alarm, or clears Alarm and leaves the timer.
    virtual void UpdateAlarm();
    // The flash message: On is its phase.
    virtual void FlashTick(bool On) = 0;

    // Fill colour of a min or max mark at PPT: its sector's colour when the record asks for it
    // and there is one, otherwise Own.
    TColor MarkColor(int PPT, TColor Own) const;
    // The colours and visibility of both marks, for the recomposition.
    TMovingPicture::TMarksLook MarksLook(TColor MinColor, TColor MaxColor) const;

    // Measures the two signal names in the control's font (every paint of every indicator).
    void MeasureNames(TCanvas* Canvas);
    // Writes the names centred at the bottom of R, Name2 lowest and Name1 above it, each reaching
    // Drop pixels into the outer spacing; R loses their height.
    void DrawNames(TCanvas* Canvas, TRect& R, int Drop, bool ShowName1, bool ShowName2);
    // The outer bevel when shown, then the names inside it reaching half its spacing down; R
    // becomes the room left.
    void DrawFrameAndNames(TCanvas* Canvas, TRect& R, bool ShowBevelOuter, bool ShowName1, bool ShowName2);
    // Adds the height of the names shown to H and makes W at least their width plus Room.
    template <typename N>
    void AddNamesRoom(N& W, N& H, N Room, bool ShowName1, bool ShowName2) const
    {
        if (ShowName1) {
            H += name1Height_;
            W = std::max<N>(W, name1Width_ + Room);
        }
        if (ShowName2) {
            H += name2Height_;
            W = std::max<N>(W, name2Width_ + Room);
        }
    }
    // AutoSize on: takes the computed size W x H; off: only grows to it. Sizes beyond what a
    // control can show are cut to that.
    void ApplyComputedSize(long long W, long long H, bool GrowOnly);
    // For indicators whose AutoSize setter reacts otherwise.
    void SetAutoSizeField(bool Value) { autoSize_ = Value; }

    TMovingPicture picture_;
    int name1Width_ = 0, name1Height_ = 0;
    int name2Width_ = 0, name2Height_ = 0;
    bool tooSmall_ = false;
    bool alarm_ = false;
    TColor flashColor_ = clRed;

private:
    bool autoSize_ = true;
    std::unique_ptr<TQuSBevel> bevelInner_;
    std::unique_ptr<TQuSBevel> bevelOuter_;
};

// Base of the linear and round meters: an indicator with a scale.
class TQuMeter : public TQuIndicator {
    Q_OBJECT
public:
    explicit TQuMeter(TComponent* AOwner = nullptr);

    TScaleSettings* ScaleSettings() const { return scaleSettings_.get(); }
    void SetScaleSettings(const TScaleSettings* Value) { scaleSettings_->Assign(Value); }

protected:
    // Hands the log scale to the scale, then repaints (the base's Change is not run).
    void LogScaleChanged() override;

private:
    std::unique_ptr<TScaleSettings> scaleSettings_;
};

// The vertical and horizontal meters: a triangular pointer travelling along a straight scale,
// with min/max marks beside it and a sector strip under the ticks, one implementation along
// either axis. Each adds a line of text: the horizontal meter its unit, the vertical meter its
// value box.
class TQuLinearMeter : public TQuMeter {
    Q_OBJECT
public:
    TQuLinearMeter(TComponent* AOwner, TAxis Axis);

    // The rectangle inside bevels, names and value box that holds scale and pointer.
    const TRect& MeterRect() const { return meterRect_; }
    // The rectangle handed to the scale.
    const TRect& ScaleRect() const { return scaleRect_; }
    // The pointer polygon in control coordinates.
    const TPoint* PointerPolygon() const { return pointerOnControl_; }

protected:
    // The parts both meters can show; each meter's options name them.
    enum TPart : int { mpBevelInner, mpBevelOuter, mpName1, mpName2, mpSector, mpUnit };
    virtual bool Shows(TPart Part) const = 0;
    // Measures the meter's line of text before the scale is measured: the width the whole
    // control needs for it and the height it adds.
    virtual TSize MeasureText(TCanvas* Canvas) = 0;
    // The vertical meter's value box at the top of R (which loses its room), between the names
    // and the inner bevel. Base: none.
    virtual void LayOutValueBox(TCanvas* /*Canvas*/, TRect& /*R*/) {}
    // The horizontal meter's unit: its height, and the text centred on the control at Top.
    virtual int UnitHeight() const { return 0; }
    virtual void DrawUnit(int /*Top*/) {}
    // The vertical meter's value text into its box, at every value change. Base: none.
    virtual void DrawValueText() {}

    void Paint() override;
    // The pointer (and the value text) at the new value.
    void ValueChanged() override;

    // Pointer and marks over a copy of the background, onto Canvas at MeterRect's top-left.
    void DrawPointer(TCanvas* Canvas);
    // Takes the background when a full invalidation asked for it.
    void CaptureBackgroundIfDirty();
    // The linear meters put the pointer back in its own colour at once when the alarm ends.
    void UpdateAlarm() override;
    void FlashTick(bool On) override;

private:
    // The three triangles in MeterRect coordinates.
    struct TPointerShapes {
        TPoint Pointer[3];
        TPoint MinMark[3];
        TPoint MaxMark[3];
    };
    TPointerShapes LayoutPointer() const;
    // Measures inside Paint: the sizes it computes are the ones the layout below uses.
    void Measure();
    // The scale, the pointer's strip and the sector strip in R, the room left for the meter;
    // false when it is too small.
    bool PlaceHorizontalScale(TCanvas* Canvas, TScaleSettings& Scale, TRect R);
    bool PlaceVerticalScale(TCanvas* Canvas, TScaleSettings& Scale, TRect R);
    void DrawSectorStrip(const TRect& Q);

    TAxis axis_;

protected:

    // Measured in every paint.
    TRect meterRect_;
    // The visible part of the meter rectangle: the area of the picture under the pointer.
    TRect pictureRect_;
    TRect scaleRect_;
    // The strip in which the pointer moves: its two edges across the direction of travel.
    int pointerEdge1_ = 0;
    int pointerEdge2_ = 0;

private:
    TPoint pointerOnControl_[3];
};

} // namespace qu
