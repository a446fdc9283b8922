// The thermometer: layout, the two scales, and bar and marks over the picture under them.
#include "library/controls/QuThMet.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuThermometer::TQuThermometer(TComponent* AOwner)
    : TQuMeter(AOwner), barSettings_(std::make_unique<TBarSettings>(this))
{
    // Stays open until Loaded calls EndUpdate, so the many settings below fall inside one update
    // block.
    BeginUpdate();
    ListenTo(&valueBox_);
    ListenTo(barSettings_.get());
    SetBounds(Left(), Top(), 82, 172);
    valueBox_.Font()->SetColor(clBlue);
    valueBox_.Bevel()->SetColor(clBtnFace);
    valueBox_.Bevel()->Changed();
    TBarSettings& bar = *barSettings_;
    bar.SetminWidth(3);
    bar.SetminHeight(100);
    bar.SetColor(clBlue);
    bar.SetBkColor(clBtnFace);
    bar.Bevel()->SetSpacing(1);
    bar.Bevel()->SetColor(clBtnFace);
    bar.Bevel()->SetStyle(bsRaised);
    TScaleSettings& scale = *ScaleSettings();
    scale.SetDrawLine(false);
    scale.SetSubSteps(5);
    scale.Font()->SetSize(8);
    TSignalSettings& signal = *SignalSettings();
    signal.SetValueUnit(QStringLiteral("\u00B0C"));
    signal.SetValueFrom(-40);
    signal.SetValueTo(60);
    // The value model follows the new range at once, so that Value and Digit agree before Loaded.
    TQuAnalogGControl::SettingsChanged(this);
    // The call above names the base version and so passes by this class's SettingsChanged, which
    // would otherwise set ZeroPPT. It has to follow the range, from which it is derived.
    barSettings_->ZeroPPT = ZeroPPTOf(signal);
    options_ = DefaultOptions();
    scaleSpacing_ = 2;
    // At design time Loaded is called from here, which also ends the update block.
    if (IsDesigning())
        Loaded();
}

TQuThermometer::~TQuThermometer() = default;

void TQuThermometer::Loaded()
{
    TQuMeter::Loaded();
    EndUpdate();
}

void TQuThermometer::SetFontValue(const TFont* Value)
{
    valueBox_.Font()->Assign(Value);
    Invalidate();
}

void TQuThermometer::SetOptions(TThMetOptions Value)
{
    // Stored without a comparison: assigning the same options repaints as well.
    options_ = Value;
    Invalidate();
}

void TQuThermometer::SetScaleSpacing(int Value)
{
    if (Value == scaleSpacing_)
        return;
    scaleSpacing_ = Value;
    Invalidate();
}

void TQuThermometer::SettingsChanged(TObject* Sender)
{
    TQuMeter::SettingsChanged(Sender);
    // The bar's zero point depends on the signal range, so it is derived again after each settings
    // change.
    barSettings_->ZeroPPT = ZeroPPTOf(*SignalSettings());
}

void TQuThermometer::Measure()
{
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();
    // Texts are measured before any size is read: ScaleWidth and the value box sizes used below
    // are results of these calls.
    MeasureNames(canvas);
    valueBox_.Measure(canvas, signal.FormatSample(), signal.ValueUnit(), options_.Contains(opUnit));
    scale.MeasureVertical(canvas, signal.ValueFrom(), signal.ValueTo());
    barSettings_->UnitText = signal.ValueUnit();

    const TBarSettings& bar = *barSettings_;
    const long long bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness(), bv = valueBox_.Bevel()->Thickness();
    const long long bb = bar.Bevel()->Thickness(), minW = bar.minWidth(), minH = bar.minHeight();
    const long long ob = options_.Contains(opBevelOuter) ? 2 * bo : 0;
    const long long scaleW = scale.ScaleWidth;
    const long long sw = valueBox_.SampleWidth(), sh = valueBox_.SampleHeight(), uw = valueBox_.UnitWidth();
    long long h = 0, w = 0;
    if (options_.Contains(opBevelOuter)) {
        h = 2 * bb + minH + 2 * bo;
        // The scale counts twice because it is drawn on both sides of the bar. With a scale of 30,
        // a frame of 2 and a bar of 3 the width is 2 * 32 + 3 = 67.
        w = 2 * (scaleW + bo) + minW;
    } else {
        h = minH + 2 * bb;
        w = minW + 2 * scaleW;
    }
    AddNamesRoom(w, h, ob, options_.Contains(opName1), options_.Contains(opName2));
    if (options_.Contains(opBevelInner)) {
        h += 2 * bi;
        w += 2 * bi;
    }
    // The value box adds to the height, but widens the control just when it needs more than the
    // scales. With sw 40, uw 20, bv 2 and sh 12 it needs 76, which replaces a width of 67.
    if (options_.Contains(opValue)) {
        h += sh + 2 * bv + bi;
        w = std::max(w, sw + uw + 2 * bv + sh);
    }
    // Without AutoSize the size is left alone.
    if (AutoSize())
        ApplyComputedSize(w, h, false);
}

