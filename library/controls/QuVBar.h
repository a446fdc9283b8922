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
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED true)
    Q_PROPERTY(qu::TFont* FontValue READ FontValue WRITE SetFontValue STORED true)
    Q_PROPERTY(qu::TBarSettings* BarSettings READ BarSettings WRITE SetBarSettings STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelInner READ BevelInner WRITE SetBevelInner STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)
    Q_PROPERTY(qu::TQuVBar::TVBarOptions Options READ Options WRITE SetOptions STORED true)

public:
    static constexpr TVBarOptions DefaultOptions() { return {opValue, opName1, opName2, opOverflow, opUnit}; }

    explicit TQuVBar(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuVBar)

    TVBarOptions Options() const { return TVBarOptions::FromBits(optionBits_); }
    // Stops the flashing without opOverflow, starts it with opOverflow while out of range;
    // always repaints.
    void SetOptions(TVBarOptions Value) { StoreOptions(Value.Bits()); }

protected:
    void Paint() override;
    void LayoutMarks(TPoint MinMark[3], TPoint MaxMark[3]) const override;
    bool OverRangeIsFirst() const override { return true; }

private:
    void Measure();
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuVBar::TVBarOptions)
