/*
 * Checks the horizontal bar meter by setting values and reading pixels at places taken from its
 * own layout: the bar, the strip of min and max marks above it and the range triangles at either
 * side. Flashing is stepped by sending WM_FLASHTICK straight to the control, so no test waits for
 * a timer.
 */
#include "library/controls/QuHBar.h"
#include "library/services/QuFlashT.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

class HorizontalBar : public MeterForm {
protected:
    // One pixel outwards from vertex 0, at the height of vertex 2, is a point inside the triangle;
    // InRight mirrors this.
    static TPoint InLeft(const TQuHBar* m) { return {m->FirstTriangle()[0].X - 1, m->FirstTriangle()[2].Y}; }
    static TPoint InRight(const TQuHBar* m) { return {m->SecondTriangle()[0].X + 1, m->SecondTriangle()[2].Y}; }
};

TEST_F(HorizontalBar, TrianglesLeftAndRightAndMarksAbove)
{
    auto* m = Make<TQuHBar>();
    const TRect bar = m->BarSettings()->BarRect;
    EXPECT_LT(m->FirstTriangle()[0].X, bar.Left);
    EXPECT_GT(m->SecondTriangle()[0].X, bar.Right);
    EXPECT_EQ(m->MarkStrip().Bottom, bar.Top);
    EXPECT_EQ(At(m, InLeft(m)), Rgb(clBtnFace));
    EXPECT_EQ(m->BevelInner()->Spacing(), 0);
}

TEST_F(HorizontalBar, BarFillsToTheRight)
{
    auto* m = Make<TQuHBar>();
    m->SetValue(50);
    const TRect r = m->BarSettings()->BarRect;
    const int y = (r.Top + r.Bottom) / 2, w = r.Width();
    EXPECT_EQ(At(m, r.Left, y), Rgb(clLime));
    // Two pixels either side of the middle, so rounding of the fill edge does not matter.
    EXPECT_EQ(At(m, r.Left + w / 2 - 2, y), Rgb(clLime));
    EXPECT_EQ(At(m, r.Left + w / 2 + 2, y), Rgb(clBlack));
}

TEST_F(HorizontalBar, OverAndUnderRangeFlashRightAndLeft)
{
    auto* m = Make<TQuHBar>();
    // A value below the range lights the left triangle and one above it the right; the other must
    // stay in the face colour. Returning to 20 ends the flashing and leaves no divider.
    m->SetValue(-20);
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(At(m, InLeft(m)), Rgb(clRed));
    EXPECT_EQ(At(m, InRight(m)), Rgb(clBtnFace));
    m->SetValue(120);
    m->Perform(WM_FLASHTICK, 2, 0);
    EXPECT_EQ(At(m, InRight(m)), Rgb(clYellow));
    EXPECT_EQ(At(m, InLeft(m)), Rgb(clBtnFace));
    m->SetValue(20);
    EXPECT_EQ(FlashDividerOf(m), 0);
    EXPECT_EQ(At(m, InRight(m)), Rgb(clBtnFace));
}

TEST_F(HorizontalBar, MarksLeanAwayFromEachOtherAtTheirPositions)
{
    auto* m = Make<TQuHBar>([](TQuHBar* m) { m->MinMax()->SetUseSectorCol(false); });
    // The lowest and highest values seen set the marks, so these two calls place them at digits
    // 200 and 800.
    m->SetValue(20);
    m->SetValue(80);
    const TRect strip = m->MarkStrip(), bar = m->BarSettings()->BarRect;
    // Pixels per digit: in a bar 100 pixels wide, digit 200 lies 20 pixels from the left edge.
    const float k = static_cast<float>((bar.Right - bar.Left) / 1000.0L);
    const int xMin = bar.Left + static_cast<int>(std::lround(200 * k));
    const int xMax = bar.Left + static_cast<int>(std::lround(800 * k));
    const int y = strip.Top + 1;
    EXPECT_EQ(At(m, xMin - 1, y), Rgb(clAqua)) << "the min mark leans left";
    EXPECT_EQ(At(m, xMax + 1, y), Rgb(clAqua)) << "the max mark leans right";
    EXPECT_NE(At(m, (xMin + xMax) / 2, y), Rgb(clAqua));
}

TEST_F(HorizontalBar, PublishedProperties)
{
    auto* m = new TQuHBar(&form);
    const QMetaObject* meta = m->metaObject();
    for (const char* name : {"Font", "Visible", "LogScale", "AutoSize", "FontValue", "BarSettings", "BevelInner",
                             "BevelOuter", "BevelValue", "Options"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(115, 74));
    EXPECT_EQ(m->BarSettings()->minWidth(), 100);
    EXPECT_EQ(m->BarSettings()->minHeight(), 9);
    EXPECT_EQ(m->Options(), TQuHBar::DefaultOptions());
}

} // namespace
