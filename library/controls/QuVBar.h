#pragma once
// The vertical bar: the value as a bar filling upward, with a value box above it, min/max marks
// on a strip to its right and overflow triangles above and below it.
#include "library/controls/QuBarCommon.h"

namespace qu {

class TQuVBar : public TQuBarIndicator {
    Q_OBJECT
public:
    enum TVBarOption : int { opBevelInner, opBevelOuter, opValue, opName1, opName2, opOverflow, opUnit };
    Q_ENUM(TVBarOption)
    using TVBarOptions = TSet<TVBarOption>;
    using TOptions = TVBarOptions;

private:
    Q_PROPERTY(qu::TQuVBar::TVBarOptions Options READ Options WRITE SetOptions STORED true)

public:
    static constexpr TVBarOptions DefaultOptions() { return {opValue, opName1, opName2, opOverflow, opUnit}; }

    explicit TQuVBar(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuVBar)

    TVBarOptions Options() const { return TVBarOptions::FromBits(OptionBits()); }
    // Stops the flashing without opOverflow, starts it with opOverflow while out of range;
    // always repaints.
    void SetOptions(TVBarOptions Value) { StoreOptions(Value.Bits()); }
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuVBar::TVBarOptions)
