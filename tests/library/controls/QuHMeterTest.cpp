/*
 * Checks the horizontal pointer meter through its pointer polygon, whose vertex 2 is the tip, and
 * through pixels read near that tip, on the sector strip and at the marks. ScaleX gives the
 * expected place of a digit apart from the meter's own result. Alarms are followed from the value
 * that starts them to the removal of their flash entry, and flash ticks are sent by hand.
 */
#include "library/controls/QuHMeter.h"
#include "library/services/QuFlashT.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuHMeter::THMeterOptions;

class HorizontalMeter : public MeterForm {
protected:
    // The limit alarm turns the pointer red, so tests that expect its normal colour near an end of
    // the scale, such as digit 1000, switch it off.
    static void NoLimit(TQuHMeter* m) { m->SetOptions(TQuHMeter::AllOptions() - Opt{TQuHMeter::opLimit}); }

    static int ScaleX(const TQuHMeter* m, int p)
    {
        const TScaleSettings& s = *m->ScaleSettings();
        const float k = static_cast<float>((s.ScaleEnd - s.ScaleStart) / 1000.0L);
        // The distance is rounded before the start is added. On a scale from 20 to 220 a digit is
        // 0.2 pixels wide, so 500 gives 100 + 20 = 120.
        return static_cast<int>(std::lround(p * static_cast<double>(k))) + s.ScaleStart;
    }
};

class PointerPosition : public HorizontalMeter, public ::testing::WithParamInterface<int> {};

TEST_P(PointerPosition, TipStandsAtThePositionOnTheScale)
{
    const int digit = GetParam();
    auto* m = Make<TQuHMeter>(NoLimit);
    m->SetDigit(digit);
    const TScaleSettings& s = *m->ScaleSettings();
    const TPoint tip = m->PointerPolygon()[2];
    EXPECT_EQ(tip.X, ScaleX(m, digit));
    if (digit == 0) {
        EXPECT_EQ(tip.X, s.ScaleStart);
    }
    if (digit == 1000) {
        EXPECT_EQ(tip.X, s.ScaleEnd);
    }
    // Pointer above the scale, tip pointing down.
    EXPECT_EQ(tip.Y, m->PointerPolygon()[0].Y + s.TickLength);
    // A third of a tick length behind the tip is inside the pointer, clear of the edge pixels.
    EXPECT_EQ(At(m, tip.X, tip.Y - s.TickLength / 3), Rgb(clLime));
}

INSTANTIATE_TEST_SUITE_P(EndsAndMiddle, PointerPosition, ::testing::Values(0, 500, 1000));

TEST_F(HorizontalMeter, LabelsAbovePutThePointerBelowPointingUp)
{
    auto* m = Make<TQuHMeter>([](TQuHMeter* m) {
        NoLimit(m);
        m->ScaleSettings()->SetPosLeftTop(true);
    });
    const TPoint* p = m->PointerPolygon();
    EXPECT_LT(p[2].Y, p[0].Y);
    EXPECT_EQ(At(m, p[2].X, p[2].Y + m->ScaleSettings()->TickLength / 3), Rgb(clLime));
}

TEST_F(HorizontalMeter, SectorStripFollowsTheSectors)
{
    auto* m = Make<TQuHMeter>(NoLimit);
    // Keeps the pointer at the left end, away from the three sampled positions.
    m->SetValue(0);
    const TScaleSettings& s = *m->ScaleSettings();
    const int y = m->ScaleRect().Top + s.SubTickLength - 2;
    EXPECT_EQ(At(m, ScaleX(m, 150), y), Rgb(clYellow));
    EXPECT_EQ(At(m, ScaleX(m, 450), y), Rgb(clGreen));
    EXPECT_EQ(At(m, ScaleX(m, 850), y), Rgb(clRed));
}

TEST_F(HorizontalMeter, LimitAlarmEndsWithThePointerInItsOwnColour)
{
    auto* m = Make<TQuHMeter>([](TQuHMeter* m) { m->SetOptions(TQuHMeter::AllOptions() - Opt{TQuHMeter::opOverflow}); });
    m->SetValue(95);
    EXPECT_TRUE(m->Alarm());
    // p points into the meter's own polygon, so after SetValue(50) it yields the new tip; a copied
    // point would still hold the place for 95.
    const TPoint* p = m->PointerPolygon();
    EXPECT_EQ(At(m, p[2].X, p[2].Y - m->ScaleSettings()->TickLength / 3), Rgb(clRed));
    m->SetValue(50);
    EXPECT_FALSE(m->Alarm());
    EXPECT_EQ(FlashDividerOf(m), 0);
    EXPECT_EQ(At(m, p[2].X, p[2].Y - m->ScaleSettings()->TickLength / 3), Rgb(clLime));
}

