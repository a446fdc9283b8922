// The value indicator: layout, frame and the number.
#include "library/controls/QuVInd.h"
#include <algorithm>

namespace qu {

// Shows a signal's value as a framed number with the unit beside it and the names below. Each
// paint first measures the texts and settles the control's size, then draws the frames and names,
// and finally goes through ValueChanged, the same path a new value takes, to write the number.
// Option and font setters only store and call Change.
TQuValueInd::TQuValueInd(TComponent* AOwner) : TQuIndicator(AOwner)
{
    // This update stays open until EndUpdate in Loaded, so Loaded must run once per control; in
    // the designer the constructor calls it itself.
    BeginUpdate();
    ListenTo(&valueBox_);
    SetBounds(Left(), Top(), 67, 48);
    options_ = DefaultOptions();
    if (IsDesigning())
        Loaded();
}

TQuValueInd::~TQuValueInd() = default;

void TQuValueInd::Loaded()
{
    TQuIndicator::Loaded();
    EndUpdate();
}

void TQuValueInd::SetAutoSize(bool Value)
{
    SetAutoSizeField(Value);
    Change();
}

void TQuValueInd::SetFontValue(const TFont* Value)
{
    valueBox_.Font()->Assign(Value);
    Change();
}

void TQuValueInd::SetOptions(TValueIndOptions Value)
{
    options_ = Value;
    Change();
}

void TQuValueInd::Measure()
{
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    MeasureNames(canvas);
    valueBox_.Measure(canvas, signal.FormatSample(), signal.ValueUnit(), options_.Contains(opUnit));

    // The sums run in 64 bits so that large thicknesses cannot overflow an int on the way.
    const long long bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness(), bv = valueBox_.Bevel()->Thickness();
    const long long ob = options_.Contains(opBevelOuter) ? 2 * bo : 0;
    const long long ib = options_.Contains(opBevelInner) ? 2 * bi : 0;
    const long long sw = valueBox_.SampleWidth(), sh = valueBox_.SampleHeight(), uw = valueBox_.UnitWidth();
    long long h = ob, w = ob;
    AddNamesRoom(w, h, ob, options_.Contains(opName1), options_.Contains(opName2));
    if (options_.Contains(opBevelInner)) {
        const long long x = options_.Contains(opName1) || options_.Contains(opName2) ? ob : 0;
        h += 2 * bi;
        w = std::max(w, x + 2 * bi);
    }
    h += sh + 2 * bv;
    // With both bevels on, outer 2, inner 1 and value frame 1 thick, a 40 by 12 sample and a 15
    // wide unit need 4 + 2 + 40 + 15 + 2 + 12 = 75; wider names win.
    w = std::max(w, ob + ib + sw + uw + 2 * bv + sh);
    ApplyComputedSize(w, h, !AutoSize());
}

void TQuValueInd::Paint()
{
    // Must come before ClientRect is read, because it may resize the control.
    Measure();
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    DrawFrameAndNames(canvas, r, options_.Contains(opBevelOuter), options_.Contains(opName1),
                      options_.Contains(opName2));
    if (options_.Contains(opBevelInner))
        BevelInner()->DrawBevel(canvas, r);
    canvas->SetFont(valueBox_.Font());
    valueBox_.DrawFrameAtTop(canvas, r, valueBox_.SampleHeight() / 3, Font()->Color(),
                             SignalSettings()->ValueUnit(), options_.Contains(opUnit));
    ValueChanged();
}

void TQuValueInd::ValueChanged()
{
    TQuIndicator::ValueChanged();
    if (!(Visible() || IsDesigning()))
        return;
    // The designer shows the format sample instead of a live value.
    const QString& text = IsDesigning() ? SignalSettings()->FormatSample() : ValueText();
    valueBox_.DrawValue(Canvas(), text);
}

} // namespace qu
