#pragma once
// The thermometer: a narrow vertical bar with the same scale on both sides, min/max marks right
// of the bar, a value box above and the signal names below.
#include "library/controls/QuMeterCommon.h"
#include "platform/graphics/Font.h"
#include <memory>

namespace qu {

class TQuThermometer : public TQuMeter {
    Q_OBJECT
public:
    enum TThMetOption : int { opBevelInner, opBevelOuter, opValue, opName1, opName2, opUnit };
    Q_ENUM(TThMetOption)
    using TThMetOptions = TSet<TThMetOption>;

private:
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED true)
    Q_PROPERTY(qu::TFont* FontValue READ FontValue WRITE SetFontValue STORED true)
    Q_PROPERTY(qu::TBarSettings* BarSettings READ BarSettings WRITE SetBarSettings STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelInner READ BevelInner WRITE SetBevelInner STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)
    Q_PROPERTY(qu::TQuThermometer::TThMetOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TScaleSettings* ScaleSettings READ ScaleSettings WRITE SetScaleSettings STORED true)
    Q_PROPERTY(int ScaleSpacing READ ScaleSpacing WRITE SetScaleSpacing STORED true)

public:
    static constexpr TThMetOptions DefaultOptions() { return {opValue, opName1, opName2, opUnit}; }

    explicit TQuThermometer(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuThermometer)
    ~TQuThermometer() override;

    void Loaded() override;

    // Font and colour of the value text; font of the unit. The setter assigns and repaints.
    TFont* FontValue() const { return valueBox_.Font(); }
    void SetFontValue(const TFont* Value);
    TQuSBevel* BevelValue() const { return valueBox_.Bevel(); }
    void SetBevelValue(const TQuSBevel* Value) { valueBox_.Bevel()->Assign(Value); }
    TBarSettings* BarSettings() const { return barSettings_.get(); }
    void SetBarSettings(const TBarSettings* Value) { barSettings_->Assign(Value); }
    // The setter always repaints.
    TThMetOptions Options() const { return options_; }
    void SetOptions(TThMetOptions Value);
    // Where the two scales' tick bases lie relative to the bar's inner edges.
    int ScaleSpacing() const { return scaleSpacing_; }
    void SetScaleSpacing(int Value);

    const TRect& ValueRect() const { return valueBox_.ValueRect(); }
    // The rectangle of bar, scales and marks.
    const TRect& MeterRect() const { return meterRect_; }
    // The bar inside its bevel, relative to MeterRect (after the first paint).
    const TRect& BarRect() const { return barSettings_->BarRect; }

protected:
    void Paint() override;
    void SettingsChanged(TObject* Sender) override;
    void ValueChanged() override;
    // No over-range or limit display, no flashing.
    bool ShowsOverflow() const override { return false; }
    bool ShowsLimit() const override { return false; }
    void FlashTick(bool) override {}

private:
    void Measure();
    // The scale drawn with its labels left (true) or right of the ticks, without notifying.
    void DrawScaleSide(const TRect& R, bool LabelsLeft);

    std::unique_ptr<TBarSettings> barSettings_;
    TThMetOptions options_ = DefaultOptions();
    int scaleSpacing_ = 2;
    TValueBox valueBox_{this};
    TRect meterRect_;
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuThermometer::TThMetOptions)
