/*
 * Checks the tank meter: how high the liquid stands for a value, which setter values are refused,
 * the shape regions, the value box and the published start values. A recurring check is that the
 * picture after a value change, which is put together without a full paint, equals the one a full
 * repaint gives. It is made after runs of values, after resizes, with unusual colours and at
 * picture scale 2. Most tests first strip the tank down with Plain, so that one pixel column shows
 * only outline, liquid and background.
 */
#include "library/controls/QuTank.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

class Tank : public MeterForm {
protected:
    // A rectangle without options has no sloped edge, value text or unit in the way of a column
    // probe. The tank is returned so that calls can be chained inside a Make lambda.
    static TQuTank* Plain(TQuTank* m)
    {
        m->TankSettings()->SetStyle(tsRectangle);
        m->SetOptions({});
        return m;
    }
    // The rows of column X in colour C.
    static int RowsIn(const TQuTank* m, int X, TColor C)
    {
        // Counts exact matches only, so outline pixels and blended ones are left out.
        int rows = 0;
        for (int y = 0; y < m->Height(); ++y)
            rows += At(m, X, y) == Rgb(C) ? 1 : 0;
        return rows;
    }
};

TEST_F(Tank, LevelFollowsTheValueBetweenTheOutlines)
{
    auto* m = Make<TQuTank>([](TQuTank* m) { Plain(m); });
    const int x = m->Width() / 2, pw = 2;
    m->SetValue(0);
    EXPECT_EQ(RowsIn(m, x, clLime), 0);
    EXPECT_EQ(RowsIn(m, x, clAqua), 0) << "the lower band lies under the outline";
    EXPECT_EQ(At(m, x, m->Height() - pw), Rgb(clBlack));
    m->SetValue(100);
    EXPECT_EQ(m->LevelY(), pw) << "full up to y = PenWidth";
    EXPECT_EQ(At(m, x, pw), Rgb(clLime));
    EXPECT_EQ(At(m, x, pw - 1), Rgb(clBlack)) << "the outline";
    m->SetValue(50);
    // Works in thousandths of the range, so the value 50 is 500. At height 81, k is 77 / 1000 =
    // 0.077, and 500 * k falls just under 38.5 and rounds to 38, which puts the level at 81 - 2 -
    // 38 = 41. Rounding cases this close are why the test repeats the control's precision.
    const float k = static_cast<float>((m->Height() - 2 * pw) / 1000.0L); // single precision
    EXPECT_EQ(m->LevelY(), m->Height() - pw - static_cast<int>(std::nearbyint(500 * static_cast<double>(k))));
    EXPECT_EQ(At(m, x, m->LevelY() - 1), Rgb(clBtnShadow));
    EXPECT_EQ(At(m, x, m->LevelY()), Rgb(clLime));
    EXPECT_FALSE(m->PaintPending()) << "a value change never invalidates";
}

TEST_F(Tank, LowerBandTakesItsShareOfTheColumn)
{
    auto* m = Make<TQuTank>([](TQuTank* m) {
        Plain(m);
        m->SetPPH(50);
    });
    m->SetValue(50);
    const int x = m->Width() / 2, inner = m->Height() - 4;
    // PPH is a percentage of the liquid, not of the tank: at value 50 half the column is filled,
    // and half of that is a quarter. The tolerance of 1 covers rounding.
    EXPECT_NEAR(RowsIn(m, x, clAqua), inner / 4, 1) << "the lower quarter";
    EXPECT_NEAR(RowsIn(m, x, clLime), inner / 4, 1) << "the next quarter";
}

TEST_F(Tank, SetterRulesOfTheSettingsAndTheTank)
{
    auto* m = Make<TQuTank>();
    int shape = 0, colour = 0;
    // Two separate events are counted. Of the five setter calls below four are refused, yet all
    // five notify: two through OnChange and three through OnChange2.
    m->TankSettings()->OnChange = [&](TObject*) { ++shape; };
    m->TankSettings()->OnChange2 = [&](TObject*) { ++colour; };
    m->TankSettings()->SetCraterWidth(60);
    EXPECT_EQ(m->TankSettings()->CraterWidth(), 20);
    m->TankSettings()->SetPenWidth(11);
    m->TankSettings()->SetPenWidth(-1);
    EXPECT_EQ(m->TankSettings()->PenWidth(), 2);
    m->TankSettings()->SetColor(clLime);
    m->TankSettings()->SetStyle(static_cast<TTankStyle>(9));
    EXPECT_EQ(m->TankSettings()->Style(), tsHorizontal);
    EXPECT_EQ(shape, 2) << "refused values still notify";
    EXPECT_EQ(colour, 3);

    // NaN is tried as well because every ordered comparison with it is false, so a check for "too
    // low or too high" alone would let it in.
    for (const float bad : {-1.f, 100.5f, std::nanf("")}) {
        m->SetPPH(bad);
        EXPECT_EQ(m->PPH(), 0);
    }
    // The upper limit itself is allowed.
    m->SetPPH(100);
    EXPECT_EQ(m->PPH(), 100);
}

