/*
 * Drives a vertical bar through values inside and outside its range and checks the pixels of the
 * bar, the record marks and the two range triangles. WM_FLASHTICK is sent by hand through Perform,
 * so a flash phase can be examined without a timer. FlashDividerOf tells whether the bar currently
 * asks for ticks: 4 while it flashes, 0 otherwise. Value changes are expected to draw at once,
 * whereas changed options are followed by PaintNow before the picture is judged.
 */
#include "library/controls/QuVBar.h"
#include "library/services/QuFlashT.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuVBar::TVBarOptions;

class VerticalBar : public MeterForm {
protected:
    // A pixel inside a triangle: one row into it from its base, at its middle.
    static TPoint InFirst(const TQuVBar* m) { return {m->FirstTriangle()[2].X, m->FirstTriangle()[0].Y - 1}; }
    // Vertex 0 gives the base row and vertex 2 the middle column. This triangle points down, so
    // its inside starts below the base.
    static TPoint InSecond(const TQuVBar* m) { return {m->SecondTriangle()[2].X, m->SecondTriangle()[0].Y + 1}; }
};

TEST_F(VerticalBar, DefaultShowsTrianglesInFaceColourAndTheStripRightOfTheBar)
{
    auto* m = Make<TQuVBar>();
    EXPECT_EQ(At(m, InFirst(m)), Rgb(clBtnFace));
    EXPECT_EQ(At(m, InSecond(m)), Rgb(clBtnFace));
    EXPECT_EQ(At(m, m->FirstTriangle()[0]), Rgb(clBtnShadow)) << "outlined in the shadow colour";
    const TRect bar = m->BarSettings()->BarRect;
    EXPECT_EQ(m->MarkStrip().Left, bar.Right);
    EXPECT_EQ(m->MarkSize(), 9 + 2);
    EXPECT_EQ(qAlpha(m->Surface().pixel(0, 0)), 0) << "no outer bevel by default";
}

TEST_F(VerticalBar, BarFillsUpToTheValue)
{
    auto* m = Make<TQuVBar>();
    m->SetValue(50);
    const TRect r = m->BarSettings()->BarRect;
    const int x = (r.Left + r.Right) / 2, h = r.Height();
    EXPECT_EQ(At(m, x, r.Bottom - 1), Rgb(clLime));
    // For a height of 100 the two half-way probes lie 49 and 52 rows above r.Bottom, on either
    // side of the level for 50.
    EXPECT_EQ(At(m, x, r.Bottom - h / 2 + 1), Rgb(clLime));
    EXPECT_EQ(At(m, x, r.Bottom - h / 2 - 2), Rgb(clBlack));
    EXPECT_FALSE(m->PaintPending());
}

TEST_F(VerticalBar, UnderRangeFlashesTheBottomTriangleAndStopsWhenBack)
{
    auto* m = Make<TQuVBar>();
    m->SetValue(-20);
    EXPECT_EQ(FlashDividerOf(m), 4);
    // The last argument selects the phase: -1 shows red and 0 shows yellow.
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(At(m, InSecond(m)), Rgb(clRed));
    EXPECT_EQ(At(m, InFirst(m)), Rgb(clBtnFace));
    m->Perform(WM_FLASHTICK, 2, 0);
    EXPECT_EQ(At(m, InSecond(m)), Rgb(clYellow));
    // The value goes from below the range straight to above it, so the bottom triangle has to lose
    // its flash colour as the top one takes over.
    m->SetValue(130);
    m->Perform(WM_FLASHTICK, 3, -1);
    EXPECT_EQ(At(m, InFirst(m)), Rgb(clRed)) << "over the range: the top one";
    EXPECT_EQ(At(m, InSecond(m)), Rgb(clBtnFace));
    m->SetValue(50);
    EXPECT_EQ(FlashDividerOf(m), 0);
    EXPECT_EQ(At(m, InFirst(m)), Rgb(clBtnFace));
    EXPECT_EQ(At(m, InSecond(m)), Rgb(clBtnFace));
}

TEST_F(VerticalBar, ClearingOverflowStopsTheFlashingAndAddingItStartsIt)
{
    auto* m = Make<TQuVBar>();
    m->SetValue(130);
    ASSERT_EQ(FlashDividerOf(m), 4);
    m->SetOptions(TQuVBar::DefaultOptions() - Opt{TQuVBar::opOverflow});
    EXPECT_EQ(FlashDividerOf(m), 0);
    // The triangles must be gone before the reference picture is taken, or the comparison after
    // the tick would include their removal.
    PaintNow(m);
    const QImage before = m->Surface();
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(m->Surface(), before) << "no triangles without opOverflow";
    // The value is still 130, so giving the option back has to restart the flashing without a new
    // value.
    m->SetOptions(TQuVBar::DefaultOptions());
    EXPECT_EQ(FlashDividerOf(m), 4);
}

