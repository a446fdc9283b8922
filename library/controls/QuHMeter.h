#pragma once
// The horizontal meter: a triangular pointer travelling along a horizontal scale, with the unit
// above or below the scale and the signal names under the meter.
#include "library/controls/QuMeterCommon.h"
#include "platform/graphics/Font.h"
#include <memory>

namespace qu {

class TQuHMeter : public TQuLinearMeter {
    Q_OBJECT
public:
    enum THMeterOption : int { opBevelInner, opBevelOuter, opUnit, opName1, opName2, opOverflow, opLimit, opSector };
    Q_ENUM(THMeterOption)
    using THMeterOptions = TSet<THMeterOption>;

private:
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED true)
    Q_PROPERTY(qu::TFont* FontUnit READ FontUnit WRITE SetFontUnit STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelInner READ BevelInner WRITE SetBevelInner STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuHMeter::THMeterOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TScaleSettings* ScaleSettings READ ScaleSettings WRITE SetScaleSettings STORED true)

public:
    static constexpr THMeterOptions AllOptions()
    {
        return {opBevelInner, opBevelOuter, opUnit, opName1, opName2, opOverflow, opLimit, opSector};
    }

    explicit TQuHMeter(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuHMeter)
    ~TQuHMeter() override;

    void Loaded() override;

    // Font and colour of the unit text. The setter assigns and repaints.
    TFont* FontUnit() const { return fontUnit_.get(); }
    void SetFontUnit(const TFont* Value);
    // The setter always repaints.
    THMeterOptions Options() const { return options_; }
    void SetOptions(THMeterOptions Value);

protected:
    bool ShowsOverflow() const override { return options_.Contains(opOverflow); }
    bool ShowsLimit() const override { return options_.Contains(opLimit); }
    bool Shows(TPart Part) const override;
    TSize MeasureText(TCanvas* Canvas) override;
    int UnitHeight() const override { return unitHeight_; }
    // The unit text centred on the control, its top at Top.
    void DrawUnit(int Top) override;

private:

    std::unique_ptr<TFont> fontUnit_;
    THMeterOptions options_ = AllOptions();
    int unitHeight_ = 0;
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuHMeter::THMeterOptions)
