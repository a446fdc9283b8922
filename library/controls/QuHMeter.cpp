// The horizontal meter: the linear meter along the horizontal axis, with its unit line.
#include "library/controls/QuHMeter.h"
#include "library/drawing/_QuProcDrawing.h"

namespace qu {

TQuHMeter::TQuHMeter(TComponent* AOwner)
    : TQuLinearMeter(AOwner, TAxis::Horizontal), fontUnit_(std::make_unique<TFont>(this))
{
    ListenTo(fontUnit_.get());
    fontUnit_->SetColor(clBlack);
    fontUnit_->SetName(QStringLiteral("System"));
    fontUnit_->SetSize(10);
    options_ = AllOptions();
    if (IsDesigning())
        Loaded();
}

TQuHMeter::~TQuHMeter() = default;

void TQuHMeter::Loaded()
{
    TQuLinearMeter::Loaded();
    EndUpdate();
}

void TQuHMeter::SetFontUnit(const TFont* Value)
{
    fontUnit_->Assign(Value);
    Invalidate();
}

void TQuHMeter::SetOptions(THMeterOptions Value)
{
    options_ = Value;
    Invalidate();
}

bool TQuHMeter::Shows(TPart Part) const
{
    // Indexed by TPart, so the entries must stand in that enum's order and not in the order of
    // THMeterOption, where opUnit comes third instead of last.
    static constexpr THMeterOption parts[] = {opBevelInner, opBevelOuter, opName1, opName2, opSector, opUnit};
    return options_.Contains(parts[Part]);
}

TSize TQuHMeter::MeasureText(TCanvas* Canvas)
{
    Canvas->SetFont(fontUnit_.get());
    // Measured even without opUnit, because UnitHeight() hands this value out regardless. Only the
    // returned size depends on the option: a text 13 high gives 6 with the unit shown and 0
    // without it.
    unitHeight_ = Canvas->TextHeight(SignalSettings()->ValueUnit());
    return TSize(0, options_.Contains(opUnit) ? unitHeight_ / 2 : 0);
}

void TQuHMeter::DrawUnit(int Top)
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(fontUnit_.get());
    // The clear brush keeps the text from filling a box behind itself.
    canvas->Brush()->SetStyle(bsClear);
    DrawAnchoredText(canvas, Width() / 2, Top, SignalSettings()->ValueUnit(), 1);
}

} // namespace qu
