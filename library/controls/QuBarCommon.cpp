// The vertical and horizontal bars: layout along either axis, the marks and the flashing.
#include "library/controls/QuBarCommon.h"
#include "library/services/QuFlashT.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

TQuBarIndicator::TQuBarIndicator(TComponent* AOwner, TAxis Axis)
    : TQuIndicator(AOwner), axis_(Axis), barSettings_(std::make_unique<TBarSettings>(this))
{
    // Stays open until Loaded calls EndUpdate, which happens at the end of this constructor only
    // when designing.
    BeginUpdate();
    ListenTo(&valueBox_);
    ListenTo(barSettings_.get());
    // Both bevels start switched off. The bits are written directly because StoreOptions would
    // also touch the flash timer and repaint.
    optionBits_ = (1u << mValue) | (1u << mName1) | (1u << mName2) | (1u << mOverflow) | (1u << mUnit);
    barSettings_->Bevel()->SetSpacing(1);
    barSettings_->Bevel()->SetColor(clBlack);
    // The minimum of 100 lies along the bar's axis and the 9 across it.
    if (Axis == TAxis::Horizontal) {
        SetBounds(Left(), Top(), 115, 74);
        BevelInner()->SetSpacing(0);
        barSettings_->SetminWidth(100);
        barSettings_->SetminHeight(9);
    } else {
        SetBounds(Left(), Top(), 67, 165);
        barSettings_->SetminWidth(9);
        barSettings_->SetminHeight(100);
    }
    if (IsDesigning())
        Loaded();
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
    // Switching the overflow display off ends the flashing. With it on, a value already out of
    // range joins the timer at once, without waiting for the next alarm change.
    if (!((Bits >> mOverflow) & 1u))
        FlashTimerRemove(this);
    else if (Overflow() || Underflow())
        FlashTimerAdd(this, AlarmFlashDivider);
    optionBits_ = Bits;
    Invalidate();
}

void TQuBarIndicator::SettingsChanged(TObject* Sender)
{
    // Calls TQuAnalogGControl directly, passing over the immediate base TQuIndicator, unlike
    // MinMaxChanged.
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
    // Without the overflow option the base class's alarm handling is skipped as well.
    if (!Has(mOverflow))
        return;
    TQuIndicator::UpdateAlarm();
    // Once the alarm is over, both triangles are filled with the face colour, or the last flash
    // colour would stay on screen.
    if (!alarm_ && trianglesPlaced_ && (Visible() || IsDesigning()))
        DrawOverflowMarks(Canvas(), clBtnFace, clBtnFace);
}

void TQuBarIndicator::FlashTick(bool On)
{
    if (!Visible() || !Has(mOverflow) || !trianglesPlaced_)
        return;
    const TColor flash = On ? FlashColorOn() : FlashColorOff();
    // The pipeline has clamped PPT: 1000 is over the range, anything below it under.
    // The first triangle is the left one of a horizontal bar, the top one of a vertical bar.
    const bool first = (PPT() >= 1000) == (axis_ == TAxis::Vertical);
    // At 1000 a vertical bar flashes its top triangle and a horizontal one its right triangle;
    // below 1000 it is the bottom or the left one. The other triangle gets the face colour.
    DrawOverflowMarks(Canvas(), first ? flash : clBtnFace, first ? clBtnFace : flash);
}

// --- Layout ----------------------------------------------------------------------------------

