#pragma once
// The horizontal bar: the value as a bar filling to the right, with a value box above it, min/max
// marks on a strip above it and overflow triangles left and right of it.
#include "library/controls/QuBarCommon.h"

namespace qu {

class TQuHBar : public TQuBarIndicator {
    Q_OBJECT
public:
    enum THBarOption : int { opBevelInner, opBevelOuter, opValue, opName1, opName2, opOverflow, opUnit };
    Q_ENUM(THBarOption)
    using THBarOptions = TSet<THBarOption>;
    using TOptions = THBarOptions;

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
    Q_PROPERTY(qu::TQuHBar::THBarOptions Options READ Options WRITE SetOptions STORED true)

public:
    static constexpr THBarOptions DefaultOptions() { return {opValue, opName1, opName2, opOverflow, opUnit}; }

    explicit TQuHBar(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuHBar)

    THBarOptions Options() const { return THBarOptions::FromBits(optionBits_); }
    // Stops the flashing without opOverflow, starts it with opOverflow while out of range;
    // always repaints.
    void SetOptions(THBarOptions Value) { StoreOptions(Value.Bits()); }

protected:
    void Paint() override;
    void LayoutMarks(TPoint MinMark[3], TPoint MaxMark[3]) const override;
    bool OverRangeIsFirst() const override { return false; }

private:
    void Measure();
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuHBar::THBarOptions)
