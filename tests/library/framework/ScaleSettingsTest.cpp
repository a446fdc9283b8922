/*
 * Checks TScaleSettings from its properties up to finished pictures. The first tests cover the
 * setters, the change notification and the choice of logarithmic intervals. The drawing tests
 * follow the order the class needs: a Measure call derives labels, tick sizes and gaps from the
 * range and the label font, and the matching Draw call then uses those fields and leaves the
 * scale's end points behind. Results are read back from a bitmap pixel by pixel, with scale and
 * labels in different colours to tell them apart. The last test reuses one settings object for a
 * whole panel of scales and can save the picture.
 */
#include "library/framework/_GClass.h"

#include "library/drawing/_GClassDrawing.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <set>

namespace qu {
namespace {

// A settings object with a counter on its change notification.
class ScaleSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        scale.OnChange = [this](TObject* sender) {
            ++changes;
            lastSender = sender;
        };
    }
    TScaleSettings scale;
    int changes = 0;
    TObject* lastSender = nullptr;
};

TEST_F(ScaleSettings, StartsWithTheDocumentedLook)
{
    EXPECT_EQ(scale.Color(), clBlack);
    EXPECT_EQ(scale.PointerColor(), clLime);
    EXPECT_TRUE(scale.DrawLine());
    EXPECT_EQ(scale.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(scale.Font()->Size(), 14);
    EXPECT_FALSE(scale.PosLeftTop());
    EXPECT_EQ(scale.Steps(), 5);
    EXPECT_EQ(scale.SubSteps(), 2);
    EXPECT_EQ(scale.ValueFormat(), QStringLiteral("##0"));
    EXPECT_EQ(scale.ValueFormatLog(), QStringLiteral("0e-0"));
    // These are the values before any measuring; a Measure call replaces them with sizes derived
    // from the label font.
    EXPECT_EQ(scale.TickLength, 14);
    EXPECT_EQ(scale.SubTickLength, 7);
    EXPECT_EQ(scale.TickWidth, 2);
    EXPECT_EQ(scale.SubTickWidth, 1);
    EXPECT_EQ(scale.LabelGap, 4);
    EXPECT_FALSE(scale.LogScale);
}

TEST_F(ScaleSettings, StepsOutsideTheirRangesAreIgnoredSilently)
{
    // Steps accepts 1 to 20 and SubSteps 1 to 10. The rows try zero, one above each maximum, and
    // negative values; a refused value neither changes the property nor notifies.
    const struct {
        int Steps, SubSteps;
    } refused[] = {{0, 0}, {21, 11}, {-1, -5}};
    for (const auto& r : refused) {
        scale.SetSteps(r.Steps);
        scale.SetSubSteps(r.SubSteps);
    }
    EXPECT_EQ(scale.Steps(), 5);
    EXPECT_EQ(scale.SubSteps(), 2);
    EXPECT_EQ(changes, 0);

    // Both ends of both ranges are accepted, and the four assignments give four notifications.
    scale.SetSteps(20);
    scale.SetSubSteps(10);
    scale.SetSteps(1);
    scale.SetSubSteps(1);
    EXPECT_EQ(scale.Steps(), 1);
    EXPECT_EQ(scale.SubSteps(), 1);
    EXPECT_EQ(changes, 4);
}

TEST_F(ScaleSettings, StepsSubStepsAndDrawLineNotifyEvenWhenUnchanged)
{
    // All values up to the next check equal the current ones. These three setters notify
    // regardless, while the five that follow compare first and stay silent, so the count remains
    // 3.
    scale.SetSteps(5);
    scale.SetSubSteps(2);
    scale.SetDrawLine(true);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(lastSender, &scale);

    scale.SetColor(clBlack);
    scale.SetPointerColor(clLime);
    scale.SetPosLeftTop(false);
    scale.SetValueFormat(QStringLiteral("##0"));
    scale.SetValueFormatLog(QStringLiteral("0e-0"));
    EXPECT_EQ(changes, 3);

    scale.SetColor(clNavy);
    scale.SetValueFormatLog(QStringLiteral("0.0E+00"));
    EXPECT_EQ(changes, 5);
}

TEST_F(ScaleSettings, OwnsItsFontAndReportsItsChanges)
{
    TFont other;
    other.SetName(QStringLiteral("Courier New"));
    other.SetSize(9);
    // The settings copy the font's contents into their own object, so the caller keeps its font
    // and may destroy it.
    scale.SetFont(&other);
    EXPECT_NE(scale.Font(), &other);
    EXPECT_EQ(scale.Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(scale.Font()->Size(), 9);
    // The number of notifications one font copy causes is left open, which is why the next step
    // counts from a fresh start.
    EXPECT_GE(changes, 1);

    const int before = changes;
    // A change made directly on the inner font also arrives at OnChange, with the settings object
    // and not the font as sender.
    scale.Font()->SetColor(clRed);
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(lastSender, &scale);
}

TEST_F(ScaleSettings, AssignCopiesThePublishedLookAndRefusesOtherClasses)
{
    TScaleSettings source;
    source.SetColor(clMaroon);
    source.SetPointerColor(clAqua);
    source.SetDrawLine(false);
    source.Font()->SetSize(8);
    source.SetPosLeftTop(true);
    source.SetSteps(7);
    source.SetSubSteps(4);
    source.SetValueFormat(QStringLiteral("0.0"));
    source.SetValueFormatLog(QStringLiteral("0E+0"));
    // Measuring fills this field, so Assign leaves it out; the target was never measured and keeps
    // 0.
    source.LabelWidth = 99; // derived fields are not part of the look

    scale.Assign(&source);
    EXPECT_EQ(scale.Color(), clMaroon);
    EXPECT_EQ(scale.PointerColor(), clAqua);
    EXPECT_FALSE(scale.DrawLine());
    EXPECT_EQ(scale.Font()->Size(), 8);
    EXPECT_TRUE(scale.PosLeftTop());
    EXPECT_EQ(scale.Steps(), 7);
    EXPECT_EQ(scale.SubSteps(), 4);
    EXPECT_EQ(scale.ValueFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(scale.ValueFormatLog(), QStringLiteral("0E+0"));
    EXPECT_EQ(scale.LabelWidth, 0);

    // Here the target is the other class: it must raise instead of taking over the properties that
    // happen to match.
    TSectorSettings sectors;
    EXPECT_THROW(sectors.Assign(&scale), EConvertError);
}

TEST(ScaleLogSteps, TheLargestCountThatDividesTheDecades)
{
    // The result is the largest count up to Steps that divides Range without remainder. For 5 and
    // 6, the counts 5 and 4 fail and 3 fits; 7 leaves just 1. An empty range or a step count below
    // 1 gives 1, and the sign of the range is ignored.
    const struct {
        int Steps, Range, Expected;
    } rows[] = {
        {5, 4, 4}, {5, 6, 3}, {5, 7, 1}, {5, 0, 1},  {5, 5, 5},   {20, 20, 20},
        {2, 9, 1}, {3, 9, 3}, {0, 4, 1}, {-3, 4, 1}, {5, -4, 4}, {1, 6, 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TScaleSettings::LogStepCount(r.Steps, r.Range), r.Expected) << r.Steps << " / " << r.Range;
}

// Measuring and drawing on a white bitmap: scale in red, labels in blue, a small label font so
// that every tick is one pixel wide.
class ScaleDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        bitmap.SetSize(400, 400);
        Clear();
        scale.SetColor(clRed);
        scale.Font()->SetSize(8);
        scale.Font()->SetColor(clBlue);
    }
    // Drawing adds to what is on the bitmap, so a test that draws twice must clear in between or
    // it would find the earlier ticks too.
    void Clear()
    {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
    }
    TCanvas* Canvas() { return bitmap.Canvas(); }
    // Returns the positions of the ticks, not their number, so a shifted, missing or extra tick
    // shows in a comparison. The upper limit is exclusive.
    std::set<int> RedRowsInColumn(int x, int fromY, int toY)
    {
        std::set<int> rows;
        for (int y = fromY; y < toY; ++y)
            if (Canvas()->Pixels(x, y) == clRed)
                rows.insert(y);
        return rows;
    }
    std::set<int> RedColumnsInRow(int y, int fromX, int toX)
    {
        std::set<int> columns;
        for (int x = fromX; x < toX; ++x)
            if (Canvas()->Pixels(x, y) == clRed)
                columns.insert(x);
        return columns;
    }
    // Label ink: text may be anti-aliased, so any pixel that is neither background nor scale.
    int LabelPixels(const TRect& r)
    {
        int count = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) {
                const TColor c = Canvas()->Pixels(x, y);
                count += c != clWhite && c != clRed && c != clNone;
            }
        return count;
    }

    TBitmap bitmap;
    TScaleSettings scale;
};

TEST_F(ScaleDrawing, MeasuringBuildsTheLabelsInDrawingOrder)
{
    // A vertical scale is labelled from the top down, so the highest value comes first. Five steps
    // over 100 give labels 20 apart, and each label, the last included, ends with a semicolon.
    scale.MeasureVertical(Canvas(), 0, 100);
    EXPECT_EQ(scale.Labels, QStringLiteral("100;80;60;40;20;0;"));
    scale.MeasureHorizontal(Canvas(), 0, 100);
    EXPECT_EQ(scale.Labels, QStringLiteral("0;20;40;60;80;100;"));
    scale.MeasureRound(Canvas(), 0, 100);
    EXPECT_EQ(scale.Labels, QStringLiteral("0;20;40;60;80;100;"));
    EXPECT_EQ(scale.LabelWidth, Canvas()->TextWidth(QStringLiteral("100")));
    EXPECT_EQ(scale.LabelHeight, Canvas()->TextHeight(QStringLiteral("100")));
}

TEST_F(ScaleDrawing, LogarithmicMeasuringChoosesWholeDecadesPerInterval)
{
    scale.LogScale = true;
    // Seven decades cannot be split evenly into 2 to 5 intervals, so one interval and two labels
    // remain; six decades give three intervals of two decades each. In the last row 2 becomes 1e0
    // and 400 becomes 1e3, so the scale covers more than the range asked for.
    const struct {
        float From, To;
        int MinExp, MaxExp, LogSteps;
        const char* Vertical;
        const char* Horizontal;
    } rows[] = {
        {0.1f, 1000, -1, 3, 4, "1e3;1e2;1e1;1e0;1e-1;", "1e-1;1e0;1e1;1e2;1e3;"},
        {1, 1e7f, 0, 7, 1, "1e7;1e0;", "1e0;1e7;"},
        {1, 1e6f, 0, 6, 3, "1e6;1e4;1e2;1e0;", "1e0;1e2;1e4;1e6;"},
        {2, 400, 0, 3, 3, "1e3;1e2;1e1;1e0;", "1e0;1e1;1e2;1e3;"}, // ends rounded to decades
    };
    for (const auto& r : rows) {
        scale.MeasureVertical(Canvas(), r.From, r.To);
        EXPECT_EQ(scale.MinExp, r.MinExp);
        EXPECT_EQ(scale.MaxExp, r.MaxExp);
        EXPECT_EQ(scale.LogSteps, r.LogSteps);
        EXPECT_EQ(scale.Labels, QLatin1String(r.Vertical));
        scale.MeasureHorizontal(Canvas(), r.From, r.To);
        EXPECT_EQ(scale.Labels, QLatin1String(r.Horizontal));
    }
}

TEST_F(ScaleDrawing, LogarithmicScaleWithANonPositiveEndRaisesTheFloatError)
{
    scale.LogScale = true;
    // A logarithm needs positive values. Either end alone is enough to raise, and it happens while
    // measuring, before anything is drawn.
    EXPECT_THROW(scale.MeasureVertical(Canvas(), 0, 100), EMathError);
    EXPECT_THROW(scale.MeasureHorizontal(Canvas(), 1, -100), EMathError);
}

TEST_F(ScaleDrawing, MetricsFollowTheLabelFont)
{
    scale.MeasureVertical(Canvas(), 0, 100);
    const int h = scale.LabelHeight;
    EXPECT_EQ(scale.TickWidth, 1);
    EXPECT_EQ(scale.PointerGap, 3);
    EXPECT_EQ(scale.LabelGap, h / 3);
    EXPECT_EQ(scale.TickLength, Round(h / 1.4L));
    EXPECT_EQ(scale.SubTickLength, scale.TickLength / 2);
    // Across a vertical scale the label, gap and tick add up. For the horizontal scale further
    // down the roles swap: the height is the sum, with half a label height in it, and the width is
    // the room for the labels side by side.
    EXPECT_EQ(scale.ScaleWidth, scale.LabelWidth + scale.TickLength + scale.LabelGap);
    EXPECT_EQ(scale.ScaleHeight, Round(h * 5 * 1.4L));

    scale.Font()->SetSize(28); // twice the default: thick ticks
    scale.MeasureHorizontal(Canvas(), 0, 100);
    EXPECT_EQ(scale.TickWidth, Round(scale.LabelHeight / 14.0L));
    EXPECT_GE(scale.TickWidth, 2);
    EXPECT_EQ(scale.SubTickLength, Round(scale.TickLength / 1.4L));
    EXPECT_EQ(scale.LabelGap, scale.LabelHeight / 5);
    EXPECT_EQ(scale.ScaleWidth, Round(scale.LabelWidth * 5 * 1.4L));
    EXPECT_EQ(scale.ScaleHeight, scale.LabelHeight / 2 + scale.TickLength + scale.LabelGap);

    scale.MeasureRound(Canvas(), 0, 100);
    EXPECT_EQ(scale.LabelGap, scale.LabelWidth / 2 + 1); // "100" is wider than high
}

TEST_F(ScaleDrawing, VerticalTicksOnEitherSide)
{
    // The rectangle is 100 high, and 5 steps of 2 sub-steps make 10 intervals, so a tick falls on
    // every tenth row and a major one on every twentieth.
    const TRect r = Rect(100, 10, 200, 110);
    for (const bool labelsLeft : {false, true}) {
        Clear();
        scale.SetPosLeftTop(labelsLeft);
        scale.MeasureVertical(Canvas(), 0, 100);
        scale.DrawVertical(Canvas(), r);
        // Rows count downwards, so the scale starts at the bottom edge and ends at the top.
        EXPECT_EQ(scale.ScaleStart, 110);
        EXPECT_EQ(scale.ScaleEnd, 10);
        // The columns probed below need minor ticks long enough to reach past the base line; a
        // shorter tick would make the test meaningless.
        ASSERT_GT(scale.SubTickLength, 2);
        // Just off the base line both tick kinds show; beyond the minor ticks only the majors.
        const int inward = labelsLeft ? -1 : 1;
        const int base = labelsLeft ? r.Right : r.Left;
        const int nearBase = base + inward;
        // One pixel past the end of the minor ticks, where major ticks alone can still be red.
        const int beyondMinor = base + inward * (scale.SubTickLength + 1);
        EXPECT_EQ(RedRowsInColumn(nearBase, 0, 130), (std::set<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}))
            << (labelsLeft ? "labels left" : "labels right");
        EXPECT_EQ(RedRowsInColumn(beyondMinor, 0, 130), (std::set<int>{10, 30, 50, 70, 90, 110}));
        // The base line.
        EXPECT_EQ(RedRowsInColumn(base, 0, 130).size(), 101u);
        // Labels lie beyond the ticks, on the labels' side.
        const TRect labelSide = labelsLeft ? Rect(0, 0, base - scale.TickLength, 130)
                                           : Rect(base + scale.TickLength + 1, 0, 400, 130);
        EXPECT_GT(LabelPixels(labelSide), 0);
        // Equal counts for the whole bitmap and for the label side prove that no label ink landed
        // on the ticks or beyond the base line.
        EXPECT_EQ(LabelPixels(Rect(0, 0, 400, 400)), LabelPixels(labelSide));
    }
}

