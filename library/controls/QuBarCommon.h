#pragma once
// What the vertical and horizontal bars share: the value box, the bar settings, the min/max marks
// on a strip beside the bar and the two overflow triangles that flash on over- and under-range.
#include "library/controls/QuMeterCommon.h"
#include "platform/graphics/Font.h"
#include <algorithm>
#include <memory>

namespace qu {

class TQuBarIndicator : public TQuIndicator {
    Q_OBJECT
public:
    // The option members of both bars, in their common order.
    enum TMember : int { mBevelInner, mBevelOuter, mValue, mName1, mName2, mOverflow, mUnit };

    explicit TQuBarIndicator(TComponent* AOwner = nullptr);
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
    // Stores the option bits and starts or stops the flashing as opOverflow asks.
    void StoreOptions(uint32_t Bits);

    void SettingsChanged(TObject* Sender) override;
    void MinMaxChanged(TObject* Sender) override;
    bool ShowsOverflow() const override { return Has(mOverflow); }
    bool ShowsLimit() const override { return false; }
    void UpdateAlarm() override;
    void FlashTick(bool On) override;
    void ValueChanged() override;

    // The two triangles filled with First and Second.
    void DrawOverflowMarks(TCanvas* Canvas, TColor First, TColor Second);
    // The triangle that flashes over the range (the other one flashes under it).
    virtual bool OverRangeIsFirst() const = 0;
    // The min and max mark polygons (strip coordinates) for the current record.
    virtual void LayoutMarks(TPoint MinMark[3], TPoint MaxMark[3]) const = 0;
    // The value box measured in FontValue.
    void MeasureValueBox();
    // Takes the picture of the strip beside the bar (every paint).
    void CaptureStrip();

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
