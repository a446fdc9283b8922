/*
 * Paints thermometers on the fixture's form, gives them values and options, and compares single
 * pixels of the surface with positions worked out from the meter's own rectangles and scale
 * settings. Bar() supplies the bar in the coordinates that At reads, so the probes move with the
 * layout. Setup callbacks handed to Make run before the first paint, while later changes go
 * through the partial redraw or are followed by PaintNow. A partial redraw must leave the same
 * picture as a full paint.
 */
#include "library/controls/QuThMet.h"
#include "library/services/QuFlashT.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuThermometer::TThMetOptions;

class Thermometer : public MeterForm {
protected:
    // The bar in control coordinates.
    static TRect Bar(const TQuThermometer* m)
    {
        // BarRect counts from the corner of MeterRect, so the meter's left and top are added to
        // both corners.
        const TRect b = m->BarRect(), r = m->MeterRect();
        return TRect(b.Left + r.Left, b.Top + r.Top, b.Right + r.Left, b.Bottom + r.Top);
    }
};

TEST_F(Thermometer, DefaultShowsAThinBlueBarBetweenTwoScales)
{
    auto* m = Make<TQuThermometer>();
    EXPECT_EQ(m->SignalSettings()->ValueFrom(), -40);
    EXPECT_EQ(m->SignalSettings()->ValueTo(), 60);
    EXPECT_EQ(m->SignalSettings()->ValueUnit(), QStringLiteral("\u00B0C"));
    const TRect bar = Bar(m);
    EXPECT_EQ(bar.Width(), 3);
    const int bb = m->BarSettings()->Bevel()->Thickness();
    // bar.Left is the inner edge: half of the width left over by the 3 pixel bar and its two bevel
    // sides, plus one bevel side.
    EXPECT_EQ(bar.Left, (m->Width() - 3 - 2 * bb) / 2 + bb) << "centred on the control";
    m->SetValue(10); // half way
    const int x = bar.Left + 1;
    EXPECT_EQ(At(m, x, bar.Bottom - 1), Rgb(clBlue));
    EXPECT_EQ(At(m, x, bar.Top), Rgb(clBtnFace));
    EXPECT_FALSE(m->ScaleSettings()->PosLeftTop()) << "left False after painting both scales";
    EXPECT_EQ(qAlpha(m->Surface().pixel(0, 0)), 0) << "no outer bevel by default";

    // Ticks on both sides of the bar at the scale's ends.
    const TScaleSettings& s = *m->ScaleSettings();
    const int y = s.ScaleEnd;
    // Right is exclusive, so Right + 3 is the fourth column beyond the bar, just as Left - 4 is
    // the fourth before it.
    EXPECT_EQ(At(m, bar.Left - 4, y), Rgb(clBlack));
    EXPECT_EQ(At(m, bar.Right + 3, y), Rgb(clBlack));
}

class ThermometerLevel : public Thermometer, public ::testing::WithParamInterface<float> {};

