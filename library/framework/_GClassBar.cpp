// The bar settings and the drawing of a bar in its three styles.
#include "library/drawing/_GClassDrawing.h"
#include "library/drawing/_QuProcDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"
#include <QSignalBlocker>
#include <algorithm>

namespace qu {

// Font and bevel are owned here, and both report their own edits through DoChange, so an owner
// listens to this one object only.
TBarSettings::TBarSettings(QObject* parent)
    : TQuPersistent(parent), font_(std::make_unique<TFont>()), bevel_(std::make_unique<TQuSBevel>()),
      bar_(std::make_unique<TBitmap>()), text_(std::make_unique<TBitmap>())
{
    font_->SetColor(clBtnHighlight);
    bevel_->SetStyle(bsLowered);
    bevel_->SetSpacing(0);
    bevel_->SetBevelLine(blNone);
    bevel_->SetWidth(1);
    bevel_->SetColor(clBtnFace);
    // Connected after the defaults are set, so building the object does not count as a change.
    connect(font_.get(), &TFont::changed, this, &TBarSettings::DoChange);
    connect(bevel_.get(), &TQuSBevel::changed, this, &TBarSettings::DoChange);
}

TBarSettings::~TBarSettings() = default;

void TBarSettings::SetStyle(TBarStyle Value)
{
    // The drawing switches have no default branch, so a value outside the three styles is dropped
    // and the old style stays.
    if (Value < bsBar || Value > bsPoint)
        return;
    SetAndNotify(style_, Value);
}

void TBarSettings::SetFont(const TFont* Value)
{
    if (Value == font_.get())
        return;
    font_->Assign(Value);
    DoChange(this);
}

void TBarSettings::SetBevel(const TQuSBevel* Value)
{
    if (Value == bevel_.get())
        return;
    bevel_->Assign(Value);
    Changed();
}

void TBarSettings::SetminHeight(int Value)
{
    // Zero and negative sizes are ignored and the previous minimum stays.
    if (Value > 0)
        SetAndNotify(minHeight_, Value);
}

void TBarSettings::SetminWidth(int Value)
{
    if (Value > 0)
        SetAndNotify(minWidth_, Value);
}

void TBarSettings::AssignTo(TPersistent* Dest) const
{
    auto* dest = dynamic_cast<TBarSettings*>(Dest);
    // A destination of another type, or a null one, is left to the base class.
    if (dest == nullptr) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    // Straight into the fields, so that the destination reports one change only.
    {
        // Both blockers end with this block, so the destination's font and bevel can signal again
        // before Changed() runs.
        const QSignalBlocker fontQuiet(dest->font_.get());
        const QSignalBlocker bevelQuiet(dest->bevel_.get());
        dest->color_ = color_;
        dest->bkColor_ = bkColor_;
        dest->font_->Assign(font_.get());
        dest->options_ = options_;
        dest->style_ = style_;
        dest->bevel_->Assign(bevel_.get());
        dest->minWidth_ = minWidth_;
        dest->minHeight_ = minHeight_;
    }
    dest->Changed();
}

// --- Drawing ---------------------------------------------------------------------------------

void TBarSettings::DrawBar(TCanvas* Canvas, int PPT)
{
    // Taken in 64 bits because the difference of two ints can overflow: Left -2000000000 and Right
    // 2000000000 give 4000000000, which is stored as INT_MAX.
    const long long w = static_cast<long long>(BarRect.Right) - BarRect.Left;
    const long long h = static_cast<long long>(BarRect.Bottom) - BarRect.Top;
    barWidth_ = static_cast<int>(std::clamp<long long>(w, INT_MIN, INT_MAX));
    barHeight_ = static_cast<int>(std::clamp<long long>(h, INT_MIN, INT_MAX));
    // The stored sizes are already up to date here, even when nothing is drawn.
    if (Canvas == nullptr || w < 1 || h < 1)
        return;
    // The longer side sets the direction; a square bar is drawn as a vertical one.
    if (h < w)
        DrawHorizontalBar(Canvas, PPT);
    else
        DrawVerticalBar(Canvas, PPT);
}

// Sets up visible_ and the bitmap that FillBar, XorTexts and CopyBar work on, so it must succeed
// before any of them. The bitmap covers only the part inside the clip rectangle: a bar from 0 to
// 500 clipped to 100..200 gets a bitmap 100 pixels wide. Returns false when no part can be seen.
bool TBarSettings::PrepareBar(TCanvas* Canvas)
{
    visible_ = Intersection(BarRect, Canvas->ClipRect());
    if (visible_.IsEmpty())
        return false;
    if (bar_->Width() != visible_.Width() || bar_->Height() != visible_.Height())
        bar_->SetSize(visible_.Width(), visible_.Height());
    TCanvas* b = bar_->Canvas();
    b->SetCopyMode(cmSrcCopy);
    b->Brush()->SetStyle(bsSolid);
    b->Pen()->SetStyle(psSolid);
    b->Pen()->SetWidth(1);
    // The whole bitmap is painted over, so nothing of the previous drawing shows through when it
    // is reused.
    b->Brush()->SetColor(bkColor_);
    b->FillRect(TRect(0, 0, visible_.Width(), visible_.Height()));
    return true;
}

// The corners may come in either order. With visible_ starting 100 pixels into the bar and a
// bitmap 60 wide, X 50..180 becomes -50..80 and is cut to 0..60.
void TBarSettings::FillBar(long long X1, long long Y1, long long X2, long long Y2, TColor Color)
{
    // Bar coordinates to bitmap coordinates, cut to the bitmap so that no far-away corner
    // reaches the rasteriser.
    const long long dx = static_cast<long long>(visible_.Left) - BarRect.Left;
    const long long dy = static_cast<long long>(visible_.Top) - BarRect.Top;
    const long long w = bar_->Width(), h = bar_->Height();
    const long long l = std::clamp(std::min(X1, X2) - dx, 0LL, w), r = std::clamp(std::max(X1, X2) - dx, 0LL, w);
    const long long t = std::clamp(std::min(Y1, Y2) - dy, 0LL, h), b = std::clamp(std::max(Y1, Y2) - dy, 0LL, h);
    if (l >= r || t >= b)
        return;
    TCanvas* c = bar_->Canvas();
    c->Brush()->SetColor(Color);
    c->FillRect(TRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)));
}