TEST_F(HorizontalMeter, OverRangeFlashes)
{
    auto* m = Make<TQuHMeter>();
    m->SetValue(-30);
    EXPECT_TRUE(m->Alarm());
    const TPoint tip = m->PointerPolygon()[2];
    EXPECT_EQ(tip.X, m->ScaleSettings()->ScaleStart) << "pinned at the left end";
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(At(m, tip.X, tip.Y - m->ScaleSettings()->TickLength / 3), Rgb(clRed));
    m->Perform(WM_FLASHTICK, 2, 0);
    EXPECT_EQ(At(m, tip.X, tip.Y - m->ScaleSettings()->TickLength / 3), Rgb(clYellow));
}

TEST_F(HorizontalMeter, MarksLeftAndRightOfTheirPositions)
{
    auto* m = Make<TQuHMeter>(NoLimit);
    m->SetValue(20);
    m->SetValue(80);
    // Moves the pointer off the maximum, leaving the marks at 200 and 800 to be read without it.
    // Each shows the colour of its sector.
    m->SetValue(50);
    const int tick = m->ScaleSettings()->TickLength;
    const int ym = m->PointerPolygon()[0].Y + tick + tick / 2 + 3; // PB + t2 + 3, control coordinates
    EXPECT_EQ(At(m, ScaleX(m, 200) - 1, ym - tick / 4), Rgb(clYellow));
    EXPECT_EQ(At(m, ScaleX(m, 800) + 1, ym - tick / 4), Rgb(clRed));
}

TEST_F(HorizontalMeter, ValueChangeTouchesOnlyTheMeterRect)
{
    auto* m = Make<TQuHMeter>();
    m->SetValue(40);
    const QImage before = m->Surface();
    // A partial redraw has to stay within MeterRect and, as the comparison after Invalidate shows,
    // match a full paint pixel for pixel.
    m->SetValue(47.5f);
    EXPECT_FALSE(m->PaintPending());
    const QRect changed = DifferenceBox(before, m->Surface());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(ToQRect(m->MeterRect()).contains(changed));
    const QImage recomposed = m->Surface();
    m->Invalidate();
    PaintNow(m);
    EXPECT_EQ(m->Surface(), recomposed);
}

TEST_F(HorizontalMeter, TinySizesPaintAndTakeValuesWithoutHarm)
{
    for (int size : {0, 1, 2, 5}) {
        auto* m = Make<TQuHMeter>([size](TQuHMeter* m) {
            // Automatic sizing goes off first, so that it cannot override the tiny bounds.
            m->SetAutoSize(false);
            m->SetBounds(10, 10, size, size);
        });
        if (size > 0) {
            EXPECT_TRUE(m->TooSmall()) << size;
        }
        const QImage before = m->Surface();
        // 130 is above the range and starts the alarm, yet neither the value nor the tick may
        // change a pixel at these sizes.
        m->SetValue(130);
        m->Perform(WM_FLASHTICK, 1, -1);
        EXPECT_EQ(m->Surface(), before) << size;
        // The horizontal meter keeps its alarm while too small; it leaves with the meter.
        EXPECT_EQ(FlashDividerOf(m), 4);
        // Counted while the alarm is still running, so the drop by one shows that deleting the
        // meter removes its own entry.
        const int entries = FlashEntryCount();
        delete m;
        EXPECT_EQ(FlashEntryCount(), entries - 1);
    }
}

TEST_F(HorizontalMeter, OptionMembersInTheirOwnOrder)
{
    // Pins two ordinals, so a member inserted ahead of them makes this test fail.
    EXPECT_EQ(int(TQuHMeter::opUnit), 2);
    EXPECT_EQ(int(TQuHMeter::opSector), 7);
    auto* m = new TQuHMeter(&form);
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(263, 118));
    EXPECT_EQ(m->FontUnit()->Color(), clBlack);
}

} // namespace