TEST_F(Tank, CraterSpoutAndShapeRegions)
{
    auto* m = Make<TQuTank>([](TQuTank* m) { m->TankSettings()->SetStyle(tsCrater); });
    ASSERT_EQ(m->Width(), 164);
    const TRegion& r = m->ShapeRegion();
    const int h = m->Height();
    // The spout is 20 wide and centred: (164 - 20) / 2 = 72 is its first column and 72 + 20 - 1 =
    // 91 its last. The next two probes lie one column outside.
    EXPECT_TRUE(r.Contains(72, h - 1));
    EXPECT_TRUE(r.Contains(91, h - 1));
    EXPECT_FALSE(r.Contains(71, h - 1));
    EXPECT_FALSE(r.Contains(92, h - 1));
    EXPECT_TRUE(r.Contains(72, h - 10));
    EXPECT_FALSE(r.Contains(40, h - 10)) << "sloped sides above the spout";
    EXPECT_TRUE(r.Contains(2, 0));

    // Outside the shape the parent shows: the corners of a capsule stay transparent.
    auto* capsule = Make<TQuTank>();
    EXPECT_FALSE(capsule->ShapeRegion().Contains(0, 0));
    EXPECT_EQ(qAlpha(capsule->Surface().pixel(0, 0)), 0);
    EXPECT_TRUE(capsule->ShapeRegion().Contains(82, 40));
}

TEST_F(Tank, SectorColourAndValueBoxOffset)
{
    auto* m = Make<TQuTank>([](TQuTank* m) { m->SetOptions({TQuTank::opUseSectorColors, TQuTank::opValue}); });
    m->SetValue(50);
    EXPECT_EQ(At(m, 20, m->Height() - 6), Rgb(clGreen)) << "sector 2";
    // Kept by value before the offset changes, so that the second reading has something to be
    // measured against.
    const TRect centred = m->ValueRect();
    m->SetVIndOffsX(10);
    EXPECT_EQ(m->ValueRect().Left, centred.Left + 10);
    EXPECT_FALSE(m->PaintPending()) << "a redraw, not a repaint";
}