TEST_F(ScaleDrawing, HorizontalMajorTicksRoundHalvesToEven)
{
    scale.SetSteps(4);
    // One sub-step per step means no minor ticks, and without the base line a row of pixels
    // contains nothing but major ticks.
    scale.SetSubSteps(1);
    scale.SetDrawLine(false);
    scale.MeasureHorizontal(Canvas(), 0, 100);
    scale.DrawHorizontal(Canvas(), Rect(0, 50, 99, 150));
    EXPECT_EQ(scale.ScaleStart, 0);
    EXPECT_EQ(scale.ScaleEnd, 99);
    // The exact positions over 99 pixels are 0, 24.75, 49.5, 74.25 and 99. The half at 49.5 goes
    // to the even 50, and 74.25 goes down to 74.
    EXPECT_EQ(RedColumnsInRow(51, 0, 120), (std::set<int>{0, 25, 50, 74, 99}));
    EXPECT_EQ(RedColumnsInRow(49, 0, 120), std::set<int>{}); // ticks hang from R.Top
    EXPECT_GT(LabelPixels(Rect(0, 50 + scale.TickLength, 120, 150)), 0);
}

TEST_F(ScaleDrawing, HorizontalLabelsAboveStandOnTheBaseLine)
{
    scale.SetPosLeftTop(true);
    scale.MeasureHorizontal(Canvas(), 0, 100);
    scale.DrawHorizontal(Canvas(), Rect(20, 50, 220, 150));
    // With labels above, the base line moves down from the top edge by half a label height, the
    // gap and the tick length, and the ticks point upwards from it.
    const int baseY = scale.LabelHeight / 2 + 50 + scale.LabelGap + scale.TickLength;
    EXPECT_EQ(RedColumnsInRow(baseY, 0, 400).size(), 201u); // 20..220 with the end tick
    EXPECT_EQ(RedColumnsInRow(baseY - 1, 0, 400), (std::set<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220}));
    // This row is near the tips of the major ticks, above the minor ones, so the spacing doubles
    // from 20 to 40.
    EXPECT_EQ(RedColumnsInRow(baseY - scale.TickLength + 1, 0, 400), (std::set<int>{20, 60, 100, 140, 180, 220}));
    EXPECT_EQ(LabelPixels(Rect(0, baseY - scale.TickLength, 400, 400)), 0);
}

