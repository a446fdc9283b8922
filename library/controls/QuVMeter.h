#pragma once
// The vertical meter: a triangular pointer travelling along a vertical scale, with a digital
// value box above the scale and the signal names below it.
#include "library/controls/QuMeterCommon.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include <memory>

namespace qu {

class TQuVMeter : public TQuLinearMeter {
    Q_OBJECT
public:
    enum TQuVMeterOption : int { opBevelInner, opBevelOuter, opValue, opName1, opName2, opOverflow, opLimit, opSector, opUnit };
    Q_ENUM(TQuVMeterOption)
    using TQuVMeterOptions = TSet<TQuVMeterOption>;

private:
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED true)
    Q_PROPERTY(qu::TFont* FontValue READ FontValue WRITE SetFontValue STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelInner READ BevelInner WRITE SetBevelInner STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)
    Q_PROPERTY(qu::TQuVMeter::TQuVMeterOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TScaleSettings* ScaleSettings READ ScaleSettings WRITE SetScaleSettings STORED true)

public:
    static constexpr TQuVMeterOptions AllOptions()
    {
        return {opBevelInner, opBevelOuter, opValue, opName1, opName2, opOverflow, opLimit, opSector, opUnit};
    }

    explicit TQuVMeter(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuVMeter)
    ~TQuVMeter() override;

    void Loaded() override;

    // Font and colour of the value text; font of the unit text. The setter assigns and repaints.
    TFont* FontValue() const { return valueBox_.Font(); }
    void SetFontValue(const TFont* Value);
    // Frame of the value box; its Color is the box's background.
    TQuSBevel* BevelValue() const { return valueBox_.Bevel(); }
    void SetBevelValue(const TQuSBevel* Value) { valueBox_.Bevel()->Assign(Value); }
    // The setter always repaints.
    TQuVMeterOptions Options() const { return options_; }
    void SetOptions(TQuVMeterOptions Value);

    // The rectangle of the value text inside the value box.
    const TRect& ValueRect() const { return valueBox_.ValueRect(); }

protected:
    void UpdateAlarm() override;
    bool ShowsOverflow() const override { return options_.Contains(opOverflow); }
    bool ShowsLimit() const override { return options_.Contains(opLimit); }
    bool Shows(TPart Part) const override;
    TSize MeasureText(TCanvas* Canvas) override;
    void LayOutValueBox(TCanvas* Canvas, TRect& R) override;
    // The value text, right-aligned on the box colour, goes to the screen in one piece.
    void DrawValueText() override;

private:

    TQuVMeterOptions options_ = AllOptions();
    TValueBox valueBox_{this};
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuVMeter::TQuVMeterOptions)
