/*
 * Examines an indicator that shows its value only as a number in a black box. Two helpers scan the
 * box for pixels that are not black, one to count the columns in use and one to find where the
 * text begins. Expected sizes and pictures come from a separate canvas with the same value font,
 * so they follow whatever font the platform supplies. The tests cover the box size, right
 * alignment, the overflow mark, design mode, automatic size and the missing flash response.
 */
#include "library/controls/QuVInd.h"
#include "library/services/QuFlashT.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuValueInd::TValueIndOptions;

class ValueIndicator : public MeterForm {
protected:
    // The columns of the value box's inner rectangle that show the number's colour.
    static int NumberColumns(const TQuValueInd* m)
    {
        // The break counts a column once, however many of its pixels are set. Any shade other than
        // black qualifies, smoothed edges included.
        const TRect r = m->ValueRect();
        int columns = 0;
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                if (At(m, x, y) != Rgb(clBlack)) {
                    ++columns;
                    break;
                }
        return columns;
    }
    // The leftmost column of the box that is not the box colour.
    static int FirstInk(const TQuValueInd* m)
    {
        const TRect r = m->ValueRect();
        // Columns are the outer loop, so the first hit is the leftmost one; -1 means that the box
        // is empty.
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                if (At(m, x, y) != Rgb(clBlack))
                    return x;
        return -1;
    }
};

TEST_F(ValueIndicator, BoxIsSizedForTheFormatSample)
{
    auto* m = Make<TQuValueInd>();
    TCanvas probe;
    // Only text measures are taken from this canvas, so a target of one pixel is enough.
    QImage image(1, 1, QImage::Format_RGB32);
    probe.SetTarget(&image);
    probe.SetFont(m->FontValue());
    const int sample = probe.TextWidth(QStringLiteral("##0.0"));
    EXPECT_EQ(m->ValueRect().Width(), sample) << "the inner box is the sample wide";
    EXPECT_EQ(m->ValueRect().Height(), probe.TextHeight(QStringLiteral("0")));
    m->SetValue(42.5f);
    EXPECT_GT(NumberColumns(m), 0);
    EXPECT_FALSE(m->PaintPending()) << "a value change draws the number only";
}

TEST_F(ValueIndicator, NumbersAreRightAligned)
{
    auto* m = Make<TQuValueInd>();
    m->SetValue(5);
    const int narrow = FirstInk(m);
    // 55 has one digit more than 5 and the right edge stays put, so its first inked column moves
    // left.
    m->SetValue(55);
    const int wide = FirstInk(m);
    EXPECT_LT(wide, narrow) << "a longer number grows to the left";
}

// A number wider than its box shows the overflow mark instead of losing its leading digits; the
// hint keeps the full value.
TEST_F(ValueIndicator, NumberWiderThanTheBoxShowsTheOverflowMark)
{
    // The range is widened so that 1234.5 lies within it and only the width of its text is at
    // issue.
    auto* m = Make<TQuValueInd>([](TQuValueInd* m) { m->SignalSettings()->SetValueTo(100000); });
    m->SetValue(1234.5f);
    EXPECT_EQ(m->ValueText(), QStringLiteral("1234.5"));
    TCanvas probe;
    QImage image(1, 1, QImage::Format_RGB32);
    probe.SetTarget(&image);
    probe.SetFont(m->FontValue());
    ASSERT_GT(probe.TextWidth(m->ValueText()), m->ValueRect().Width());
    // The mark consists of as many # characters as fit whole: a box of 40 pixels and a # of 7 give
    // 5.
    EXPECT_EQ(FittingValueText(&probe, m->ValueText(), m->ValueRect().Width()),
              QString(m->ValueRect().Width() / probe.TextWidth(QStringLiteral("#")), QLatin1Char('#')));
    EXPECT_TRUE(m->Hint().contains(QStringLiteral("1234.5")));

    // The marks begin at the box's left part: nothing is cut at its edge.
    QImage marks(m->ValueRect().Width(), m->ValueRect().Height(), QImage::Format_RGB32);
    TCanvas c(&marks);
    c.SetFont(m->FontValue());
    c.Brush()->SetColor(clBlack);
    c.FillRect(TRect(0, 0, marks.width(), marks.height()));
    c.Brush()->SetStyle(bsClear);
    const QString hashes = FittingValueText(&c, m->ValueText(), marks.width());
    // The hashes fit the width, so the right-aligned start is zero or a little more and the first
    // one is complete.
    c.TextOut(marks.width() - c.TextWidth(hashes), 0, hashes);
    // QImage's comparison also looks at the format, so the copied box is converted to that of
    // marks.
    const QImage shown = m->Surface().copy(ToQRect(m->ValueRect())).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, marks);

    m->SetValue(12.5f);
    EXPECT_EQ(FittingValueText(&probe, m->ValueText(), m->ValueRect().Width()), QStringLiteral("12.5"));
}