TEST_F(Tank, NumberWiderThanTheBoxShowsTheOverflowMark)
{
    auto* m = Make<TQuTank>([](TQuTank* m) {
        Plain(m);
        m->SetOptions({TQuTank::opValue});
        // The range is widened so that 1234.5 lies within it and the box has a number too long to
        // show.
        m->SignalSettings()->SetValueTo(100000);
    });
    m->SetValue(1234.5f);
    const TRect r = m->ValueRect();
    // Rebuilds the box by hand with the same steps: background, font, clear brush, then the marks
    // set flush right. Comparing whole pictures also checks placement and colours.
    QImage expected(r.Width(), r.Height(), QImage::Format_RGB32);
    TCanvas c(&expected);
    c.Brush()->SetColor(clBtnShadow);
    c.FillRect(TRect(0, 0, r.Width(), r.Height()));
    c.SetFont(m->Font());
    c.Brush()->SetStyle(bsClear);
    const QString marks = FittingValueText(&c, QStringLiteral("1234.5"), r.Width());
    // Makes sure that the number really is too wide for this font. Otherwise the comparison would
    // be about ordinary text.
    ASSERT_TRUE(marks.startsWith(QLatin1Char('#')));
    c.TextOut(r.Width() - c.TextWidth(marks), 0, marks);
    // Both pictures are brought to one format without alpha, so only their colours decide.
    EXPECT_EQ(m->Surface().copy(ToQRect(r)).convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(Tank, RecomposedPictureEqualsAFullPaint)
{
    auto* m = Make<TQuTank>([](TQuTank* m) { m->SetPPH(30); });
    // The values rise and fall, in large steps and in a step of one, and touch both ends, so that
    // traces of an earlier level would have a chance to show.
    for (float v : {10.f, 90.f, 45.f, 46.f, 0.f, 100.f, 63.f})
        m->SetValue(v);
    const QImage recomposed = m->Surface();
    m->Invalidate();
    PaintNow(m);
    EXPECT_EQ(m->Surface(), recomposed);
}

// A resize leaves the pictures of the old size behind: a value change before the next paint
// once copied their rows into the larger picture, past their end.
TEST_F(Tank, ValueChangeBetweenAResizeAndTheRepaintDrawsAtTheNewSize)
{
    for (const TTankStyle style : {tsHorizontal, tsRectangle}) {
        SCOPED_TRACE(style);
        auto* m = Make<TQuTank>([style](TQuTank* m) { m->TankSettings()->SetStyle(style); });
        m->SetValue(20);
        m->SetBounds(m->Left(), m->Top(), 252, 252);
        // No paint may come between the resize and this call, since the test is about exactly that
        // moment.
        m->SetValue(60);
        PaintNow(m);
        auto* fresh = Make<TQuTank>([style](TQuTank* m) {
            m->TankSettings()->SetStyle(style);
            // The reference gets its size before its first paint and so never has pictures of
            // another size.
            m->SetBounds(m->Left(), m->Top(), 252, 252);
            m->SetValue(60);
        });
        EXPECT_EQ(m->Surface(), fresh->Surface());
        // Smaller again, and a value change at once.
        m->SetBounds(m->Left(), m->Top(), 40, 30);
        m->SetValue(80);
        PaintNow(m);
        // This change comes after the paint at the small size, so it is put together from that
        // size's pictures and then held against a full repaint.
        m->SetValue(10);
        const QImage recomposed = m->Surface().copy();
        m->Repaint();
        EXPECT_EQ(m->Surface(), recomposed);
    }
}

// The colours without an RGB value fill as their low 24 bits, as every other fill does; the
// liquid's picture once stayed unbuilt for clNone, its "not built yet" mark.
TEST_F(Tank, ColoursWithoutAnRgbValueStillDrawTheLiquid)
{
    for (const TColor c : {clNone, clDefault}) {
        SCOPED_TRACE(c);
        auto* m = Make<TQuTank>([c](TQuTank* m) {
            Plain(m)->TankSettings()->SetColor(c);
            m->SetPPHColor(c);
            m->TankSettings()->SetBkColor(c);
        });
        m->SetValue(50);
        EXPECT_EQ(At(m, m->Width() / 2, m->Height() - 4), Rgb(c));
        // Copied, because the repaint draws the surface anew.
        const QImage recomposed = m->Surface().copy();
        m->Repaint();
        EXPECT_EQ(m->Surface(), recomposed);
    }
}

TEST_F(Tank, NothingIsDrawnBeforeTheFirstPaint)
{
    auto* m = new TQuTank(&form);
    EXPECT_TRUE(m->NotPainted());
    // Neither finishing loading nor a value change may draw: only the paint itself clears
    // NotPainted.
    m->Loaded();
    m->SetValue(70);
    EXPECT_TRUE(m->NotPainted());
    PaintNow(m);
    EXPECT_FALSE(m->NotPainted());
}

TEST_F(Tank, PublishedProperties)
{
    auto* m = new TQuTank(&form);
    const QMetaObject* meta = m->metaObject();
    for (const char* name : {"LogScale", "Visible", "PPH", "PPHColor", "BevelValue", "TankSettings", "Options",
                             "FontUnitCol", "VIndOffsX", "VIndOffsY", "Font"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    // The crater test relies on this width for its spout columns.
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(164, 81));
    EXPECT_EQ(m->Options(), (TQuTank::TTankOptions{TQuTank::opValue, TQuTank::opUnit}));
    EXPECT_EQ(m->Font()->Color(), clBtnHighlight);
    EXPECT_EQ(m->Font()->Size(), 10);
    EXPECT_EQ(m->BevelValue()->Color(), clBtnShadow);
    EXPECT_EQ(m->TankSettings()->BkColor(), clBtnShadow);
    EXPECT_EQ(m->TankSettings()->PenWidth(), 2);
    EXPECT_EQ(m->PPHColor(), clAqua);
}

} // namespace

TEST_F(Tank, AtRatioTwoTheLevelFillsTheSameLogicalRows)
{
    // Every control takes the picture scale at its next paint: the ratio-1 picture is kept first.
    const QImage one = Make<TQuTank>([](TQuTank* m) { Plain(m)->SetValue(40); })->Surface().copy();
    SetPictureScale(2);
    auto* two = Make<TQuTank>([](TQuTank* m) { Plain(m)->SetValue(40); });
    // At scale 2 each logical pixel becomes a block of 2 x 2, and the loop below samples the upper
    // left pixel of each block.
    ASSERT_EQ(two->Surface().size(), QSize(2 * two->Width(), 2 * two->Height()));
    const int x = one.width() / 2;
    for (int y = 0; y < one.height(); ++y)
        EXPECT_EQ(two->Surface().pixel(2 * x, 2 * y) | 0xFF000000u, one.pixel(x, y) | 0xFF000000u) << y;
    // The change is made at scale 2, so the recomposed picture has to get its rows right in device
    // pixels too.
    two->SetValue(60);
    const QImage changed = two->Surface().copy();
    two->Repaint();
    EXPECT_EQ(two->Surface(), changed) << "a value change shows what a full paint shows";
    // The scale applies to every control, so 2 must not stay in force for the tests that follow.
    SetPictureScale(0);
}