void TQuThermometer::Paint()
{
    // Measuring comes first, since the drawing below uses the sizes it leaves in the value box and
    // the scale.
    Measure();
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();
    TRect r = ClientRect();
    DrawFrameAndNames(canvas, r, options_.Contains(opBevelOuter), options_.Contains(opName1),
                      options_.Contains(opName2));
    canvas->SetFont(valueBox_.Font());
    if (options_.Contains(opValue)) {
        const int h = valueBox_.DrawFrameAtTop(canvas, r, valueBox_.SampleHeight() / 3, Font()->Color(),
                                               signal.ValueUnit(), options_.Contains(opUnit));
        // The rest of the layout starts below the value box, so the meter gets what height
        // remains.
        r.Top = Coord(static_cast<long long>(r.Top) + h + BevelOuter()->Spacing());
    }

    canvas->SetFont(scale.Font());
    int s = 0;
    if (options_.Contains(opBevelInner))
        BevelInner()->DrawBevel(canvas, r);
    else
        s = canvas->TextHeight(QStringLiteral("X")) / 2; // room for the end labels
    // Without the inner bevel the end labels reach past the end ticks. For a text height of 14, s
    // is 7 and 3 rows are kept free at the top and at the bottom.
    r.Top += s / 2;
    r.Bottom -= s / 2;
    meterRect_ = r;
    // Below two pixels either way there is no room for a bar. The flag also stops ValueChanged,
    // which would otherwise use a bar rectangle from an earlier layout.
    tooSmall_ = static_cast<long long>(r.Right) - r.Left < 2 || static_cast<long long>(r.Bottom) - r.Top < 2;
    if (tooSmall_)
        return;
    // The picture under the marks also holds the spacing round the inner bevel.
    const long long sp = BevelInner()->Spacing();
    meterRect_ = TRect(Coord(r.Left - sp), Coord(r.Top - sp), Coord(r.Right + sp), Coord(r.Bottom + sp));

    TBarSettings& bar = *barSettings_;
    // The bar's bevel counts on both sides. With a thickness of 2 and a bar of 3, bw is 7, and in
    // a control 82 wide the bar's frame starts at 37.
    const long long bw = 2LL * bar.Bevel()->Thickness() + bar.minWidth();
    const long long left = (Width() - bw) / 2; // centred on the control's whole width
    r = TRect(Coord(left), r.Top, Coord(left + bw), r.Bottom);
    bar.Bevel()->DrawBevel(canvas, r);
    bar.BarRect = r;

    scale.MeasureVertical(canvas, signal.ValueFrom(), signal.ValueTo());
    // An inverted rectangle on purpose: the tick bases of both scales lie inside the bar.
    const TRect scaleRect(Coord(static_cast<long long>(r.Right) - scaleSpacing_), r.Top,
                          Coord(static_cast<long long>(r.Left) + scaleSpacing_ - 1), r.Bottom - 1);
    // Both sides share one rectangle. Its bottom is the bar's last row, the same base that
    // ValueChanged uses for its marks, so ticks and marks agree.
    DrawScaleSide(scaleRect, true);
    DrawScaleSide(scaleRect, false);

    // Captured when frame and scales are finished but before bar or marks exist; anything drawn
    // earlier would stay in the background for good.
    picture_.Capture(canvas, meterRect_);
    SetBackgroundDirty(false);
    const TRect inner = bar.BarRect;
    const int relLeft = Coord(static_cast<long long>(inner.Left) - meterRect_.Left);
    // ValueChanged draws inside the picture, so the bar moves from control coordinates to those of
    // meterRect_. A bar at 39 with meterRect_ starting at 5 becomes 34, and 37 is its right edge
    // for a width of 3.
    bar.BarRect = TRect(relLeft, Coord(static_cast<long long>(inner.Top) - meterRect_.Top),
                        Coord(static_cast<long long>(relLeft) + bar.minWidth()),
                        Coord(static_cast<long long>(inner.Bottom) - meterRect_.Top));
    // Has to come last: it needs both the captured picture and the converted BarRect.
    ValueChanged();
}