TEST_P(ThermometerLevel, BarFillsFromTheBottomToTheValue)
{
    const float value = GetParam();
    auto* m = Make<TQuThermometer>();
    m->SetValue(value);
    const TRect bar = Bar(m);
    const int x = bar.Left + 1;
    const int filled = [&] {
        int rows = 0;
        for (int y = bar.Top; y < bar.Bottom; ++y)
            rows += At(m, x, y) == Rgb(clBlue) ? 1 : 0;
        return rows;
    }();
    // The range of 100 units starts at -40, so 10 should fill (10 + 40) / 100, half of the rows.
    // One row of tolerance allows for rounding, and the checks below are exact at the two ends.
    const int expected = static_cast<int>(std::lround((value + 40) / 100.0 * bar.Height()));
    EXPECT_NEAR(filled, expected, 1) << value;
    if (value >= 60) {
        EXPECT_EQ(At(m, x, bar.Top), Rgb(clBlue)) << "to the top";
    }
    if (value <= -40) {
        EXPECT_EQ(filled, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(RangeEndsAndMiddle, ThermometerLevel, ::testing::Values(-40.f, 10.f, 60.f));

TEST_F(Thermometer, BidirectionalBarGrowsFromZeroDegrees)
{
    auto* m = Make<TQuThermometer>([](TQuThermometer* m) {
        m->BarSettings()->SetOptions({TBarSettings::opBidir});
    });
    // Zero lies 40 of the 100 units above -40, which is 400 per mille.
    EXPECT_EQ(m->BarSettings()->ZeroPPT, 400);
    m->SetValue(-20);
    const TRect bar = Bar(m);
    const int x = bar.Left + 1, h = bar.Height();
    const int yZero = bar.Bottom - static_cast<int>(std::lround(0.4 * h));
    const int yMinus20 = bar.Bottom - static_cast<int>(std::lround(0.2 * h));
    // The bar should cover only the rows between 20 and 40 percent of the height, so probes below
    // -20 and above zero must find the background.
    EXPECT_EQ(At(m, x, bar.Bottom - 2), Rgb(clBtnFace));
    EXPECT_EQ(At(m, x, (yZero + yMinus20) / 2), Rgb(clBlue));
    EXPECT_EQ(At(m, x, yZero - 3), Rgb(clBtnFace));
}

TEST_F(Thermometer, MarksRightOfTheBarAndValueChangesRecomposeOnly)
{
    auto* m = Make<TQuThermometer>([](TQuThermometer* m) {
        m->MinMax()->SetUseSectorCol(false);
        m->SetValue(10); // the first paint records it
    });
    m->SetValue(-20);
    // The record now spans -20 to 40, so going back to 10 moves the bar but neither mark.
    m->SetValue(40);
    const QImage before = m->Surface();
    m->SetValue(10);
    EXPECT_FALSE(m->PaintPending());
    const QRect changed = DifferenceBox(before, m->Surface());
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE((ToQRect(m->MeterRect()) | ToQRect(m->ValueRect())).contains(changed));
    const TRect bar = Bar(m);
    const int tick = m->ScaleSettings()->TickLength;
    // Rows per per-mille step, measured between the first and the last row. The maximum of 40 is
    // (40 + 40) / 100, so 800 per mille; in a bar 101 rows high it stands 80 rows above the last
    // one.
    const float k = static_cast<float>((bar.Bottom - 1 - bar.Top) / 1000.0L);
    const int yMax = bar.Bottom - 1 - static_cast<int>(std::lround(800 * k));
    EXPECT_EQ(At(m, bar.Right + tick - 1, yMax - 1), Rgb(clAqua)) << "the max mark stands above its level";

    const QImage recomposed = m->Surface();
    m->Invalidate();
    PaintNow(m);
    EXPECT_EQ(m->Surface(), recomposed) << "equal to a full paint";
}

TEST_F(Thermometer, ScaleSpacingMovesTheTickBasesInward)
{
    auto* m = Make<TQuThermometer>();
    const TRect bar = Bar(m);
    const int y = m->ScaleSettings()->ScaleEnd;
    EXPECT_EQ(At(m, bar.Left - 1, y), Rgb(clBlack)) << "ticks run into the bar's bevel";
    // The default spacing is 2; a negative one pushes the tick bases outward.
    m->SetScaleSpacing(-6);
    PaintNow(m);
    EXPECT_NE(At(m, bar.Left - 2, y), Rgb(clBlack)) << "bases moved out, away from the bar";
}

TEST_F(Thermometer, TooSmallSkipsTheValueDrawing)
{
    auto* m = Make<TQuThermometer>([](TQuThermometer* m) {
        m->SetAutoSize(false);
        m->SetBounds(10, 10, 30, 30);
    });
    EXPECT_TRUE(m->TooSmall());
    const QImage before = m->Surface();
    m->SetValue(55);
    EXPECT_EQ(m->Surface(), before);
}

TEST_F(Thermometer, PublishedProperties)
{
    auto* m = new TQuThermometer(&form);
    const QMetaObject* meta = m->metaObject();
    // indexOfProperty gives -1 for a name the meta-object does not know.
    for (const char* name : {"Font", "Visible", "LogScale", "AutoSize", "FontValue", "BarSettings", "BevelInner",
                             "BevelOuter", "BevelValue", "Options", "ScaleSettings", "ScaleSpacing"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(82, 172));
    EXPECT_EQ(m->Options(), TQuThermometer::DefaultOptions());
    EXPECT_EQ(m->FontValue()->Color(), clBlue);
    EXPECT_EQ(m->BarSettings()->minWidth(), 3);
    EXPECT_EQ(m->BarSettings()->minHeight(), 100);
    EXPECT_EQ(m->BarSettings()->BkColor(), clBtnFace);
    EXPECT_EQ(m->BarSettings()->Bevel()->Style(), bsRaised);
    EXPECT_EQ(m->ScaleSettings()->SubSteps(), 5);
    EXPECT_FALSE(m->ScaleSettings()->DrawLine());
    EXPECT_EQ(m->ScaleSettings()->Font()->Size(), 8);
    EXPECT_EQ(m->ScaleSpacing(), 2);
    EXPECT_EQ(m->BevelValue()->Color(), clBtnFace);
}

} // namespace
