#pragma once
// The value indicator: the value as a number in a framed box, the unit beside it and the signal
// names below.
#include "library/controls/QuMeterCommon.h"
#include "platform/graphics/Font.h"
#include <memory>

namespace qu {

class TQuValueInd : public TQuIndicator {
    Q_OBJECT
public:
    enum TValueIndOption : int { opBevelInner, opBevelOuter, opName1, opName2, opUnit };
    Q_ENUM(TValueIndOption)
    using TValueIndOptions = TSet<TValueIndOption>;

private:
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED true)
    Q_PROPERTY(qu::TFont* FontValue READ FontValue WRITE SetFontValue STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelInner READ BevelInner WRITE SetBevelInner STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)
    Q_PROPERTY(qu::TQuValueInd::TValueIndOptions Options READ Options WRITE SetOptions STORED true)

public:
    static constexpr TValueIndOptions DefaultOptions() { return {opName1, opName2, opUnit}; }

    explicit TQuValueInd(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuValueInd)
    ~TQuValueInd() override;

    void Loaded() override;

    // On: the control takes the computed size at every paint; off: it only grows to it.
    void SetAutoSize(bool Value);
    // Font and colour of the number; font of the unit.
    TFont* FontValue() const { return valueBox_.Font(); }
    void SetFontValue(const TFont* Value);
    // Frame of the number; its Color is the number's background.
    TQuSBevel* BevelValue() const { return valueBox_.Bevel(); }
    void SetBevelValue(const TQuSBevel* Value) { valueBox_.Bevel()->Assign(Value); }
    TValueIndOptions Options() const { return options_; }
    void SetOptions(TValueIndOptions Value);

    // The rectangle of the number.
    const TRect& ValueRect() const { return valueBox_.ValueRect(); }

protected:
    void Paint() override;
    void ValueChanged() override;
    // The indicator shows no alarm: over-range, limits and flash ticks change nothing.
    void OverflowChanged(int) override {}
    void LimitChanged() override {}
    bool ShowsOverflow() const override { return false; }
    bool ShowsLimit() const override { return false; }
    void FlashTick(bool) override {}

private:
    void Measure();

    TValueIndOptions options_ = DefaultOptions();
    TValueBox valueBox_{this};
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuValueInd::TValueIndOptions)