void TBarSettings::DrawHorizontalBar(TCanvas* Canvas, int PPT)
{
    const int W = barWidth_, H = barHeight_;
    if (W < 1 || H < 1 || !PrepareBar(Canvas))
        return;
    const TColor fill = options_.Contains(opUseSectorCol) ? FillColor : color_;
    switch (style_) {
    case bsBar: {
        // PPT counts thousandths of the bar length, so k is pixels per thousandth: W 200 gives
        // 0.2, and PPT 500 ends at column 100.
        const float k = static_cast<float>(W / 1000.0L);
        const long long v = Round64(PPT * static_cast<long double>(k));
        // With opBidir the bar grows from ZeroPPT to either side. For W 200, ZeroPPT 500 and PPT
        // 250, z is 100 and v is 50; FillBar sorts them and fills 50..100.
        const long long z = options_.Contains(opBidir) ? Round64(ZeroPPT * static_cast<long double>(k)) : 0;
        FillBar(z, 0, v, H, fill);
        break;
    }
    case bsPoint: {
        // The marker is 3 pixels wide and its travel is shortened by as much, so PPT 1000 still
        // fits: W 203 puts it at 200..203.
        const float k = static_cast<float>((W - 3) / 1000.0L);
        const long long v = Round64(PPT * static_cast<long double>(k));
        FillBar(v, 0, v + 3, H, fill);
        break;
    }
    case bsLED_Bar: {
        // One LED takes 4 pixels, 3 lit and 1 gap. W 200 has nFull 50 of them; PPT 500 lights n =
        // 25, filled as one block 0..100 and then cut by gaps at columns 3, 7 and so on up to 99.
        const float k = static_cast<float>(W / 4000.0L);
        const long long nFull = Round64(1000 * static_cast<long double>(k));
        // Pixels left over from whole LEDs are shared between the ends: W 201 holds 50 LEDs and
        // starts them at column 1.
        const long long e = (static_cast<long long>(W) + 1 - 4 * nFull) / 2;
        const long long n = Round64(PPT * static_cast<long double>(k));
        if (n > 0) {
            FillBar(e, 0, 4 * n, H, fill);
            // Only the gaps that can be seen: columns e + 4i - 1 inside the visible part.
            const long long x0 = static_cast<long long>(visible_.Left) - BarRect.Left;
            // The loop length follows the visible width, not the bar length. The bounds may take
            // in a gap too many, which FillBar cuts away.
            const long long first = std::max(1LL, (x0 - e + 1) / 4);
            const long long last = std::min(n, (x0 + visible_.Width() - e + 1) / 4 + 1);
            for (long long i = first; i <= last; ++i)
                FillBar(e + 4 * i - 1, 0, e + 4 * i, H, bkColor_);
        }
        break;
    }
    }
    // The text goes in last, because it is combined with the fill and background already in the
    // bitmap.
    if (options_.Contains(opValue))
        XorTexts(false);
    CopyBar(Canvas);
}

