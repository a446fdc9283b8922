/*
 * Checks a vertical meter whose pointer runs along a scale, with coloured sectors, record marks
 * and two kinds of alarm. Expected rows come from ScaleY, and columns from the pointer polygon or
 * the scale rectangle. The alarm tests set a value, then send flash ticks by hand and look at one
 * pixel inside the pointer. The rest covers partial redraws against full paints, automatic size,
 * and sizes at which little or nothing of the meter can be drawn.
 */
#include "library/controls/QuVMeter.h"
#include "library/services/QuFlashT.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuVMeter::TQuVMeterOptions;

class VerticalMeter : public MeterForm {
protected:
    // Without opLimit a pointer near an end of the scale keeps its normal lime; with it, 95
    // already shows the alarm red.
    static void NoLimit(TQuVMeter* m) { m->SetOptions(TQuVMeter::AllOptions() - Opt{TQuVMeter::opLimit}); }

    // The y of per-mille position p on the scale, as the pointer places it.
    static int ScaleY(const TQuVMeter* m, int p)
    {
        const TScaleSettings& s = *m->ScaleSettings();
        // y grows downwards, so positions are subtracted from ScaleStart. With 200 rows k is 0.2,
        // and p = 500 lies 100 rows above the start. The factor is narrowed to float before the
        // product, which can decide how a half row rounds.
        const float k = static_cast<float>((s.ScaleStart - s.ScaleEnd) / 1000.0L);
        return s.ScaleStart - static_cast<int>(std::lround(p * static_cast<double>(k)));
    }
};

// TEST_P needs a fixture that also carries the parameter interface, hence the second base.
class PointerPosition : public VerticalMeter, public ::testing::WithParamInterface<int> {};

TEST_P(PointerPosition, TipStandsAtThePositionOnTheScale)
{
    const int digit = GetParam();
    auto* m = Make<TQuVMeter>(NoLimit);
    m->SetDigit(digit);
    const TScaleSettings& s = *m->ScaleSettings();
    // Point 2 of the polygon is the tip and point 0 a corner of its base, one tick length away.
    const TPoint tip = m->PointerPolygon()[2];
    EXPECT_EQ(tip.Y, ScaleY(m, digit));
    if (digit == 0) {
        EXPECT_EQ(tip.Y, s.ScaleStart);
    }
    if (digit == 1000) {
        EXPECT_EQ(tip.Y, s.ScaleEnd);
    }
    if (digit == 500) {
        EXPECT_NEAR(tip.Y, (s.ScaleStart + s.ScaleEnd) / 2, 1);
    }
    // Pointer left of the scale, tip pointing right onto it.
    EXPECT_EQ(tip.X, m->PointerPolygon()[0].X + s.TickLength);
    EXPECT_EQ(At(m, tip.X - s.TickLength / 3, tip.Y), Rgb(clLime));
    // The same column half a scale away has to be free of the pointer: 0 and 1000 look at 500, and
    // 500 looks at 0.
    EXPECT_NE(At(m, tip.X - s.TickLength / 3, ScaleY(m, (digit + 500) % 1000)), Rgb(clLime));
}

INSTANTIATE_TEST_SUITE_P(EndsAndMiddle, PointerPosition, ::testing::Values(0, 500, 1000));

TEST_F(VerticalMeter, LabelsLeftPutThePointerRightPointingLeft)
{
    auto* right = Make<TQuVMeter>(NoLimit);
    auto* left = Make<TQuVMeter>([](TQuVMeter* m) {
        NoLimit(m);
        m->ScaleSettings()->SetPosLeftTop(true);
    });
    const int t = left->ScaleSettings()->TickLength / 2;
    EXPECT_EQ(right->ScaleRect().Left - left->ScaleRect().Left, t) << "the scale shifts by t";
    // The polygon is mirrored: the base now lies right of the tip, so a probe inside it adds to
    // the tip's x instead of subtracting.
    const TPoint* p = left->PointerPolygon();
    EXPECT_LT(p[2].X, p[0].X);
    EXPECT_EQ(p[2].X, left->ScaleRect().Right - t - 1);
    EXPECT_EQ(At(left, p[2].X + left->ScaleSettings()->TickLength / 3, p[2].Y), Rgb(clLime));
}

TEST_F(VerticalMeter, SectorStripFollowsTheSectors)
{
    auto* m = Make<TQuVMeter>([](TQuVMeter* m) {
        NoLimit(m);
        m->SetValue(0); // pointer and marks at the bottom end
    });
    m->SetValue(0);
    const TScaleSettings& s = *m->ScaleSettings();
    // The sector strip starts at the scale's left edge and is SubTickLength wide; this is its last
    // column but one.
    const int x = m->ScaleRect().Left + s.SubTickLength - 2;
    // Positions between the ticks (every 100 per mille).
    EXPECT_EQ(At(m, x, ScaleY(m, 150)), Rgb(clYellow));
    EXPECT_EQ(At(m, x, ScaleY(m, 450)), Rgb(clGreen));
    EXPECT_EQ(At(m, x, ScaleY(m, 850)), Rgb(clRed));
    EXPECT_NE(At(m, m->ScaleRect().Left + s.SubTickLength + 1, ScaleY(m, 450)), Rgb(clGreen)) << "strip width";

    auto* plain = Make<TQuVMeter>([](TQuVMeter* m) {
        NoLimit(m);
        m->SetOptions(m->Options() - Opt{TQuVMeter::opSector});
    });
    plain->SetValue(0);
    EXPECT_NE(At(plain, x, ScaleY(plain, 450)), Rgb(clGreen));
}

