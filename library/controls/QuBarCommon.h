#pragma once
// The vertical and horizontal bars: one implementation along either axis. The value box and the
// names stand above the bar, the min/max marks on a strip beside it and the two overflow
// triangles, which flash on over- and under-range, at its ends.
#include "library/controls/QuMeterCommon.h"
#include "platform/graphics/Font.h"
#include <algorithm>
#include <memory>

namespace qu {

class TQuBarIndicator : public TQuIndicator {
    Q_OBJECT
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize STORED true)
    Q_PROPERTY(qu::TFont* FontValue READ FontValue WRITE SetFontValue STORED true)
    Q_PROPERTY(qu::TBarSettings* BarSettings READ BarSettings WRITE SetBarSettings STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelInner READ BevelInner WRITE SetBevelInner STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)

public:
    // The option members of both bars, in their common order.
    enum TMember : int { mBevelInner, mBevelOuter, mValue, mName1, mName2, mOverflow, mUnit };

    TQuBarIndicator(TComponent* AOwner, TAxis Axis);
    ~TQuBarIndicator() override;

    void Loaded() override;

    // Font and colour of the value text; font of the unit text. The setter repaints.
    TFont* FontValue() const { return valueBox_.Font(); }
    void SetFontValue(const TFont* Value);
    // Frame of the value box; its Color is the box background.
    TQuSBevel* BevelValue() const { return valueBox_.Bevel(); }
    void SetBevelValue(const TQuSBevel* Value) { valueBox_.Bevel()->Assign(Value); }
    TBarSettings* BarSettings() const { return barSettings_.get(); }
    void SetBarSettings(const TBarSettings* Value) { barSettings_->Assign(Value); }

    const TRect& ValueRect() const { return valueBox_.ValueRect(); }
    // The strip beside the bar where the min/max marks are drawn.
    const TRect& MarkStrip() const { return markStrip_; }
    int MarkSize() const { return markSize_; }
    // The overflow triangles: the top (vertical) or left one first; four points each, the last
    // equal to the first.
    const TPoint* FirstTriangle() const { return first_; }
    const TPoint* SecondTriangle() const { return second_; }

protected:
    bool Has(TMember M) const { return (optionBits_ >> M) & 1u; }
    uint32_t OptionBits() const { return optionBits_; }
    // Stores the option bits and starts or stops the flashing as opOverflow asks.
    void StoreOptions(uint32_t Bits);

    void SettingsChanged(TObject* Sender) override;
    void MinMaxChanged(TObject* Sender) override;
    bool ShowsOverflow() const override { return Has(mOverflow); }
    bool ShowsLimit() const override { return false; }
    void UpdateAlarm() override;
    void FlashTick(bool On) override;
    void ValueChanged() override;
    void Paint() override;

private:
    // Measures inside Paint: the sizes it computes are the ones the layout below uses.
    void Measure();
    // The bar's place in R (the room under the value box) and the overflow triangles (drawn),
    // for each axis.
    TRect PlaceHorizontalBar(TCanvas* Canvas, const TRect& R);
    TRect PlaceVerticalBar(TCanvas* Canvas, const TRect& R);
    // The two triangles filled with First and Second.
    void DrawOverflowMarks(TCanvas* Canvas, TColor First, TColor Second);
    // The min and max mark polygons (strip coordinates) for the current record.
    void LayoutMarks(TPoint MinMark[3], TPoint MaxMark[3]) const;
    // The value box measured in FontValue.
    void MeasureValueBox();
    // Takes the picture of the strip beside the bar (every paint).
    void CaptureStrip();

    TAxis axis_;
    std::unique_ptr<TBarSettings> barSettings_;
    TValueBox valueBox_{this};
    uint32_t optionBits_ = 0;
    int markSize_ = 0;
    TRect markStrip_;
    TPoint first_[4];
    TPoint second_[4];
    bool trianglesPlaced_ = false;
};

} // namespace qu