void TBarSettings::DrawVerticalBar(TCanvas* Canvas, int PPT)
{
    const int W = barWidth_, H = barHeight_;
    if (W < 1 || H < 1 || !PrepareBar(Canvas))
        return;
    const TColor fill = options_.Contains(opUseSectorCol) ? FillColor : color_;
    switch (style_) {
    case bsBar: {
        const float k = static_cast<float>(H / 1000.0L);
        const long long v = Round64(PPT * static_cast<long double>(k));
        const long long z = options_.Contains(opBidir) ? Round64(ZeroPPT * static_cast<long double>(k)) : 0;
        // Upright bars count from the bottom edge: H 200 and PPT 500 fill rows 100..200.
        FillBar(0, H - v, W, H - z, fill);
        break;
    }
    case bsPoint: {
        const float k = static_cast<float>((H - 3) / 1000.0L);
        const long long v = Round64(PPT * static_cast<long double>(k));
        // The upper edge comes second and FillBar sorts the two. PPT 0 gives the lowest three
        // rows.
        FillBar(0, H - v, W, H - v - 3, fill);
        break;
    }
    case bsLED_Bar: {
        const float k = static_cast<float>(H / 4000.0L);
        const long long nFull = Round64(1000 * static_cast<long double>(k));
        // With H 200 and e 0, row 199 stays background, rows 196 to 198 are the lowest LED and row
        // 195 is the first gap.
        const long long e = (H - 4 * nFull) / 2;
        const long long n = Round64(PPT * static_cast<long double>(k));
        if (n > 0) {
            FillBar(0, H - e - 4 * n, W, H - e - 1, fill);
            // Gap rows H - e - 4i - 1 inside the visible part.
            const long long y0 = static_cast<long long>(visible_.Top) - BarRect.Top;
            const long long y1 = y0 + visible_.Height();
            // Row numbers fall as i grows, so the visible bottom y1 gives the first gap and the
            // visible top y0 the last.
            const long long first = std::max(1LL, (H - e - 1 - y1) / 4);
            const long long last = std::min(n, (H - e - 1 - y0) / 4 + 1);
            for (long long i = first; i <= last; ++i)
                FillBar(0, H - e - 4 * i - 1, W, H - e - 4 * i, bkColor_);
        }
        break;
    }
    }
    if (options_.Contains(opValue))
        XorTexts(true);
    CopyBar(Canvas);
}

// Draws the text on black in a second bitmap and XORs that over the bar. Black has no bits set and
// leaves the bar as it is; text pixels flip the bar's colour, so the text stands out on both the
// fill and the background.
void TBarSettings::XorTexts(bool Vertical)
{
    const int w = bar_->Width(), h = bar_->Height();
    if (text_->Width() != w || text_->Height() != h)
        text_->SetSize(w, h);
    TCanvas* t = text_->Canvas();
    t->SetCopyMode(cmSrcCopy);
    t->Brush()->SetStyle(bsSolid);
    t->Brush()->SetColor(clBlack);
    t->FillRect(TRect(0, 0, w, h));
    t->SetFont(font_.get());
    // Set after the font, so the XOR always uses this colour, whatever colour the settings font
    // has.
    t->Font()->SetColor(clBtnHighlight);
    // XOR needs whole pixels: a blended edge would come out in a third colour.
    t->SetTextAntialias(false);
    t->Brush()->SetStyle(bsClear);
    // The centre of the whole bar, in the coordinates of its visible part.
    const long long cx = barWidth_ / 2 - (static_cast<long long>(visible_.Left) - BarRect.Left);
    const long long cy = barHeight_ / 2 - (static_cast<long long>(visible_.Top) - BarRect.Top);
    // Keeps the position in int range when the bar reaches far beyond its visible part.
    const int x = static_cast<int>(std::clamp<long long>(cx, -65536, 65536));
    const int y = static_cast<int>(std::clamp<long long>(cy, -65536, 65536));
    const bool unit = options_.Contains(opUnit);
    if (!Vertical) {
        // A level bar has room for value and unit on one line; an upright one draws them as two
        // texts placed at the same centre point.
        DrawAnchoredText(t, x, y, unit ? BarText + QLatin1Char(' ') + UnitText : BarText, 4);
    } else if (unit) {
        DrawAnchoredText(t, x, y, BarText, 7);
        DrawAnchoredText(t, x, y, UnitText, 1);
    } else {
        DrawAnchoredText(t, x, y, BarText, 4);
    }
    TCanvas* b = bar_->Canvas();
    b->SetCopyMode(cmSrcInvert);
    b->Draw(0, 0, text_.get());
    b->SetCopyMode(cmSrcCopy);
}

void TBarSettings::CopyBar(TCanvas* Canvas)
{
    // The caller's copy mode is put back after the finished bitmap has gone out in a single copy.
    const TCopyMode mode = Canvas->CopyMode();
    Canvas->SetCopyMode(cmSrcCopy);
    Canvas->Draw(visible_.Left, visible_.Top, bar_.get());
    Canvas->SetCopyMode(mode);
}

} // namespace qu