TEST_F(VerticalMeter, MarksStandAtTheRecordInTheirSectorColour)
{
    auto* m = Make<TQuVMeter>(NoLimit);
    m->SetValue(20);
    m->SetValue(80);
    m->SetValue(50);
    const TScaleSettings& s = *m->ScaleSettings();
    const int tick = s.TickLength;
    // The tip lies one tick length right of point 0, so xm is 4 columns left of the tip.
    const int xm = m->PointerPolygon()[0].X + tick - 4;
    // Inside each right triangle, beside its long leg.
    EXPECT_EQ(At(m, xm + 3 * tick / 4, ScaleY(m, 200) + 1), Rgb(clYellow));
    EXPECT_EQ(At(m, xm + 3 * tick / 4, ScaleY(m, 800) - 1), Rgb(clRed));

    m->MinMax()->SetUseSectorCol(false);
    PaintNow(m);
    EXPECT_EQ(At(m, xm + 3 * tick / 4, ScaleY(m, 200) + 1), Rgb(clAqua));

    m->MinMax()->SetUseSectorCol(true);
    // Only the first sector moves. The mark at 200 loses its colour and falls back to the plain
    // one, while the mark at 800 keeps its sector's red.
    m->SectorSettings()->SetSector1From(300); // 200 now lies in no sector
    m->SectorSettings()->SetSector1To(330);
    PaintNow(m);
    EXPECT_EQ(At(m, xm + 3 * tick / 4, ScaleY(m, 200) + 1), Rgb(clAqua));
    EXPECT_EQ(At(m, xm + 3 * tick / 4, ScaleY(m, 800) - 1), Rgb(clRed));
}

TEST_F(VerticalMeter, OverRangeFlashesAndReturnsAtOnce)
{
    auto* m = Make<TQuVMeter>();
    m->SetValue(130);
    EXPECT_TRUE(m->Alarm());
    EXPECT_EQ(FlashDividerOf(m), 4);
    const TPoint tip = m->PointerPolygon()[2];
    EXPECT_EQ(tip.Y, m->ScaleSettings()->ScaleEnd) << "pinned at the top";
    // The tip is read after the value is set because the pointer moves with it; a third of a tick
    // length back from the tip is inside the pointer's fill.
    const TPoint inside(tip.X - m->ScaleSettings()->TickLength / 3, tip.Y);
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(At(m, inside), Rgb(clRed));
    m->Perform(WM_FLASHTICK, 2, 0);
    EXPECT_EQ(At(m, inside), Rgb(clYellow));
    EXPECT_FALSE(m->PaintPending());

    // No tick follows, so the lime pointer below proves that the value change itself ended the
    // flash colour.
    m->SetValue(50);
    EXPECT_FALSE(m->Alarm());
    EXPECT_EQ(FlashDividerOf(m), 0);
    const TPoint mid = m->PointerPolygon()[2];
    EXPECT_EQ(At(m, mid.X - m->ScaleSettings()->TickLength / 3, mid.Y), Rgb(clLime));
}

TEST_F(VerticalMeter, LimitWithoutOverflowShowsASteadyAlarm)
{
    auto* m = Make<TQuVMeter>([](TQuVMeter* m) { m->SetOptions(TQuVMeter::AllOptions() - Opt{TQuVMeter::opOverflow}); });
    // 95 lies inside the range but raises the limit alarm. opOverflow is off, so the pointer turns
    // red without any tick.
    m->SetValue(95);
    EXPECT_TRUE(m->Alarm());
    const TPoint tip = m->PointerPolygon()[2];
    const TPoint inside(tip.X - m->ScaleSettings()->TickLength / 3, tip.Y);
    EXPECT_EQ(At(m, inside), Rgb(clRed));
    // Phase 0 is the one that would turn a flashing pointer yellow, so it is the tick that can
    // tell.
    m->Perform(WM_FLASHTICK, 2, 0);
    EXPECT_EQ(At(m, inside), Rgb(clRed)) << "flash ticks need opOverflow";
}

