// The horizontal bar: layout and the marks above the bar.
#include "library/controls/QuHBar.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuHBar::TQuHBar(TComponent* AOwner) : TQuBarIndicator(AOwner)
{
    SetBounds(Left(), Top(), 115, 74);
    BevelInner()->SetSpacing(0);
    barSettings_->SetminWidth(100);
    barSettings_->SetminHeight(9);
    optionBits_ = DefaultOptions().Bits();
    if (IsDesigning())
        Loaded();
}

// Measures inside Paint: the sizes it computes are the ones the layout below uses.
void TQuHBar::Measure()
{
    MeasureNames(Canvas());
    MeasureValueBox();
    const TBarSettings& bar = *barSettings_;
    const long long bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness(), bv = valueBox_.Bevel()->Thickness();
    const long long bb = bar.Bevel()->Thickness();
    const long long ob = Has(mBevelOuter) ? 2 * bo : 0, ib = Has(mBevelInner) ? 2 * bi : 0;
    const long long minW = bar.minWidth(), minH = bar.minHeight();
    const long long sw = valueBox_.SampleWidth(), sh = valueBox_.SampleHeight(), uw = valueBox_.UnitWidth();
    const long long m = minH + 2LL * bar.Bevel()->Spacing();
    markSize_ = Coord(m);
    const bool marks = MinMax()->MinVisible() || MinMax()->MaxVisible();

    long long h = 0, w = 0;
    if (Has(mBevelOuter)) {
        h = 2 * bb + 2 * bo + minH;
        w = 2 * bo + minW;
    } else {
        h = 2 * bb + minH;
        w = minW;
    }
    const long long w0 = w;
    if (Has(mOverflow))
        w += minH + 6;
    else if (marks)
        w += m;
    if (Has(mName1)) {
        h += name1Height_;
        w = std::max(w, name1Width_ + ob + ib);
    }
    if (Has(mName2)) {
        h += name2Height_;
        w = std::max(w, name2Width_ + ob + ib);
    }
    if (Has(mBevelInner)) {
        const long long x = Has(mName1) || Has(mName2) ? ob + ib : w0;
        h += 2 * bi;
        w = std::max(w, x + 2 * bi);
    }
    if (Has(mValue)) {
        h += sh + 2 * bv + bi - sh / 6;
        w = std::max(w, ob + ib + sw + uw + 2 * bv + sh / 3);
    }
    if (marks)
        h += m;
    ApplyComputedSize(w, h, !AutoSize());
}

void TQuHBar::Paint()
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
    // The inner bevel comes before the value box here: the box sits inside it.
    if (Has(mBevelInner))
        BevelInner()->DrawBevel(canvas, r);
    canvas->SetFont(valueBox_.Font());
    if (Has(mValue)) {
        const int h = valueBox_.DrawFrameAtTop(canvas, r, valueBox_.SampleHeight() / 6, Font()->Color(),
                                               SignalSettings()->ValueUnit(), Has(mUnit));
        r.Top = Coord(static_cast<long long>(r.Top) + h + BevelInner()->Spacing());
    }

    const TBarSettings& bar = *barSettings_;
    const long long bb = bar.Bevel()->Thickness(), minH = bar.minHeight(), m = markSize_;
    const bool marks = MinMax()->MinVisible() || MinMax()->MaxVisible();
    const long long bh = 2 * bb + minH;
    const long long height = static_cast<long long>(r.Bottom) - r.Top;
    const long long top = r.Top + (marks ? (height - bh + m) / 2 : (height - bh) / 2);
    long long left = r.Left, right = r.Right;
    const long long t = bh - 1;
    trianglesPlaced_ = Has(mOverflow);
    if (trianglesPlaced_) {
        const long long e = (t + 6) / 2;
        left += e;
        right -= e;
        const int y = Coord(top), yb = Coord(top + t), ym = Coord(top + t / 2);
        const int x1 = Coord(left - 3), x2 = Coord(right + 2);
        first_[0] = {x1, y}, first_[1] = {x1, yb}, first_[2] = {Coord(x1 - t / 2), ym}, first_[3] = {x1, y};
        second_[0] = {x2, y}, second_[1] = {x2, yb}, second_[2] = {Coord(x2 + t / 2), ym}, second_[3] = {x2, y};
        DrawOverflowMarks(canvas, clBtnFace, clBtnFace);
    } else if (marks) {
        left += m / 2;
        right -= m / 2;
    }
    r = TRect(Coord(left), Coord(top), Coord(right), Coord(top + bh));
    bar.Bevel()->DrawBevel(canvas, r);
    barSettings_->BarRect = r;
    markStrip_ = TRect(Coord(r.Left - m / 2), Coord(r.Top - m), Coord(r.Right + m / 2 + 1), r.Top);
    tooSmall_ = r.IsEmpty();
    CaptureStrip();
    ValueChanged();
}

void TQuHBar::LayoutMarks(TPoint MinMark[3], TPoint MaxMark[3]) const
{
    const TRect& bar = barSettings_->BarRect;
    const long long a = static_cast<long long>(bar.Left) - markStrip_.Left;
    const long long b = static_cast<long long>(bar.Right) - markStrip_.Left;
    const float k = static_cast<float>((b - a) / 1000.0L);
    const int xMax = Coord(a + Round64(MaxPPT() * static_cast<long double>(k)));
    const int xMin = Coord(a + Round64(MinPPT() * static_cast<long double>(k)));
    const int m = markSize_;
    MinMark[0] = {xMin, 0}, MinMark[1] = {xMin, m}, MinMark[2] = {xMin - m / 2, 0};
    MaxMark[0] = {xMax, 0}, MaxMark[1] = {xMax + m / 2, 0}, MaxMark[2] = {xMax, m};
}

} // namespace qu
