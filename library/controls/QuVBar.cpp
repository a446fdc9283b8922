// The vertical bar: layout and the marks beside the bar.
#include "library/controls/QuVBar.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuVBar::TQuVBar(TComponent* AOwner) : TQuBarIndicator(AOwner)
{
    SetBounds(Left(), Top(), 67, 165);
    barSettings_->SetminWidth(9);
    barSettings_->SetminHeight(100);
    optionBits_ = DefaultOptions().Bits();
    if (IsDesigning())
        Loaded();
}

void TQuVBar::Measure()
{
    MeasureNames(Canvas());
    MeasureValueBox();
    const TBarSettings& bar = *barSettings_;
    const long long bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness(), bv = valueBox_.Bevel()->Thickness();
    const long long bb = bar.Bevel()->Thickness();
    const long long ob = Has(mBevelOuter) ? 2 * bo : 0, ib = Has(mBevelInner) ? 2 * bi : 0;
    const long long minW = bar.minWidth(), minH = bar.minHeight();
    const long long sw = valueBox_.SampleWidth(), sh = valueBox_.SampleHeight(), uw = valueBox_.UnitWidth();
    const long long m = minW + 2LL * bar.Bevel()->Spacing();
    markSize_ = Coord(m);
    const bool marks = MinMax()->MinVisible() || MinMax()->MaxVisible();

    long long x = minW + bb, h = 0;
    if (Has(mBevelOuter)) {
        h = 2 * bb + minH + 2 * bo;
        x = 2 * bo;
    } else {
        h = minH + 2 * bb;
    }
    if (marks)
        x += m + 2;
    long long w = x;
    if (Has(mOverflow))
        h += minW;
    else if (marks)
        h += m / 2;
    if (Has(mName1)) {
        h += name1Height_;
        x = ob;
        w = std::max(w, name1Width_ + ob);
    }
    if (Has(mName2)) {
        h += name2Height_;
        x = ob;
        w = std::max(w, name2Width_ + ob);
    }
    if (Has(mBevelInner)) {
        h += 2 * bi;
        w = std::max(w, x + 2 * bi);
    }
    w = std::max(w, ob + ib + 2 * bb + minW);
    if (Has(mValue)) {
        h += sh + 2 * bv + bi; // the inner bevel's thickness once, shown or not
        w = std::max(w, ob + ib + sw + uw + 2 * bv + sh);
    }
    ApplyComputedSize(w, h, !AutoSize());
}

void TQuVBar::Paint()
{
    Measure();
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    int a = 0;
    if (Has(mBevelOuter)) {
        BevelOuter()->DrawBevel(canvas, r);
        a = BevelOuter()->Spacing() / 2;
    }
    DrawNames(canvas, r, a, Has(mName1), Has(mName2));
    canvas->SetFont(valueBox_.Font());
    if (Has(mValue)) {
        const int h = valueBox_.DrawFrameAtTop(canvas, r, valueBox_.SampleHeight() / 3, Font()->Color(),
                                               SignalSettings()->ValueUnit(), Has(mUnit));
        r.Top = Coord(static_cast<long long>(r.Top) + h + BevelOuter()->Spacing());
    }
    if (Has(mBevelInner))
        BevelInner()->DrawBevel(canvas, r);

    const TBarSettings& bar = *barSettings_;
    const long long bb = bar.Bevel()->Thickness(), minW = bar.minWidth(), m = markSize_;
    const bool marks = MinMax()->MinVisible() || MinMax()->MaxVisible();
    const long long t = minW + 2 * bb - 1; // the triangles' size
    long long top = r.Top, bottom = r.Bottom;
    if (Has(mOverflow)) {
        const long long e = (minW + 2 * bb + 5) / 2;
        top += e;
        bottom -= e;
    } else if (marks) {
        top += m / 2;
        bottom -= m / 2;
    }
    // Centred on the control's whole width; with marks, moved left to make room for the strip.
    const long long bw = 2 * bb + minW;
    const long long left = marks ? (Width() - bw - m) / 2 + 1 : (Width() - bw) / 2;
    r = TRect(Coord(left), Coord(top), Coord(left + bw), Coord(bottom));

    trianglesPlaced_ = Has(mOverflow);
    if (trianglesPlaced_) {
        const int y1 = Coord(top - 3), y2 = Coord(bottom + 2);
        const int l = r.Left, tr = Coord(left + t), tm = Coord(left + t / 2);
        first_[0] = {l, y1}, first_[1] = {tr, y1}, first_[2] = {tm, Coord(y1 - t / 2)}, first_[3] = {l, y1};
        second_[0] = {l, y2}, second_[1] = {tr, y2}, second_[2] = {tm, Coord(y2 + t / 2)}, second_[3] = {l, y2};
        DrawOverflowMarks(canvas, clBtnFace, clBtnFace);
    }
    bar.Bevel()->DrawBevel(canvas, r);
    barSettings_->BarRect = r;
    markStrip_ = TRect(r.Right, Coord(r.Top - m / 2 - 1), Coord(r.Right + m + 1), Coord(r.Bottom + m / 2 + 1));
    tooSmall_ = r.IsEmpty();
    CaptureStrip();
    ValueChanged();
}

void TQuVBar::LayoutMarks(TPoint MinMark[3], TPoint MaxMark[3]) const
{
    const TRect& bar = barSettings_->BarRect;
    const long long a = static_cast<long long>(bar.Top) - markStrip_.Top;
    const long long b = static_cast<long long>(bar.Bottom) - markStrip_.Top;
    const float k = static_cast<float>((b - a + 1) / 1000.0L);
    const int yMax = Coord(b - Round64(MaxPPT() * static_cast<long double>(k)));
    const int yMin = Coord(b - Round64(MinPPT() * static_cast<long double>(k)));
    const int m = markSize_;
    MinMark[0] = {0, yMin}, MinMark[1] = {m, yMin}, MinMark[2] = {m, yMin + m / 2};
    MaxMark[0] = {0, yMax}, MaxMark[1] = {m, yMax}, MaxMark[2] = {m, yMax - m / 2};
}

} // namespace qu
