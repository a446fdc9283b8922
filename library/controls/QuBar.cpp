// The plain bar.
#include "library/controls/QuBar.h"
#include "platform/graphics/Canvas.h"
#include <algorithm>

namespace qu {

TQuBar::TQuBar(TComponent* AOwner)
    : TQuAnalogGControl(AOwner), barSettings_(std::make_unique<TBarSettings>(this)),
      bevelOuter_(std::make_unique<TQuSBevel>(this))
{
    // Loaded holds the matching EndUpdate. Until it runs, Paint returns at once; a control being
    // designed calls it at the end of this constructor.
    BeginUpdate();
    ListenTo(bevelOuter_.get());
    ListenTo(barSettings_.get());
    SetBounds(Left(), Top(), 164, 28);
    barSettings_->SetminWidth(25);
    barSettings_->SetminHeight(12);
    barSettings_->SetOptions({TBarSettings::opValue, TBarSettings::opUnit});
    bevelOuter_->SetSpacing(5);
    bevelOuter_->SetWidth(2);
    bevelOuter_->SetStyle(bsRaised);
    bevelOuter_->SetBevelLine(blNone);
    bevelOuter_->Changed(); // its thickness, though every value above is the bevel's default
    if (IsDesigning())
        Loaded();
}

TQuBar::~TQuBar() = default;

void TQuBar::Loaded()
{
    TQuAnalogGControl::Loaded();
    EndUpdate();
}

void TQuBar::SettingsChanged(TObject* Sender)
{
    TQuAnalogGControl::SettingsChanged(Sender);
    // The zero point depends on the signal settings, so it is derived again after each change.
    barSettings_->ZeroPPT = ZeroPPTOf(*SignalSettings());
    Invalidate();
}

void TQuBar::Paint()
{
    if (UpdateCount() > 0)
        return;
    TBarSettings& bar = *barSettings_;
    bar.UnitText = SignalSettings()->ValueUnit();
    // The plain bar only grows to the room its bevels and the bar need (a 16-bit size).
    const long long bo = bevelOuter_->Thickness(), bb = bar.Bevel()->Thickness();
    // With an outer thickness of 7, a bar bevel of 1 and minimums of 25 by 12, the control needs
    // 39 by 28. The sums are 64-bit, so large settings reach the clamp without overflowing.
    const int minW = static_cast<int>(std::clamp(2 * bo + bar.minWidth(), 0LL, 32767LL));
    const int minH = static_cast<int>(std::clamp(2 * bb + 2 * bo + bar.minHeight(), 0LL, 32767LL));
    if (Width() < minW || Height() < minH)
        SetBounds(Left(), Top(), std::max(Width(), minW), std::max(Height(), minH));
    // Read after the possible resize. The outer bevel and then the bar's bevel work on this same
    // rectangle, and the result becomes BarRect, which must be set before ValueChanged draws.
    TRect r = ClientRect();
    bevelOuter_->DrawBevel(Canvas(), r);
    bar.Bevel()->DrawBevel(Canvas(), r);
    bar.BarRect = r;
    ValueChanged();
}

void TQuBar::ValueChanged()
{
    TQuAnalogGControl::ValueChanged();
    if (!Visible())
        return;
    TBarSettings& bar = *barSettings_;
    bar.BarText = ValueText();
    const bool inSector = InSector1() || InSector2() || InSector3();
    // The sector colour needs both the option and a value inside a sector; otherwise the bar's own
    // colour is used.
    bar.FillColor = bar.Options().Contains(TBarSettings::opUseSectorCol) && inSector ? SectorColor() : bar.Color();
    bar.DrawBar(Canvas(), PPT());
}

} // namespace qu
