#pragma once
// The round meters: a needle turning over a round scale, like a moving-coil instrument. TQuRMeter
// holds the behaviour; the three kinds choose start bearing, sweep, proportions and layout.
#include "library/controls/QuMeterCommon.h"
#include "library/controls/_Arrow.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Layer.h"
#include <memory>

namespace qu {

class TQuRMeter : public TQuMeter {
    Q_OBJECT
public:
    enum TRMeterOption : int { opBevelInner, opBevelOuter, opName1, opName2, opOverflow, opLimit, opSector, opUnit };
    Q_ENUM(TRMeterOption)
    using TRMeterOptions = TSet<TRMeterOption>;

private:
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED true)
    Q_PROPERTY(qu::TArrowSettings* ArrowSettings READ ArrowSettings WRITE SetArrowSettings STORED true)
    Q_PROPERTY(qu::TFont* FontUnit READ FontUnit WRITE SetFontUnit STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelInner READ BevelInner WRITE SetBevelInner STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuRMeter::TRMeterOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TScaleSettings* ScaleSettings READ ScaleSettings WRITE SetScaleSettings STORED true)

public:
    static constexpr TRMeterOptions AllOptions()
    {
        return {opBevelInner, opBevelOuter, opName1, opName2, opOverflow, opLimit, opSector, opUnit};
    }

    ~TQuRMeter() override;

    void Loaded() override;

    TArrowSettings* ArrowSettings() const { return arrowSettings_.get(); }
    void SetArrowSettings(const TArrowSettings* Value) { arrowSettings_->Assign(Value); }
    // Font and colour of the unit text. The setter assigns and repaints.
    TFont* FontUnit() const { return fontUnit_.get(); }
    void SetFontUnit(const TFont* Value);
    // The setter always repaints.
    TRMeterOptions Options() const { return options_; }
    void SetOptions(TRMeterOptions Value);

    // The kind: bearing of the ValueFrom end, clockwise sweep in degrees, width-to-height ratio
    // of the face and layout (0: 270, 1: 180, 2: 120 degrees).
    int StartAngle() const { return startAngle_; }
    int SweepAngle() const { return sweepAngle_; }
    float HeightFactor() const { return heightFactor_; }
    int MeterKind() const { return meterKind_; }

    // The area the needle turns in, the face under it is Background.
    const TRect& NeedleRect() const { return needleRect_; }
    // The needle resting at the ValueFrom end, and as last drawn.
    const TShapeRecord& NeedleShape() const { return needleShape_; }
    const TShapeRecord& NeedleWork() const { return needleWork_; }

protected:
    struct TKind {
        int StartAngle;
        int SweepAngle;
        float HeightFactor;
        int Width;
        int Height;
        int Steps;
        int MeterKind;
    };
    TQuRMeter(TComponent* AOwner, const TKind& Kind);

    void Paint() override;
    void ValueChanged() override;
    void RequestRepaint() override;
    bool ShowsOverflow() const override { return options_.Contains(opOverflow); }
    bool ShowsLimit() const override { return options_.Contains(opLimit); }
    void FlashTick(bool On) override;

private:
    void Measure();
    // The sector ring and the base arc: put back from ringLayer_ when nothing they depend on has
    // changed (a colour, a caption or a value of the meter does not touch them).
    void DrawSectorRing(TCanvas* Canvas, const TRect& S);
    void RenderSectorRing(TCanvas* Canvas, const TRect& S) const;
    int SectorRingWidth(const TRect& S) const;
    void CaptureBackground(TCanvas* Canvas);
    void BuildMarks();
    void DrawNeedle(TCanvas* Canvas);

    std::unique_ptr<TArrowSettings> arrowSettings_;
    std::unique_ptr<TFont> fontUnit_;
    TRMeterOptions options_ = AllOptions();

    int startAngle_;
    int sweepAngle_;
    float heightFactor_;
    int meterKind_;

    int unitWidth_ = 0, unitHeight_ = 0;
    TRect needleRect_;
    // The visible part of the needle area: the area of the picture under the needle.
    TRect pictureRect_;
    TShapeRecord needleShape_{};
    TShapeRecord needleWork_{};
    TPoint minMark_[3];
    TPoint maxMark_[3];
    TPoint minMarkWork_[3];
    TPoint maxMarkWork_[3];
    float minMarkAngle_ = 0;
    float maxMarkAngle_ = 0;
    bool marksTurned_ = false;

    // Everything the sector ring's pixels depend on besides the canvas state.
    struct TSectorRingInputs {
        TRect box;
        int width = 0;
        int from[3] = {}, to[3] = {};
        TColor color[3] = {};
        int start = 0, sweep = 0;
        TColor lineColor = clBlack;
        int lineWidth = 0;
        bool line = false;
        TRect arc;
        TPoint arcStart, arcEnd;
        bool smooth = false;
        bool operator==(const TSectorRingInputs&) const = default;
    };
    TSectorRingInputs SectorRingInputs(const TRect& S) const;
    TSectorRingInputs ringInputs_;
    TPixelLayer ringLayer_;
};

// 270 degrees from bearing 225 (lower left) to 135 (lower right).
class TQu270Meter : public TQuRMeter {
    Q_OBJECT
public:
    explicit TQu270Meter(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQu270Meter)
};

// 180 degrees from 9 o'clock over 12 to 3 o'clock.
class TQu180Meter : public TQuRMeter {
    Q_OBJECT
public:
    explicit TQu180Meter(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQu180Meter)
};

// 120 degrees from bearing 300 to bearing 60.
class TQu120Meter : public TQuRMeter {
    Q_OBJECT
public:
    explicit TQu120Meter(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQu120Meter)
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuRMeter::TRMeterOptions)