void TQuBarIndicator::Measure()
{
    // Names and value box are measured first, because the sample and unit sizes read below come
    // from that.
    MeasureNames(Canvas());
    MeasureValueBox();
    const TBarSettings& bar = *barSettings_;
    const bool vertical = axis_ == TAxis::Vertical;
    const long long bo = BevelOuter()->Thickness(), bi = BevelInner()->Thickness(), bv = valueBox_.Bevel()->Thickness();
    const long long bb = bar.Bevel()->Thickness();
    // These are zero when a bevel is switched off, whereas bo and bi keep the plain thickness.
    const long long ob = Has(mBevelOuter) ? 2 * bo : 0, ib = Has(mBevelInner) ? 2 * bi : 0;
    const long long minW = bar.minWidth(), minH = bar.minHeight();
    const long long sw = valueBox_.SampleWidth(), sh = valueBox_.SampleHeight(), uw = valueBox_.UnitWidth();
    // The marks are as deep as the bar is thick, with the bar bevel's spacing on both sides.
    const long long m = (vertical ? minW : minH) + 2LL * bar.Bevel()->Spacing();
    // With the constructor's minimum of 9 and spacing of 1 this is 11.
    markSize_ = Coord(m);
    const bool marks = MinMax()->MinVisible() || MinMax()->MaxVisible();

    // x: where the inner bevel's room starts across the bar.
    long long h = 2 * bb + minH + ob, x = 0, w = 0;
    if (vertical) {
        x = (Has(mBevelOuter) ? ob : minW + bb) + (marks ? m + 2 : 0);
        w = x;
        if (Has(mOverflow))
            h += minW;
        else if (marks)
            h += m / 2;
    } else {
        x = ob + minW;
        // Room for the triangles takes the place of room for the marks; the two are not added
        // together.
        w = x + (Has(mOverflow) ? minH + 6 : marks ? m : 0);
        if (marks)
            h += m;
    }
    const long long nameRoom = vertical ? ob : ob + ib;
    AddNamesRoom(w, h, nameRoom, Has(mName1), Has(mName2));
    // With a name shown, the inner bevel's minimum width counts from the names' room instead of
    // the start worked out above.
    if (Has(mName1) || Has(mName2))
        x = nameRoom;
    if (Has(mBevelInner)) {
        h += 2 * bi;
        w = std::max(w, x + 2 * bi);
    }
    if (vertical)
        w = std::max(w, ob + ib + 2 * bb + minW);
    if (Has(mValue)) {
        // The inner bevel's thickness once, shown or not.
        h += sh + 2 * bv + bi - (vertical ? 0 : sh / 6);
        w = std::max(w, ob + ib + sw + uw + 2 * bv + (vertical ? sh : sh / 3));
    }
    ApplyComputedSize(w, h, !AutoSize());
}

void TQuBarIndicator::Paint()
{
    // Must come first: it may resize the control and it sets markSize_, and both are used in the
    // layout below.
    Measure();
    TCanvas* canvas = Canvas();
    const bool vertical = axis_ == TAxis::Vertical;
    TRect r = ClientRect();
    DrawFrameAndNames(canvas, r, Has(mBevelOuter), Has(mName1), Has(mName2));
    // The horizontal bar's value box sits inside the inner bevel, the vertical bar's above it.
    if (Has(mBevelInner) && !vertical)
        BevelInner()->DrawBevel(canvas, r);
    canvas->SetFont(valueBox_.Font());
    if (Has(mValue)) {
        const int sh = valueBox_.SampleHeight();
        const int h = valueBox_.DrawFrameAtTop(canvas, r, vertical ? sh / 3 : sh / 6, Font()->Color(),
                                               SignalSettings()->ValueUnit(), Has(mUnit));
        const int spacing = vertical ? BevelOuter()->Spacing() : BevelInner()->Spacing();
        // Moves the top below the value box, so r becomes the room left for the inner bevel of a
        // vertical bar and for the bar itself.
        r.Top = Coord(static_cast<long long>(r.Top) + h + spacing);
    }
    if (Has(mBevelInner) && vertical)
        BevelInner()->DrawBevel(canvas, r);

    // Set before the placing functions, which read it to decide whether to compute and draw the
    // triangles. It is false until the first paint, which keeps FlashTick and UpdateAlarm from
    // drawing points not yet placed.
    trianglesPlaced_ = Has(mOverflow);
    r = vertical ? PlaceVerticalBar(canvas, r) : PlaceHorizontalBar(canvas, r);
    barSettings_->Bevel()->DrawBevel(canvas, r);
    barSettings_->BarRect = r;
    // The strip above a horizontal bar, right of a vertical one.
    const long long m = markSize_;
    // The strip reaches half a mark past both ends of the bar, so marks at 0 and 1000 are not cut
    // off. With a mark size of 11, a vertical strip starts 6 above the bar and ends 6 below it.
    markStrip_ = vertical ? TRect(r.Right, Coord(r.Top - m / 2 - 1), Coord(r.Right + m + 1), Coord(r.Bottom + m / 2 + 1))
                          : TRect(Coord(r.Left - m / 2), Coord(r.Top - m), Coord(r.Right + m / 2 + 1), r.Top);
    tooSmall_ = r.IsEmpty();
    // The picture is taken after frame and bevels are drawn but before any mark is, so it holds
    // the bare background. ValueChanged then draws marks, bar and value on top.
    CaptureStrip();
    ValueChanged();
}