TEST_F(VerticalBar, MarksStandAtTheRecordBesideTheBar)
{
    auto* m = Make<TQuVBar>([](TQuVBar* m) { m->MinMax()->SetUseSectorCol(false); });
    m->SetValue(20);
    m->SetValue(80);
    m->SetValue(50);
    const TRect strip = m->MarkStrip();
    const TRect bar = m->BarSettings()->BarRect;
    const int b = bar.Bottom - strip.Top;
    // strip.Top + b is simply bar.Bottom. The factor counts one row more than the bar's height:
    // 100 rows give 0.101 per step, so 200 lies 20 rows and 800 lies 81 rows above it.
    const float k = static_cast<float>((bar.Bottom - bar.Top + 1) / 1000.0L);
    const int yMin = strip.Top + b - static_cast<int>(std::lround(200 * k));
    const int yMax = strip.Top + b - static_cast<int>(std::lround(800 * k));
    const int x = strip.Left + m->MarkSize() - 2;
    EXPECT_EQ(At(m, x, yMin + 1), Rgb(clAqua)) << "the min mark hangs below its level";
    EXPECT_EQ(At(m, x, yMax - 1), Rgb(clAqua)) << "the max mark stands above its level";
    EXPECT_NE(At(m, x, (yMin + yMax) / 2), Rgb(clAqua));

    // Marks move without a repaint, and a later full paint gives the same picture.
    m->SetValue(95);
    EXPECT_FALSE(m->PaintPending());
    const QImage recomposed = m->Surface();
    m->Invalidate();
    PaintNow(m);
    EXPECT_EQ(m->Surface(), recomposed);
}

TEST_F(VerticalBar, BarIsCentredWithoutMarksAndMovesLeftWithThem)
{
    auto* with = Make<TQuVBar>([](TQuVBar* m) { m->SetAutoSize(false); m->SetBounds(10, 10, 100, 200); });
    auto* without = Make<TQuVBar>([](TQuVBar* m) {
        m->SetAutoSize(false);
        m->SetBounds(10, 10, 100, 200);
        m->MinMax()->SetMinVisible(false);
        m->MinMax()->SetMaxVisible(false);
    });
    const TRect a = without->BarSettings()->BarRect, b = with->BarSettings()->BarRect;
    const int bw = 2 * without->BarSettings()->Bevel()->Thickness() + 9;
    // a.Left lies inside the bevel, hence the 2. With a bevel thickness of 2 the box is 13 wide
    // and starts at (100 - 13) / 2 = 43, rounded down.
    EXPECT_EQ(a.Left - 2, (100 - bw) / 2) << "centred";
    EXPECT_LT(b.Left, a.Left);
    // The marks widen the centred group on the right by MarkSize, so the bar gives way by half of
    // it: 5 for a size of 11.
    EXPECT_NEAR(a.Left - b.Left, with->MarkSize() / 2, 1);
}

TEST_F(VerticalBar, ValueChangeTouchesOnlyBarMarksAndValue)
{
    auto* m = Make<TQuVBar>();
    m->SetValue(40);
    const QImage before = m->Surface();
    m->SetValue(47.5f);
    const QRect changed = DifferenceBox(before, m->Surface());
    ASSERT_FALSE(changed.isEmpty());
    const QRect moving = ToQRect(m->BarSettings()->BarRect) | ToQRect(m->MarkStrip()) | ToQRect(m->ValueRect());
    EXPECT_TRUE(moving.contains(changed));
}

TEST_F(VerticalBar, PublishedProperties)
{
    auto* m = new TQuVBar(&form);
    const QMetaObject* meta = m->metaObject();
    for (const char* name : {"Font", "Visible", "LogScale", "AutoSize", "FontValue", "BarSettings", "BevelInner",
                             "BevelOuter", "BevelValue", "Options", "Value"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(67, 165));
    EXPECT_EQ(m->BarSettings()->minWidth(), 9);
    EXPECT_EQ(m->BarSettings()->minHeight(), 100);
    EXPECT_EQ(m->BarSettings()->Bevel()->Spacing(), 1);
    EXPECT_EQ(m->BarSettings()->Bevel()->Color(), clBlack);
    EXPECT_EQ(m->BevelInner()->Spacing(), 5);
    EXPECT_EQ(m->Options(), TQuVBar::DefaultOptions());
}

} // namespace
