// The shared behaviour of the vertical and horizontal bars.
#include "library/controls/QuBarCommon.h"
#include "library/services/QuFlashT.h"

namespace qu {

TQuBarIndicator::TQuBarIndicator(TComponent* AOwner)
    : TQuIndicator(AOwner), barSettings_(std::make_unique<TBarSettings>(this))
{
    BeginUpdate();
    ListenTo(&valueBox_);
    ListenTo(barSettings_.get());
    optionBits_ = (1u << mValue) | (1u << mName1) | (1u << mName2) | (1u << mOverflow) | (1u << mUnit);
    barSettings_->Bevel()->SetSpacing(1);
    barSettings_->Bevel()->SetColor(clBlack);
}

TQuBarIndicator::~TQuBarIndicator() = default;

void TQuBarIndicator::Loaded()
{
    TQuIndicator::Loaded();
    EndUpdate();
}

void TQuBarIndicator::SetFontValue(const TFont* Value)
{
    valueBox_.Font()->Assign(Value);
    Invalidate();
}

void TQuBarIndicator::StoreOptions(uint32_t Bits)
{
    if (!((Bits >> mOverflow) & 1u))
        FlashTimerRemove(this);
    else if (Overflow() || Underflow())
        FlashTimerAdd(this, AlarmFlashDivider);
    optionBits_ = Bits;
    Invalidate();
}

void TQuBarIndicator::SettingsChanged(TObject* Sender)
{
    TQuAnalogGControl::SettingsChanged(Sender);
    barSettings_->ZeroPPT = ZeroPPTOf(*SignalSettings());
    RequestRepaint();
}

void TQuBarIndicator::MinMaxChanged(TObject* Sender)
{
    TQuIndicator::MinMaxChanged(Sender);
    if (IsDesigning())
        Invalidate();
}

void TQuBarIndicator::UpdateAlarm()
{
    if (!Has(mOverflow))
        return;
    TQuIndicator::UpdateAlarm();
    if (!alarm_ && trianglesPlaced_ && (Visible() || IsDesigning()))
        DrawOverflowMarks(Canvas(), clBtnFace, clBtnFace);
}

void TQuBarIndicator::FlashTick(bool On)
{
    if (!Visible() || !Has(mOverflow) || !trianglesPlaced_)
        return;
    const TColor flash = On ? FlashColorOn() : FlashColorOff();
    // The pipeline has clamped PPT: 1000 is over the range, anything below it under.
    const bool first = (PPT() >= 1000) == OverRangeIsFirst();
    DrawOverflowMarks(Canvas(), first ? flash : clBtnFace, first ? clBtnFace : flash);
}

void TQuBarIndicator::DrawOverflowMarks(TCanvas* Canvas, TColor First, TColor Second)
{
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(First);
    Canvas->Polygon(first_, 4);
    Canvas->Brush()->SetColor(Second);
    Canvas->Polygon(second_, 4);
}

void TQuBarIndicator::MeasureValueBox()
{
    const TSignalSettings& signal = *SignalSettings();
    valueBox_.Measure(Canvas(), signal.FormatSample(), signal.ValueUnit(), Has(mUnit));
    barSettings_->UnitText = signal.ValueUnit();
}

void TQuBarIndicator::CaptureStrip()
{
    picture_.Capture(Canvas(), markStrip_);
    SetBackgroundDirty(false);
}

void TQuBarIndicator::ValueChanged()
{
    TQuIndicator::ValueChanged();
    if (picture_.Width() < 2 || !(Visible() || IsDesigning()))
        return;
    TBarSettings& bar = *barSettings_;
    bar.BarText = ValueText();

    // The marks over the strip's picture, in one copy.
    const TMinMax& minMax = *MinMax();
    TPoint minMark[3], maxMark[3];
    LayoutMarks(minMark, maxMark);
    TRect marksBox;
    if (minMax.MinVisible())
        marksBox = Union(marksBox, BoxOfPoints(minMark, 3, 1));
    if (minMax.MaxVisible())
        marksBox = Union(marksBox, BoxOfPoints(maxMark, 3, 1));
    const TColor minColor = MarkColor(MinPPT(), minMax.MinColor());
    const TColor maxColor = MarkColor(MaxPPT(), minMax.MaxColor());
    picture_.Begin(TRect(), marksBox, MarksLook(minColor, maxColor));
    if (minMax.MinVisible())
        picture_.DrawMark(minMark, minColor);
    if (minMax.MaxVisible())
        picture_.DrawMark(maxMark, maxColor);
    picture_.End(Canvas(), markStrip_.TopLeft());

    const bool inSector = InSector1() || InSector2() || InSector3();
    bar.FillColor = bar.Options().Contains(TBarSettings::opUseSectorCol) && inSector ? SectorColor() : bar.Color();
    bar.DrawBar(Canvas(), PPT());

    if (Has(mValue)) {
        const QString& text = IsDesigning() ? SignalSettings()->FormatSample() : ValueText();
        valueBox_.DrawValue(Canvas(), text);
    }
}

} // namespace qu
