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
    Q_PROPERTY(qu::TQuHBar::THBarOptions Options READ Options WRITE SetOptions STORED true)

public:
    static constexpr THBarOptions DefaultOptions() { return {opValue, opName1, opName2, opOverflow, opUnit}; }

    explicit TQuHBar(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuHBar)

    THBarOptions Options() const { return THBarOptions::FromBits(OptionBits()); }
    // Stops the flashing without opOverflow, starts it with opOverflow while out of range;
    // always repaints.
    void SetOptions(THBarOptions Value) { StoreOptions(Value.Bits()); }
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuHBar::THBarOptions)