TEST_F(VerticalMeter, ValueChangeTouchesOnlyTheMovingParts)
{
    auto* m = Make<TQuVMeter>();
    m->SetValue(40);
    const QImage before = m->Surface();
    m->SetValue(47.5f);
    EXPECT_FALSE(m->PaintPending());
    const QRect changed = DifferenceBox(before, m->Surface());
    ASSERT_FALSE(changed.isEmpty());
    const QRect moving = ToQRect(m->MeterRect()) | ToQRect(m->ValueRect());
    EXPECT_TRUE(moving.contains(changed));

    const QImage recomposed = m->Surface();
    m->Invalidate();
    PaintNow(m);
    EXPECT_EQ(m->Surface(), recomposed) << "equal to a full paint";
}

TEST_F(VerticalMeter, AutoSizeReplacesTheStartSize)
{
    auto* fixed = Make<TQuVMeter>([](TQuVMeter* m) { m->SetAutoSize(false); });
    EXPECT_EQ(QSize(fixed->Width(), fixed->Height()), QSize(98, 273));
    auto* sized = Make<TQuVMeter>();
    const QSize first(sized->Width(), sized->Height());
    EXPECT_NE(first, QSize(98, 273));
    sized->ScaleSettings()->Font()->SetSize(20);
    PaintNow(sized);
    EXPECT_GT(sized->Width(), first.width());
    EXPECT_GT(sized->Height(), first.height());
}

TEST_F(VerticalMeter, TooSmallPaintsTheFrameOnly)
{
    auto* m = Make<TQuVMeter>([](TQuVMeter* m) {
        m->SetAutoSize(false);
        m->SetBounds(10, 10, 60, 40);
    });
    EXPECT_TRUE(m->TooSmall());
    const QImage before = m->Surface();
    // A value over the range and a tick would normally draw; here neither may change the picture.
    m->SetValue(130);
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(m->Surface(), before);
    EXPECT_FALSE(m->Alarm()) << "the alarm is not reviewed while too small";
    EXPECT_EQ(At(m, 0, 0), Rgb(clBlack)) << "the outer bevel's line is painted";
}

TEST_F(VerticalMeter, WithoutRoomOnlyTheFrameAndTheNamesArePainted)
{
    // 30 x 30 leaves no room under the names: no value box and no inner bevel, which would show
    // as inverted black blocks.
    auto* m = Make<TQuVMeter>([](TQuVMeter* m) {
        m->SetAutoSize(false);
        m->SetBounds(10, 10, 30, 30);
    });
    EXPECT_TRUE(m->TooSmall());
    EXPECT_TRUE(m->ValueRect().IsEmpty());
    // Looks for a block of 4 x 4 pixels, since text strokes and bevel lines may be black but are
    // thinner than that.
    auto solidBlack = [&](int x0, int y0) {
        for (int y = y0; y < y0 + 4; ++y)
            for (int x = x0; x < x0 + 4; ++x)
                if (At(m, x, y) != Rgb(clBlack))
                    return false;
        return true;
    };
    // The blocks cover rows and columns 1 to 28, which leaves out the outer bevel's line at 0 and
    // 29.
    for (int y = 1; y + 4 < 30; ++y)
        for (int x = 1; x + 4 < 30; ++x)
            ASSERT_FALSE(solidBlack(x, y)) << "a black block at " << x << "," << y;
    EXPECT_EQ(At(m, 0, 0), Rgb(clBlack)) << "the outer bevel's line is painted";
}

TEST_F(VerticalMeter, TinySizesPaintAndTakeValuesWithoutHarm)
{
    // Even a size of 0 goes through the first paint, an over-range value, a tick and an
    // under-range value.
    for (int size : {0, 1, 2, 5}) {
        auto* m = Make<TQuVMeter>([size](TQuVMeter* m) {
            m->SetAutoSize(false);
            m->SetBounds(10, 10, size, size);
        });
        const QImage before = m->Surface();
        m->SetValue(130);
        m->Perform(WM_FLASHTICK, 1, -1);
        m->SetValue(-5);
        EXPECT_EQ(m->Surface(), before) << size;
        delete m;
    }
}

TEST_F(VerticalMeter, PublishedProperties)
{
    auto* m = new TQuVMeter(&form);
    const QMetaObject* meta = m->metaObject();
    for (const char* name : {"Font", "Visible", "LogScale", "AutoSize", "FontValue", "BevelInner", "BevelOuter",
                             "BevelValue", "Options", "ScaleSettings", "Value", "SignalSettings"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_EQ(m->Options(), TQuVMeter::AllOptions());
    EXPECT_EQ(m->FontValue()->Color(), clLime);
    EXPECT_EQ(m->BevelValue()->Color(), clBlack);
    EXPECT_EQ(m->BevelValue()->Spacing(), 0);
    EXPECT_EQ(m->BevelInner()->Style(), bsLowered);
    EXPECT_EQ(m->BevelInner()->BevelLine(), blInner);
    EXPECT_EQ(m->BevelOuter()->BevelLine(), blOuter);
    EXPECT_FALSE(m->IsVisibleStored());
    m->SetLogScale(true);
    EXPECT_TRUE(m->ScaleSettings()->LogScale) << "the scale follows";
}

} // namespace