void TQuThermometer::DrawScaleSide(const TRect& R, bool LabelsLeft)
{
    TScaleSettings& scale = *ScaleSettings();
    // The thermometer places the labels itself: no notification, and always False afterwards.
    const TQuPersistent::TMute quiet(scale);
    // DrawVertical takes the side from this setting, so it is changed just for the one call.
    scale.SetPosLeftTop(LabelsLeft);
    scale.DrawVertical(Canvas(), R);
    scale.SetPosLeftTop(false);
}

void TQuThermometer::ValueChanged()
{
    TQuMeter::ValueChanged();
    // A picture narrower than two pixels means there is nothing captured to draw over, as before
    // the first paint.
    if (tooSmall_ || !(Visible() || IsDesigning()) || picture_.Width() < 2)
        return;
    TBarSettings& bar = *barSettings_;
    const TRect& b = bar.BarRect;
    const long long x0 = b.Right, yb = static_cast<long long>(b.Bottom) - 1;
    // Rows per unit of PPT, counted to the bar's last row. With Top 10 and Bottom 111, yb is 110
    // and k is 0.1, so a maximum of 700 lies at row 40.
    const float k = static_cast<float>((yb - b.Top) / 1000.0L);
    const int yMax = Coord(yb - Round64(MaxPPT() * static_cast<long double>(k)));
    const int yMin = Coord(yb - Round64(MinPPT() * static_cast<long double>(k)));
    const int tick = ScaleSettings()->TickLength, t2 = tick / 2;
    const int x = Coord(x0), xt = Coord(x0 + tick);
    // Both marks are triangles standing on the bar's right edge. The minimum widens downwards and
    // the maximum upwards, so at equal values they share an edge without covering each other.
    const TPoint minMark[3] = {{x, yMin}, {xt, yMin}, {xt, yMin + t2}};
    const TPoint maxMark[3] = {{x, yMax}, {xt, yMax}, {xt, yMax - t2}};

    const TMinMax& minMax = *MinMax();
    TRect marksBox;
    // A hidden mark adds nothing to the box, which tells Begin the area the marks will take up.
    if (minMax.MinVisible())
        marksBox = Union(marksBox, BoxOfPoints(minMark, 3, 1));
    if (minMax.MaxVisible())
        marksBox = Union(marksBox, BoxOfPoints(maxMark, 3, 1));
    const TColor minColor = MarkColor(MinPPT(), minMax.MinColor());
    const TColor maxColor = MarkColor(MaxPPT(), minMax.MaxColor());
    TCanvas* g = picture_.Begin(b, marksBox, MarksLook(minColor, maxColor));
    if (minMax.MinVisible())
        picture_.DrawMark(minMark, minColor);
    if (minMax.MaxVisible())
        picture_.DrawMark(maxMark, maxColor);
    // Text and fill colour are handed over through the settings, so both must be set before
    // DrawBar.
    bar.BarText = ValueText();
    const bool inSector = InSector1() || InSector2() || InSector3();
    // Outside the sectors, or without the option, the bar falls back to its own colour.
    bar.FillColor = bar.Options().Contains(TBarSettings::opUseSectorCol) && inSector ? SectorColor() : bar.Color();
    bar.DrawBar(g, PPT());
    // The top left corner of meterRect_ takes the picture's coordinates back to those of the
    // control.
    picture_.End(Canvas(), meterRect_.TopLeft());

    // The value box is not part of the picture, so its number goes straight to the control's
    // canvas.
    if (options_.Contains(opValue)) {
        const QString& text = IsDesigning() ? SignalSettings()->FormatSample() : ValueText();
        valueBox_.DrawValue(Canvas(), text);
    }
}

} // namespace qu