TEST_F(ScaleDrawing, LogarithmicMinorTicksSitAtTheDecadeFractions)
{
    scale.LogScale = true;
    scale.SetDrawLine(false);
    scale.MeasureVertical(Canvas(), 1, 1000); // three decades, one per interval
    // Each decade gets 100 pixels. log10(5) is about 0.699, so the minor tick sits 70 pixels above
    // the decade's foot, at 240, 140 and 40, and not in the middle at 50.
    scale.DrawVertical(Canvas(), Rect(100, 10, 200, 310));
    // Minor tick of value 5 in each decade: log10(5) of 100 pixels up from the decade's foot.
    EXPECT_EQ(RedRowsInColumn(101, 0, 330), (std::set<int>{10, 40, 110, 140, 210, 240, 310}));

    Clear();
    scale.MeasureHorizontal(Canvas(), 1, 1000);
    scale.DrawHorizontal(Canvas(), Rect(10, 50, 310, 150));
    EXPECT_EQ(RedColumnsInRow(51, 0, 330), (std::set<int>{10, 80, 110, 180, 210, 280, 310}));
}

TEST_F(ScaleDrawing, RoundScaleRunsClockwiseFromStart)
{
    scale.MeasureRound(Canvas(), 0, 100);
    // The rectangle is not const because DrawRound may adjust it; the checks below use it as it is
    // after the call. It spans 252 pixels, so the centre is 50 + 126 = 176.
    TRect r = Rect(50, 50, 302, 302);
    scale.DrawRound(Canvas(), r, 225, 270);
    const TPoint c = scale.Centre;
    EXPECT_EQ(c.X, 176);
    EXPECT_EQ(r.Right - r.Left, r.Bottom - r.Top);
    EXPECT_GT(c.Y - 50, 0);
    // ValueFrom at the lower left, ValueTo at the lower right, nothing straight below.
    EXPECT_LT(scale.ArcEnd.X, c.X);
    EXPECT_GT(scale.ArcEnd.Y, c.Y);
    EXPECT_GT(scale.ArcStart.X, c.X);
    EXPECT_GT(scale.ArcStart.Y, c.Y);
    EXPECT_EQ(Canvas()->Pixels(scale.ArcEnd.X, scale.ArcEnd.Y), clRed);
    EXPECT_GT(LabelPixels(Rect(50, c.Y, c.X - 40, 302)), 0);
    EXPECT_GT(LabelPixels(Rect(c.X + 40, c.Y, 302, 302)), 0);
    // The 90 degrees around 6 o'clock are outside the sweep and must hold no label.
    EXPECT_EQ(LabelPixels(Rect(c.X - 20, c.Y + 60, c.X + 20, 302)), 0);
    EXPECT_EQ(LabelPixels(Rect(0, 0, 400, 50)), 0);
    EXPECT_EQ(scale.ArcRect, Rect(r.Left - 1 + scale.TickLength, r.Top - 1 + scale.TickLength,
                                  r.Right - scale.TickLength, r.Bottom - scale.TickLength + 1));
}

