// The vertical meter: the linear meter along the vertical axis, with its value box.
#include "library/controls/QuVMeter.h"

namespace qu {

// Adds a digital value box and a set of display options to the shared linear meter on its vertical
// axis. The overrides answer which parts are shown, how much room the box needs, where it goes and
// what text it holds. They all read the same options and the same value box.
TQuVMeter::TQuVMeter(TComponent* AOwner) : TQuLinearMeter(AOwner, TAxis::Vertical)
{
    ListenTo(&valueBox_);
    options_ = AllOptions();
    if (IsDesigning())
        Loaded();
}

TQuVMeter::~TQuVMeter() = default;

void TQuVMeter::Loaded()
{
    TQuLinearMeter::Loaded();
    EndUpdate();
}

void TQuVMeter::SetFontValue(const TFont* Value)
{
    valueBox_.Font()->Assign(Value);
    Invalidate();
}

void TQuVMeter::SetOptions(TQuVMeterOptions Value)
{
    options_ = Value;
    Invalidate();
}

bool TQuVMeter::Shows(TPart Part) const
{
    // Indexed by TPart, so the entries must keep the order of that enum; the value box, overflow
    // and limit options are tested elsewhere.
    static constexpr TQuVMeterOption parts[] = {opBevelInner, opBevelOuter, opName1, opName2, opSector, opUnit};
    return options_.Contains(parts[Part]);
}

TSize TQuVMeter::MeasureText(TCanvas* Canvas)
{
    const TSignalSettings& signal = *SignalSettings();
    // Measured even when the box is off, before the empty size is returned.
    valueBox_.Measure(Canvas, signal.FormatSample(), signal.ValueUnit(), options_.Contains(opUnit));
    if (!options_.Contains(opValue))
        return TSize();
    const int sampleWidth = valueBox_.SampleWidth(), sampleHeight = valueBox_.SampleHeight();
    const int bi = BevelInner()->Thickness(), bv = valueBox_.Bevel()->Thickness();
    const int ob = options_.Contains(opBevelOuter) ? 2 * BevelOuter()->Thickness() : 0;
    const int ib = options_.Contains(opBevelInner) ? 2 * bi : 0;
    // The inner bevel's thickness once, shown or not.
    return TSize(ob + ib + sampleWidth + valueBox_.UnitWidth() + 2 * bv + sampleHeight / 3, sampleHeight + 2 * bv + bi);
}

void TQuVMeter::LayOutValueBox(TCanvas* Canvas, TRect& R)
{
    Canvas->SetFont(valueBox_.Font());
    // Clearing first keeps no box from an earlier layout when none is drawn now.
    valueBox_.Clear();
    // Without room left under the names there is no value box either.
    if (options_.Contains(opValue) && !R.IsEmpty()) {
        const int h = valueBox_.DrawFrameAtTop(Canvas, R, valueBox_.SampleHeight() / 3, Font()->Color(),
                                               SignalSettings()->ValueUnit(), options_.Contains(opUnit));
        // R is handed back without the strip used by the box, leaving the rest for the scale.
        R.Top += h + BevelOuter()->Spacing();
    }
}

void TQuVMeter::DrawValueText()
{
    if (options_.Contains(opValue))
        valueBox_.DrawValue(Canvas(), IsDesigning() ? SignalSettings()->FormatSample() : ValueText());
}

void TQuVMeter::UpdateAlarm()
{
    // A meter marked too small skips the alarm update altogether.
    if (tooSmall_)
        return;
    TQuLinearMeter::UpdateAlarm();
}

} // namespace qu
