// The vertical meter: layout, painting, value box and pointer.
#include "library/controls/QuVMeter.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuVMeter::TQuVMeter(TComponent* AOwner) : TQuLinearMeter(AOwner)
{
    ListenTo(&valueBox_);
    SetBounds(Left(), Top(), 98, 273);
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

// --- Layout ----------------------------------------------------------------------------------

void TQuVMeter::Measure()
{
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();

    MeasureNames(canvas);
    valueBox_.Measure(canvas, signal.FormatSample(), signal.ValueUnit(), options_.Contains(opUnit));
    const int sampleWidth = valueBox_.SampleWidth(), sampleHeight = valueBox_.SampleHeight();
    const int unitWidth = valueBox_.UnitWidth();

    scale.MeasureVertical(canvas, signal.ValueFrom(), signal.ValueTo());

    const int bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness(), bv = valueBox_.Bevel()->Thickness();
    const int ob = options_.Contains(opBevelOuter) ? 2 * bo : 0;
    const int ib = options_.Contains(opBevelInner) ? 2 * bi : 0;
    const int t = scale.TickLength / 2;

    int h = scale.ScaleHeight + (options_.Contains(opBevelOuter) ? 2 * bo + scale.TickLength : 0);
    int w = ob;
    if (options_.Contains(opName1)) {
        h += name1Height_;
        w = std::max(w, name1Width_ + ob);
    }
    if (options_.Contains(opName2)) {
        h += name2Height_;
        w = std::max(w, name2Width_ + ob);
    }
    if (options_.Contains(opBevelInner)) {
        h += 2 * bi;
        w = std::max(w, ob + 2 * bi);
    }
    w = std::max(w, ob + ib + scale.ScaleWidth + t + 1);
    if (options_.Contains(opValue)) {
        h += sampleHeight + 2 * bv + bi; // the inner bevel's thickness once, shown or not
        w = std::max(w, ob + ib + sampleWidth + unitWidth + 2 * bv + sampleHeight / 3);
    }
    if (AutoSize() && (w != Width() || h != Height()))
        SetBounds(Left(), Top(), w, h);
}

void TQuVMeter::Paint()
{
    Measure();
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();
    TRect r = ClientRect();

    int a = 0;
    if (options_.Contains(opBevelOuter)) {
        BevelOuter()->DrawBevel(canvas, r);
        a = BevelOuter()->Spacing() / 2;
    }
    DrawNames(canvas, r, a, options_.Contains(opName1), options_.Contains(opName2));

    canvas->SetFont(valueBox_.Font());
    valueBox_.Clear();
    // Without room left under the names there is no value box either.
    if (options_.Contains(opValue) && !r.IsEmpty()) {
        const int h = valueBox_.DrawFrameAtTop(canvas, r, valueBox_.SampleHeight() / 3, Font()->Color(),
                                               signal.ValueUnit(), options_.Contains(opUnit));
        r.Top += h + BevelOuter()->Spacing();
    }

    if (options_.Contains(opBevelInner))
        BevelInner()->DrawBevel(canvas, r);
    meterRect_ = r;
    const int tick = scale.TickLength, subTick = scale.SubTickLength, t = tick / 2;
    r.Top += t;
    r.Bottom -= t + 1;
    tooSmall_ = r.Width() < 2 || r.Height() < 2;
    if (tooSmall_)
        return;

    // Centred on the control's whole width, not on the room left inside the bevels.
    const int x0 = (Width() - scale.ScaleWidth - t) / 2;
    if (scale.PosLeftTop()) {
        scaleRect_ = TRect(x0, r.Top, x0 + scale.ScaleWidth, r.Bottom);
        pointerEdge1_ = scaleRect_.Right - t;
        pointerEdge2_ = pointerEdge1_ + tick;
        if (options_.Contains(opSector))
            DrawSectorStrip(TRect(scaleRect_.Right - subTick + 1, r.Top, scaleRect_.Right, r.Bottom));
    } else {
        scaleRect_ = TRect(x0 + t, r.Top, x0 + t + scale.ScaleWidth, r.Bottom);
        pointerEdge1_ = scaleRect_.Left - t;
        pointerEdge2_ = pointerEdge1_ + tick;
        if (options_.Contains(opSector))
            DrawSectorStrip(TRect(scaleRect_.Left, r.Top, scaleRect_.Left + subTick, r.Bottom));
    }
    // Ticks and labels lie on top of the sector strip.
    scale.DrawVertical(canvas, scaleRect_);

    CaptureBackgroundIfDirty();
    ValueChanged();
}

void TQuVMeter::DrawSectorStrip(const TRect& Q)
{
    const TSectorSettings& s = *SectorSettings();
    const float k = static_cast<float>((Q.Bottom - Q.Top) / 1000.0L);
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Pen()->SetStyle(psClear);
    const struct {
        int from, to;
        TColor color;
    } sectors[3] = {{s.Sector1From(), s.Sector1To(), s.Sector1Color()},
                    {s.Sector2From(), s.Sector2To(), s.Sector2Color()},
                    {s.Sector3From(), s.Sector3To(), s.Sector3Color()}};
    for (const auto& sector : sectors) {
        if (!(static_cast<long long>(sector.to) - sector.from > 0 && sector.to > 0 && sector.from < 1000))
            continue;
        canvas->Brush()->SetColor(sector.color);
        const int bottom = Q.Bottom - Round(std::max(0, sector.from) * static_cast<long double>(k)) + 1;
        const int top = Q.Bottom - Round(std::min(1000, sector.to) * static_cast<long double>(k));
        canvas->Rectangle(Q.Left, top, Q.Right, bottom);
    }
    canvas->Pen()->SetStyle(psSolid);
}

// --- Moving parts ----------------------------------------------------------------------------

TQuLinearMeter::TPointerShapes TQuVMeter::LayoutPointer() const
{
    const TScaleSettings& scale = *ScaleSettings();
    const int yB = scale.ScaleStart - meterRect_.Top;
    const int yT = scale.ScaleEnd - meterRect_.Top;
    const float k = static_cast<float>((yB - yT) / 1000.0L);
    auto y = [&](int p) { return yB - Round(p * static_cast<long double>(k)); };
    const int tick = scale.TickLength, t2 = tick / 2;
    const int yP = y(PPT()), yMin = y(MinPPT()), yMax = y(MaxPPT());
    TPointerShapes s;
    if (scale.PosLeftTop()) {
        // Pointer right of the scale, tip pointing left; marks between tip and scale.
        const int x1 = pointerEdge2_ - 1 - meterRect_.Left;
        const int xm = x1 - 2 * tick + 4;
        s = {{{x1, yP + t2}, {x1, yP - t2}, {x1 - tick, yP}},
             {{xm, yMin}, {xm, yMin + t2}, {xm + tick, yMin}},
             {{xm, yMax}, {xm, yMax - t2}, {xm + tick, yMax}}};
    } else {
        const int x1 = pointerEdge1_ - meterRect_.Left;
        const int xm = x1 + tick - 4;
        s = {{{x1, yP - t2}, {x1, yP + t2}, {x1 + tick, yP}},
             {{xm, yMin}, {xm + tick, yMin + t2}, {xm + tick, yMin}},
             {{xm, yMax}, {xm + tick, yMax - t2}, {xm + tick, yMax}}};
    }
    return s;
}

void TQuVMeter::ValueChanged()
{
    TQuLinearMeter::ValueChanged();
    if (tooSmall_ || !(Visible() || IsDesigning()))
        return;
    if (options_.Contains(opValue))
        DrawValue();
    DrawPointer(Canvas());
}

// The value text, right-aligned on the box colour, goes to the screen in one piece.
void TQuVMeter::DrawValue()
{
    const QString& text = IsDesigning() ? SignalSettings()->FormatSample() : ValueText();
    valueBox_.DrawValue(Canvas(), text);
}

void TQuVMeter::UpdateAlarm()
{
    if (tooSmall_)
        return;
    TQuLinearMeter::UpdateAlarm();
}

} // namespace qu