TEST_F(ScaleDrawing, RoundScaleWithoutSweepStacksEveryLabelAtStart)
{
    scale.MeasureRound(Canvas(), 0, 100);
    TRect r = Rect(50, 50, 302, 302);
    scale.DrawRound(Canvas(), r, 0, 0);
    // All labels at 12 o'clock, where the top one touches R.Top.
    const TRect top = Rect(176 - scale.LabelWidth, 50, 176 + scale.LabelWidth, 50 + scale.LabelHeight);
    EXPECT_GT(LabelPixels(top), 0);
    // With no sweep all six labels are printed over each other, so no label ink may appear outside
    // this one box.
    EXPECT_EQ(LabelPixels(Rect(0, 0, 400, 400)), LabelPixels(top));
}

TEST_F(ScaleDrawing, SmallDialScaleKeepsVisibleTicks)
{
    scale.MeasureRound(Canvas(), 0, 100);
    TRect r = Rect(0, 0, 40, 40);
    scale.DrawRoundDial(Canvas(), r, 225, 270);
    EXPECT_EQ(scale.TickLength, 3);
    EXPECT_GE(scale.SubTickLength, 1);

    TRect large = Rect(0, 0, 300, 300);
    // There is no new measuring in between, so the longer ticks show that the dial derives its
    // tick length from the rectangle and does not hold on to the earlier 3.
    scale.DrawRoundDial(Canvas(), large, 225, 270);
    EXPECT_GT(scale.TickLength, 3);
}

