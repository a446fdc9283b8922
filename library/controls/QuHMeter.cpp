// The horizontal meter: layout, painting and pointer.
#include "library/controls/QuHMeter.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuHMeter::TQuHMeter(TComponent* AOwner) : TQuLinearMeter(AOwner), fontUnit_(std::make_unique<TFont>(this))
{
    ListenTo(fontUnit_.get());
    SetBounds(Left(), Top(), 263, 118);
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

// --- Layout ----------------------------------------------------------------------------------

void TQuHMeter::Measure()
{
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();

    MeasureNames(canvas);
    canvas->SetFont(fontUnit_.get());
    unitHeight_ = canvas->TextHeight(signal.ValueUnit());

    scale.MeasureHorizontal(canvas, signal.ValueFrom(), signal.ValueTo());

    const int bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness();
    const int ob = options_.Contains(opBevelOuter) ? 2 * bo : 0;
    const int ib = options_.Contains(opBevelInner) ? 2 * bi : 0;
    const int t = scale.TickLength / 2;

    int h = ob + scale.ScaleHeight + t + scale.LabelHeight / 2;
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
    w = std::max(w, ob + ib + scale.ScaleWidth);
    if (options_.Contains(opUnit))
        h += unitHeight_ / 2;
    if (AutoSize() && (w != Width() || h != Height()))
        SetBounds(Left(), Top(), w, h);
}

void TQuHMeter::Paint()
{
    Measure();
    TCanvas* canvas = Canvas();
    TScaleSettings& scale = *ScaleSettings();
    TRect r = ClientRect();

    int a = 0;
    if (options_.Contains(opBevelOuter)) {
        BevelOuter()->DrawBevel(canvas, r);
        a = BevelOuter()->Spacing() / 2;
    }
    DrawNames(canvas, r, a, options_.Contains(opName1), options_.Contains(opName2));
    if (options_.Contains(opBevelInner))
        BevelInner()->DrawBevel(canvas, r);

    meterRect_ = r;
    tooSmall_ = r.Width() < 2 || r.Height() < 2;
    if (tooSmall_)
        return;

    const int tick = scale.TickLength, subTick = scale.SubTickLength, t = tick / 2;
    const int m = std::max(scale.LabelWidth, tick) / 2;
    scaleRect_.Left = r.Left + m;
    scaleRect_.Right = r.Right - m - 1;
    if (scale.PosLeftTop()) {
        // Scale on top, pointer below pointing up.
        scaleRect_.Top = r.Top + t;
        scaleRect_.Bottom = scaleRect_.Top + scale.ScaleHeight;
        pointerEdge1_ = scaleRect_.Bottom - t;
        pointerEdge2_ = pointerEdge1_ + tick + 1;
        if (options_.Contains(opSector))
            DrawSectorStrip(TRect(scaleRect_.Left, scaleRect_.Bottom - subTick + 2, scaleRect_.Right, scaleRect_.Bottom + 1));
        scale.DrawHorizontal(canvas, scaleRect_);
        if (options_.Contains(opUnit))
            DrawUnit(pointerEdge2_ - unitHeight_ / 5);
    } else {
        // Unit on top, scale at the bottom, pointer above it pointing down.
        scaleRect_.Top = r.Top + t;
        if (options_.Contains(opUnit)) {
            DrawUnit(r.Top - unitHeight_ / 5);
            scaleRect_.Top = r.Top + Round(unitHeight_ / 1.8L) + t + 1;
        }
        scaleRect_.Bottom = r.Top + scale.ScaleHeight;
        pointerEdge1_ = scaleRect_.Top - t + 1;
        pointerEdge2_ = pointerEdge1_ + tick;
        if (options_.Contains(opSector))
            DrawSectorStrip(TRect(scaleRect_.Left, scaleRect_.Top, scaleRect_.Right, scaleRect_.Top + subTick));
        scale.DrawHorizontal(canvas, scaleRect_);
    }

    CaptureBackgroundIfDirty();
    ValueChanged();
}

// The unit text centred on the control, its top at Top.
void TQuHMeter::DrawUnit(int Top)
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(fontUnit_.get());
    canvas->Brush()->SetStyle(bsClear);
    DrawAnchoredText(canvas, Width() / 2, Top, SignalSettings()->ValueUnit(), 1);
}

void TQuHMeter::DrawSectorStrip(const TRect& Q)
{
    const TSectorSettings& s = *SectorSettings();
    const float k = static_cast<float>((Q.Right - Q.Left) / 1000.0L);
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
        canvas->Pen()->SetColor(sector.color);
        const int left = Q.Left + Round(std::max(0, sector.from) * static_cast<long double>(k));
        const int right = Q.Left + Round(std::min(1000, sector.to) * static_cast<long double>(k)) + 1;
        canvas->Rectangle(left, Q.Top, right, Q.Bottom);
    }
    canvas->Pen()->SetStyle(psSolid);
}

// --- Moving parts ----------------------------------------------------------------------------

TQuLinearMeter::TPointerShapes TQuHMeter::LayoutPointer() const
{
    const TScaleSettings& scale = *ScaleSettings();
    const int xL = scale.ScaleStart - meterRect_.Left;
    const int xR = scale.ScaleEnd - meterRect_.Left;
    const float k = static_cast<float>((xR - xL) / 1000.0L);
    auto x = [&](int p) { return Round(p * static_cast<long double>(k)) + xL; };
    const int tick = scale.TickLength, t2 = tick / 2;
    const int xP = x(PPT()), xMin = x(MinPPT()), xMax = x(MaxPPT());
    TPointerShapes s;
    if (scale.PosLeftTop()) {
        const int yb = pointerEdge2_ - meterRect_.Top - 2;
        const int ym = pointerEdge1_ - meterRect_.Top - t2 - 3;
        s = {{{xP - t2, yb}, {xP + t2, yb}, {xP, yb - tick}},
             {{xMin, ym}, {xMin - t2, ym}, {xMin, ym + tick}},
             {{xMax, ym}, {xMax + t2, ym}, {xMax, ym + tick}}};
    } else {
        const int yb = pointerEdge1_ - meterRect_.Top;
        const int ym = pointerEdge2_ - meterRect_.Top + t2 + 3;
        s = {{{xP - t2, yb}, {xP + t2, yb}, {xP, yb + tick}},
             {{xMin, ym}, {xMin - t2, ym}, {xMin, ym - tick}},
             {{xMax, ym}, {xMax + t2, ym}, {xMax, ym - tick}}};
    }
    return s;
}

void TQuHMeter::ValueChanged()
{
    TQuLinearMeter::ValueChanged();
    if (Visible() || IsDesigning())
        DrawPointer(Canvas());
}

} // namespace qu