// Centred in the room's height, below the mark strip; the triangles left and right of it.
TRect TQuBarIndicator::PlaceHorizontalBar(TCanvas* Canvas, const TRect& R)
{
    const TBarSettings& bar = *barSettings_;
    const long long bb = bar.Bevel()->Thickness(), minH = bar.minHeight(), m = markSize_;
    const bool marks = MinMax()->MinVisible() || MinMax()->MaxVisible();
    const long long bh = 2 * bb + minH;
    const long long height = static_cast<long long>(R.Bottom) - R.Top;
    // Bar and mark strip are centred as one block. In a height of 40 with a bar of 13 and marks of
    // 11, the top is at 19, leaving 8 above the strip and 8 below the bar.
    const long long top = R.Top + (marks ? (height - bh + m) / 2 : (height - bh) / 2);
    long long left = R.Left, right = R.Right;
    const long long t = bh - 1;
    if (trianglesPlaced_) {
        // Room for a triangle of depth t / 2 and a small gap. With t = 12, e is 9: the left base
        // stands 3 outside the bar and its tip 6 further, exactly on R.Left, while the right tip
        // lands on R.Right - 1.
        const long long e = (t + 6) / 2;
        left += e;
        right -= e;
        const int y = Coord(top), yb = Coord(top + t), ym = Coord(top + t / 2);
        const int x1 = Coord(left - 3), x2 = Coord(right + 2);
        first_[0] = {x1, y}, first_[1] = {x1, yb}, first_[2] = {Coord(x1 - t / 2), ym}, first_[3] = {x1, y};
        second_[0] = {x2, y}, second_[1] = {x2, yb}, second_[2] = {Coord(x2 + t / 2), ym}, second_[3] = {x2, y};
        DrawOverflowMarks(Canvas, clBtnFace, clBtnFace);
    } else if (marks) {
        left += m / 2;
        right -= m / 2;
    }
    return TRect(Coord(left), Coord(top), Coord(right), Coord(top + bh));
}

// Centred on the control's whole width (with marks, moved left to make room for the strip on its
// right); the triangles above and below it.
TRect TQuBarIndicator::PlaceVerticalBar(TCanvas* Canvas, const TRect& R)
{
    const TBarSettings& bar = *barSettings_;
    const long long bb = bar.Bevel()->Thickness(), minW = bar.minWidth(), m = markSize_;
    const bool marks = MinMax()->MinVisible() || MinMax()->MaxVisible();
    const long long t = minW + 2 * bb - 1; // the triangles' size
    long long top = R.Top, bottom = R.Bottom;
    if (Has(mOverflow)) {
        // The same room as in the horizontal case, since minW + 2 * bb + 5 equals t + 6.
        const long long e = (minW + 2 * bb + 5) / 2;
        top += e;
        bottom -= e;
    } else if (marks) {
        top += m / 2;
        bottom -= m / 2;
    }
    const long long bw = 2 * bb + minW;
    // In a width of 67 with a bar of 13 and marks of 11, left is 22; without marks it is 27.
    const long long left = marks ? (Width() - bw - m) / 2 + 1 : (Width() - bw) / 2;
    const TRect r(Coord(left), Coord(top), Coord(left + bw), Coord(bottom));
    if (trianglesPlaced_) {
        const int y1 = Coord(top - 3), y2 = Coord(bottom + 2);
        const int l = r.Left, tr = Coord(left + t), tm = Coord(left + t / 2);
        first_[0] = {l, y1}, first_[1] = {tr, y1}, first_[2] = {tm, Coord(y1 - t / 2)}, first_[3] = {l, y1};
        second_[0] = {l, y2}, second_[1] = {tr, y2}, second_[2] = {tm, Coord(y2 + t / 2)}, second_[3] = {l, y2};
        DrawOverflowMarks(Canvas, clBtnFace, clBtnFace);
    }
    return r;
}