// The picture of the documentation: vertical, horizontal and round scales, linear and
// logarithmic. Always drawn (every routine on one canvas); written to $QU_DOCS_DIR/scales.png
// when that variable is set.
TEST(ScalePicture, DrawsEveryKindOfScaleOnOnePanel)
{
    TBitmap panel(900, 560);
    TCanvas* canvas = panel.Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(Rect(0, 0, panel.Width(), panel.Height()));
    // Every scale on a cream face in a raised frame with a sunken inner line, as the meters
    // present them.
    TQuSBevel bevel;
    bevel.SetColor(RGB(250, 250, 244));
    bevel.SetBevelLine(blBoth);
    bevel.SetSpacing(0);
    bevel.SetWidth(3);
    bevel.SetColorShadowFrom(RGB(90, 90, 90));
    bevel.SetColorHighLightFrom(clWhite);
    bevel.SetPenColor(RGB(120, 120, 120));
    auto face = [&](const TRect& r) {
        // The frame works on a copy, so the rectangle passed in stays as it was.
        TRect content = r;
        bevel.DrawBevel(canvas, content);
    };

    // One object serves all the scales, and every setting carries over to the next one. When a
    // scale is added or moved, the settings its successors rely on must be restored, as
    // SetPosLeftTop(false) does below.
    TScaleSettings scale;
    scale.Font()->SetSize(9);
    scale.Font()->SetColor(RGB(20, 20, 20));

    // Vertical: linear with labels right and left, logarithmic.
    face(Rect(10, 10, 100, 290));
    scale.MeasureVertical(canvas, 0, 100);
    scale.DrawVertical(canvas, Rect(20, 30, 90, 270));
    face(Rect(110, 10, 200, 290));
    scale.SetPosLeftTop(true);
    scale.SetSteps(10);
    scale.SetColor(clNavy);
    scale.MeasureVertical(canvas, -50, 50);
    scale.DrawVertical(canvas, Rect(110, 30, 190, 270));
    face(Rect(210, 10, 300, 290));
    scale.SetPosLeftTop(false);
    scale.SetColor(clBlack);
    scale.LogScale = true;
    scale.SetSubSteps(5);
    // The range covers four decades. Ten steps are still set from the scale before, and the
    // largest count that divides 4 is 4, so each interval is one decade.
    scale.MeasureVertical(canvas, 0.1f, 1000);
    scale.DrawVertical(canvas, Rect(220, 30, 290, 270));

    // Horizontal: linear below and above, logarithmic.
    scale.LogScale = false;
    scale.SetSteps(5);
    scale.SetSubSteps(2);
    face(Rect(10, 300, 300, 370));
    scale.MeasureHorizontal(canvas, 0, 100);
    scale.DrawHorizontal(canvas, Rect(30, 310, 280, 360));
    face(Rect(10, 380, 300, 450));
    scale.SetPosLeftTop(true);
    // The labels are 0.5 apart (2.5 over 5 steps), so they need a decimal place.
    scale.SetValueFormat(QStringLiteral("0.0"));
    scale.SetColor(clMaroon);
    scale.MeasureHorizontal(canvas, 0, 2.5f);
    scale.DrawHorizontal(canvas, Rect(30, 390, 280, 440));
    face(Rect(10, 460, 300, 530));
    scale.SetPosLeftTop(false);
    scale.SetColor(clBlack);
    scale.LogScale = true;
    scale.SetSubSteps(10);
    scale.MeasureHorizontal(canvas, 1, 10000);
    scale.DrawHorizontal(canvas, Rect(30, 470, 280, 520));

    // Round: a 270-degree linear scale, a logarithmic 180-degree one and a dial scale, with the
    // base arc the owner draws from ArcRect, ArcStart and ArcEnd.
    auto arc = [&] {
        // Sets the width but not the colour, so the arc takes whatever pen colour is current. It
        // belongs directly after DrawRound, which fills the three fields, and before other drawing
        // changes the pen.
        canvas->Pen()->SetWidth(scale.TickWidth);
        canvas->Arc(scale.ArcRect.Left, scale.ArcRect.Top, scale.ArcRect.Right, scale.ArcRect.Bottom,
                    scale.ArcStart.X, scale.ArcStart.Y, scale.ArcEnd.X, scale.ArcEnd.Y);
    };
    scale.LogScale = false;
    scale.SetValueFormat(QStringLiteral("##0"));
    scale.SetSteps(5);
    scale.SetSubSteps(4);
    scale.Font()->SetSize(10);
    face(Rect(310, 10, 590, 290));
    scale.MeasureRound(canvas, 0, 100);
    TRect r = Rect(324, 20, 576, 272);
    scale.DrawRound(canvas, r, 225, 270);
    arc();
    // A needle at 65 %, turned from 12 o'clock like the round meters' needles.
    const TPoint hub = scale.Centre;
    TShapeRecord needle{};
    // The first entry holds the number of points, the five that follow, and is not a corner
    // itself.
    needle[0] = Point(5, 0);
    needle[1] = hub;
    needle[2] = Point(hub.X - 4, hub.Y);
    // The expression reduces to r.Top + TickLength + 4, which keeps the tip just inside the ticks.
    // It uses r as DrawRound left it.
    needle[3] = Point(hub.X, hub.Y - (hub.Y - r.Top) + scale.TickLength + 4);
    needle[4] = Point(hub.X + 4, hub.Y);
    needle[5] = Point(hub.X, hub.Y + 12);
    TShapeRecord turnedNeedle{};
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(RGB(160, 0, 0));
    canvas->Brush()->SetColor(clRed);
    // 65 % of the 270-degree sweep is 175.5; added to the start at 225 this gives 400.5, or 40.5
    // degrees past 12 o'clock.
    DrawRotatedPolygon(canvas, needle, 225 + 0.65f * 270, turnedNeedle, true);
    canvas->Brush()->SetColor(RGB(60, 60, 60));
    // The extra pixel on the right and bottom keeps the disc centred on the hub where those edges
    // are exclusive, as in the Windows GDI.
    canvas->Ellipse(hub.X - 6, hub.Y - 6, hub.X + 7, hub.Y + 7);
    face(Rect(600, 10, 890, 290));
    scale.LogScale = true;
    scale.SetSubSteps(5);
    scale.SetColor(clNavy);
    scale.MeasureRound(canvas, 0.01f, 100);
    r = Rect(620, 30, 870, 280);
    // A start of 270 with a sweep of 180 runs from 9 o'clock over the top to 3 o'clock, with four
    // decades from 0.01 to 100.
    scale.DrawRound(canvas, r, 270, 180);
    arc();
    face(Rect(310, 300, 590, 550));
    scale.LogScale = false;
    scale.SetColor(clBlack);
    scale.SetSteps(10);
    scale.SetSubSteps(2);
    scale.MeasureRound(canvas, 0, 10);
    r = Rect(335, 310, 565, 540);
    scale.DrawRoundDial(canvas, r, 225, 270);
    // The dial's knob inside the tick circle, with its finger recess.
    TQuSBevel knob;
    knob.SetRoundMode(true);
    knob.SetWidth(4);
    knob.SetSpacing(0);
    knob.SetColorShadowFrom(clWhite);
    knob.SetColorShadowTo(RGB(90, 90, 90));
    TRect knobRect = r;
    // Shrinking by the tick length and 6 more leaves a ring free between knob and ticks. This must
    // follow DrawRoundDial, which sets the tick length.
    ShrinkRect(knobRect, scale.TickLength + 6);
    knob.DrawRoundBevel(canvas, knobRect, 0, 0);
    // Clears any clipping still set on the canvas, so the recess and the last scale are not cut
    // off.
    canvas->ResetClip();
    canvas->Pen()->SetWidth(1);
    // The recess is placed 18 pixels below the knob's top edge and then turned by 300 degrees
    // about the dial's centre.
    DrawRecess(canvas, RotatePoint(Point(scale.Centre.X, knobRect.Top + 18), scale.Centre, true, 300),
               9, clBtnFace);
    face(Rect(600, 300, 890, 550));
    scale.SetSteps(4);
    scale.SetColor(clMaroon);
    scale.MeasureRound(canvas, -20, 20);
    r = Rect(625, 310, 865, 550);
    // From 300 degrees a sweep of 120 ends at 60, symmetrical about 12 o'clock, so the 0 of the
    // range -20 to 20 stands at the top.
    scale.DrawRound(canvas, r, 300, 120);
    arc();

    // The pixel at the last scale's start must differ from the face colour, which shows that
    // something was drawn over the frame there.
    EXPECT_NE(canvas->Pixels(scale.ArcEnd.X, scale.ArcEnd.Y), ColorToRGB(RGB(250, 250, 244)));
    // An unset variable gives an empty array, and the test then ends after drawing. If it is set,
    // the folder must already exist, since saving does not create it and a failed save fails the
    // test.
    const QByteArray dir = qgetenv("QU_DOCS_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(panel.Image().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("scales.png"))));
    }
}

} // namespace
} // namespace qu