TEST_F(ValueIndicator, DesignModeShowsTheSample)
{
    auto* m = new TQuValueInd(&form);
    // Design mode is set before Loaded and the first paint, so the sample is drawn from the start.
    m->SetDesigning(true);
    m->SetBounds(10, 10, m->Width(), m->Height());
    m->Loaded();
    PaintNow(m);
    const int sampleColumns = NumberColumns(static_cast<const TQuValueInd*>(m));
    // The text for 1 is shorter than the sample, so an unchanged column count shows that it was
    // not drawn.
    m->SetValue(1);
    PaintNow(m);
    EXPECT_EQ(NumberColumns(m), sampleColumns) << "the sample stays while designing";
    EXPECT_GE(FirstInk(m), m->ValueRect().Left);
}

TEST_F(ValueIndicator, AutoSizeTakesTheComputedSizeAndOffOnlyGrows)
{
    auto* sized = Make<TQuValueInd>();
    const QSize computed(sized->Width(), sized->Height());
    auto* big = Make<TQuValueInd>([](TQuValueInd* m) {
        m->SetAutoSize(false);
        m->SetBounds(10, 10, 300, 200);
    });
    EXPECT_EQ(QSize(big->Width(), big->Height()), QSize(300, 200));
    auto* small = Make<TQuValueInd>([](TQuValueInd* m) {
        m->SetAutoSize(false);
        m->SetBounds(10, 10, 5, 5);
    });
    EXPECT_EQ(QSize(small->Width(), small->Height()), computed) << "grows to the computed size";
    // The default options hold only the names and the unit. Adding both bevels takes room in both
    // directions, so width and height must grow.
    sized->SetOptions(Opt{TQuValueInd::opBevelOuter, TQuValueInd::opBevelInner, TQuValueInd::opName1,
                          TQuValueInd::opName2, TQuValueInd::opUnit});
    PaintNow(sized);
    EXPECT_GT(sized->Width(), computed.width());
    EXPECT_GT(sized->Height(), computed.height());
}

TEST_F(ValueIndicator, ShowsNoAlarm)
{
    auto* m = Make<TQuValueInd>();
    m->SetValue(150);
    EXPECT_EQ(FlashDividerOf(m), 0);
    const QImage before = m->Surface();
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(m->Surface(), before);
}

TEST_F(ValueIndicator, PublishedProperties)
{
    auto* m = new TQuValueInd(&form);
    const QMetaObject* meta = m->metaObject();
    for (const char* name : {"Font", "Visible", "AutoSize", "FontValue", "BevelInner", "BevelOuter", "BevelValue",
                             "Options", "Value", "SignalSettings"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_LT(meta->indexOfProperty("ScaleSettings"), 0);
    EXPECT_EQ(m->Options(), (Opt{TQuValueInd::opName1, TQuValueInd::opName2, TQuValueInd::opUnit}));
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(67, 48));
    EXPECT_EQ(m->FontValue()->Color(), clLime);
    EXPECT_EQ(m->FontValue()->Name(), QStringLiteral("System"));
    EXPECT_EQ(m->BevelValue()->Color(), clBlack);
    EXPECT_EQ(m->BevelInner()->Spacing(), 5);
    EXPECT_EQ(m->BevelOuter()->Style(), bsRaised);
    EXPECT_EQ(m->UpdateCount(), 1) << "updating until loaded";
}

} // namespace