void TQuBarIndicator::LayoutMarks(TPoint MinMark[3], TPoint MaxMark[3]) const
{
    const TRect& bar = barSettings_->BarRect;
    const int m = markSize_;
    if (axis_ == TAxis::Horizontal) {
        const long long a = static_cast<long long>(bar.Left) - markStrip_.Left;
        const long long b = static_cast<long long>(bar.Right) - markStrip_.Left;
        // Pixels per thousandth of the range. With a bar 200 wide and a = 5, k is 0.2 and a
        // maximum of 500 lands at 105.
        const float k = static_cast<float>((b - a) / 1000.0L);
        const int xMax = Coord(a + Round64(MaxPPT() * static_cast<long double>(k)));
        const int xMin = Coord(a + Round64(MinPPT() * static_cast<long double>(k)));
        // The minimum mark extends to the left of its position and the maximum mark to the right,
        // so at equal values they share an edge and do not cover each other.
        MinMark[0] = {xMin, 0}, MinMark[1] = {xMin, m}, MinMark[2] = {xMin - m / 2, 0};
        MaxMark[0] = {xMax, 0}, MaxMark[1] = {xMax + m / 2, 0}, MaxMark[2] = {xMax, m};
        return;
    }
    const long long a = static_cast<long long>(bar.Top) - markStrip_.Top;
    const long long b = static_cast<long long>(bar.Bottom) - markStrip_.Top;
    const float k = static_cast<float>((b - a + 1) / 1000.0L);
    // Counted up from the bottom, as y grows downward. With b = 205 and k = 0.2, 0 lies at 205 and
    // 1000 at 5.
    const int yMax = Coord(b - Round64(MaxPPT() * static_cast<long double>(k)));
    const int yMin = Coord(b - Round64(MinPPT() * static_cast<long double>(k)));
    MinMark[0] = {0, yMin}, MinMark[1] = {m, yMin}, MinMark[2] = {m, yMin + m / 2};
    MaxMark[0] = {0, yMax}, MaxMark[1] = {m, yMax}, MaxMark[2] = {m, yMax - m / 2};
}

void TQuBarIndicator::DrawOverflowMarks(TCanvas* Canvas, TColor First, TColor Second)
{
    // Pen and brush are set in full on each call, because the flash and alarm handlers draw
    // outside Paint and cannot count on the canvas's state.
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
    // Measures the format's sample text, not the current value, so the layout does not move as the
    // value changes.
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
    // Without a captured strip there is nothing to draw the marks over, so drawing waits for Paint
    // to take the picture.
    if (picture_.Width() < 2 || !(Visible() || IsDesigning()))
        return;
    TBarSettings& bar = *barSettings_;
    bar.BarText = ValueText();

    // The marks over the strip's picture, in one copy.
    const TMinMax& minMax = *MinMax();
    TPoint minMark[3], maxMark[3];
    // The positions are strip coordinates; End below places the finished picture at the strip's
    // corner on the canvas.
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
        // While designing, the sample text stands in for a live value.
        const QString& text = IsDesigning() ? SignalSettings()->FormatSample() : ValueText();
        valueBox_.DrawValue(Canvas(), text);
    }
}

} // namespace qu
