/*
 * Checks DrawGradient by reading back pixels, and checks that its two ways of painting agree. The
 * fixture fills a bitmap with a sentinel colour and records what the canvas reports as drawn, so a
 * test can tell painted pixels from untouched ones and count the copies. The GradientPixels tests
 * work on bare images instead: DrawGradientPixels fills one, DrawGradientShapes another, and the
 * two must be equal pixel for pixel. Some of these tests change the picture scale or smooth
 * drawing, settings that outlast a single test and have to be put back at its end.
 */
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include <QImage>
#include <QMetaEnum>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace qu;

namespace {

// Unpainted pixels are recognised by equality with this colour, so a test gradient that reached it
// would read as a hole.
constexpr TColor Sentinel = clFuchsia;

// A picture prefilled with a colour no gradient below produces, with a record of the reports.
class GradientFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(60, 50); }

    void Reset(int w, int h)
    {
        bitmap.SetSize(w, h);
        bitmap.Canvas()->Brush()->SetColor(Sentinel);
        bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
        // Cleared after the fill: from the second Reset on, the handler is already installed and
        // the fill itself may be reported.
        reports.clear();
        bitmap.Canvas()->OnDrawn = [this](const TRect& r) { reports.push_back(r); };
    }

    TColor At(int x, int y) const { return bitmap.Canvas()->Pixels(x, y); }

    TBitmap bitmap;
    std::vector<TRect> reports;
};

// Walks the enum's meta-object, so a newly added style joins the tests that loop over all styles
// without a change here.
std::vector<TGradientStyle> AllStyles()
{
    std::vector<TGradientStyle> styles;
    const QMetaEnum e = QMetaEnum::fromType<TGradientStyle>();
    for (int i = 0; i < e.keyCount(); ++i)
        styles.push_back(TGradientStyle(e.value(i)));
    return styles;
}

// The largest difference on a single channel, not a sum: RGB(128, 122, 0) is 3 away from RGB(125,
// 125, 0).
int Distance(TColor a, TColor b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

TEST_F(GradientFixture, EveryStylePaintsAllOfRAndNothingElseInOneCopy)
{
    // Lies off the origin and inside the bitmap on all four sides, so a shifted or unclipped
    // gradient hits the sentinel. Right and bottom are exclusive: columns 7 to 49 and rows 5 to 43
    // are painted.
    const TRect r(7, 5, 50, 44);
    for (TGradientStyle style : AllStyles()) {
        Reset(60, 50);
        DrawGradient(bitmap.Canvas(), r, RGB(250, 240, 10), RGB(20, 30, 200), style);
        // An assertion and not an expectation, because the next line reads element 0.
        ASSERT_EQ(reports.size(), 1u) << style;
        EXPECT_EQ(reports[0], r);
        // Comparing the two conditions tests both directions at once: a hole inside r fails just
        // as paint outside it does.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x)
                EXPECT_EQ(At(x, y) == Sentinel, !r.Contains(x, y)) << "style " << style << " at " << x << "," << y;
    }
}

TEST_F(GradientFixture, EqualColoursFillWithColorFromInEveryStyle)
{
    for (TGradientStyle style : AllStyles()) {
        Reset(30, 20);
        DrawGradient(bitmap.Canvas(), Rect(0, 0, 30, 20), clBtnFace, ColorToRGB(clBtnFace), style);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(At(x, y), ColorToRGB(clBtnFace)) << style << " " << x << "," << y;
    }
}

TEST_F(GradientFixture, EmptyOrInvertedRectangleDrawsNothing)
{
    // No width, no height, and both sides inverted. A rectangle put in order before drawing would
    // make the third one paint.
    for (const TRect r : {Rect(10, 10, 10, 20), Rect(10, 10, 20, 10), Rect(20, 20, 10, 10)})
        DrawGradient(bitmap.Canvas(), r, clBlack, clWhite, gsTopLeft);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GradientFixture, CanvasKeepsItsPenBrushAndFont)
{
    TCanvas* c = bitmap.Canvas();
    c->Pen()->SetColor(clTeal);
    c->Pen()->SetWidth(3);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clOlive);
    DrawGradient(c, Rect(0, 0, 40, 40), clBlack, clWhite, gsElliptic1);
    EXPECT_EQ(c->Pen()->Color(), clTeal);
    EXPECT_EQ(c->Pen()->Width(), 3);
    EXPECT_EQ(c->Brush()->Style(), bsClear);
    EXPECT_EQ(c->Font()->Color(), clOlive);
}

TEST_F(GradientFixture, Horizontal1BandsTruncateAndTheLastBandFallsBelow)
{
    // Black to RGB(10, 0, 0) over 100 rows: ten bands of ten rows, the eleventh below the picture.
    Reset(20, 100);
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 20, 100), clBlack, RGB(10, 0, 0), gsHorizontal1);
    // Row 37 lies in band 3 and shows RGB(3, 0, 0). The last row shows 9, so the end colour itself
    // does not appear.
    for (int y = 0; y < 100; ++y)
        EXPECT_EQ(At(5, y), RGB(uint8_t(y / 10), 0, 0)) << y;
}

TEST_F(GradientFixture, Horizontal1ClampsTheBandCountToTheHeight)
{
    Reset(20, 5);
    // A difference of 200 would ask for 200 bands, but 5 rows allow only 5. Each step is then 200
    // / 5 = 40, and the rows show 0, 40, 80, 120 and 160.
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 20, 5), clBlack, RGB(200, 0, 0), gsHorizontal1);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(At(0, y), RGB(uint8_t(40 * y), 0, 0)) << y;
}

TEST_F(GradientFixture, Vertical1RunsFromTheLeftEdge)
{
    Reset(100, 10);
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 100, 10), clBlack, RGB(0, 10, 0), gsVertical1);
    // Bands are ten columns wide here, so column 55 is in band 5 and column 99 in band 9.
    EXPECT_EQ(At(0, 5), clBlack);
    EXPECT_EQ(At(55, 5), RGB(0, 5, 0));
    EXPECT_EQ(At(99, 5), RGB(0, 9, 0));
}

TEST_F(GradientFixture, LightLinesCarryColorFrom)
{
    struct Case {
        TGradientStyle style;
        TPoint light;   // a pixel on the light line
        TPoint darkest; // a pixel at the far end of the ramp
    };
    // 60 x 50: middle row 25, middle column 30, one third 16 (rows) and 20 (columns).
    const Case cases[] = {{gsHorizontal2, {3, 25}, {3, 0}}, {gsHorizontal3, {3, 16}, {3, 49}},
                          {gsVertical2, {30, 3}, {0, 3}},   {gsVertical3, {20, 3}, {59, 3}}};
    for (const Case& c : cases) {
        Reset(60, 50);
        DrawGradient(bitmap.Canvas(), Rect(0, 0, 60, 50), clWhite, RGB(0, 0, 100), c.style);
        EXPECT_EQ(At(c.light.X, c.light.Y), clWhite) << c.style;
        // The ramp may stop one step short of the end colour. The shortest one spreads 255 levels
        // over 25 rows, about 10 a row, which the limit of 12 lets through.
        EXPECT_LE(Distance(At(c.darkest.X, c.darkest.Y), RGB(0, 0, 100)), 12) << c.style;
    }
}

TEST_F(GradientFixture, RectangleEndsWithColorFromInTheCentrePixel)
{
    for (const TSize size : {TSize(60, 50), TSize(31, 17), TSize(7, 7), TSize(200, 3)}) {
        Reset(size.cx, size.cy);
        DrawGradient(bitmap.Canvas(), Rect(0, 0, size.cx, size.cy), RGB(255, 200, 0), RGB(0, 0, 90), gsRectangle);
        // The centre is half of each side, rounded down: 31 x 17 gives 15, 8 and 200 x 3 gives
        // 100, 1. The pixel to its right must already differ, so the start colour may not spread
        // that way.
        EXPECT_EQ(At(size.cx / 2, size.cy / 2), RGB(255, 200, 0)) << size.cx << "x" << size.cy;
        EXPECT_NE(At(size.cx / 2 + 1, size.cy / 2), RGB(255, 200, 0));
    }
}

TEST_F(GradientFixture, EllipticLeavesTheCornersInColorTo)
{
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 60, 50), clWhite, RGB(10, 20, 30), gsElliptic1);
    for (const TPoint p : {Point(0, 0), Point(59, 0), Point(0, 49), Point(59, 49)})
        EXPECT_EQ(At(p.X, p.Y), RGB(10, 20, 30));
    // The smallest ellipses round to nothing: the centre shows the first step wide enough.
    EXPECT_LE(Distance(At(30, 25), clWhite), 8);
    // The second style's largest ellipse reaches beyond the corners.
    Reset(60, 50);
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 60, 50), clWhite, RGB(10, 20, 30), gsElliptic2);
    EXPECT_LE(Distance(At(0, 0), RGB(10, 20, 30)), 2);
    EXPECT_LE(Distance(At(30, 25), clWhite), 8);
    Reset(60, 50);
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 60, 50), clWhite, RGB(10, 20, 30), gsElliptic3);
    // The centre moves by a quarter of each side, 60 / 4 = 15 and 50 / 4 = 12 rounded down, and
    // the added 1 steps just inside it: pixel 16, 14. The middle of the picture must then have
    // left the start colour.
    EXPECT_LE(Distance(At(30 - 15 + 1, 25 - 12 + 1), clWhite), 8) << "the centre moves up and left";
    EXPECT_GT(Distance(At(30, 25), clWhite), 8);
}

TEST_F(GradientFixture, DiamondsHaveColorFromInTheCentre)
{
    for (TGradientStyle style : {gsDiamond1, gsDiamond2}) {
        Reset(60, 50);
        DrawGradient(bitmap.Canvas(), Rect(0, 0, 60, 50), RGB(200, 0, 0), RGB(0, 0, 200), style);
        EXPECT_EQ(At(30, 25), RGB(200, 0, 0)) << style;
    }
    // The smaller diamond touches the middles of the edges: the corners keep ColorTo.
    Reset(60, 50);
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 60, 50), RGB(200, 0, 0), RGB(0, 0, 200), gsDiamond1);
    EXPECT_EQ(At(0, 0), RGB(0, 0, 200));
}

TEST_F(GradientFixture, CornerStylesRunFromTheirCorner)
{
    Reset(50, 50);
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 50, 50), RGB(0, 250, 0), RGB(250, 0, 0), gsTopLeft);
    EXPECT_EQ(At(0, 0), RGB(0, 250, 0));
    EXPECT_LE(Distance(At(49, 49), RGB(250, 0, 0)), 10);
    // On a square the corner 0, 49 is as far from the top left as from the bottom right, so both
    // channels stand near half of 250.
    EXPECT_LE(Distance(At(0, 49), RGB(125, 125, 0)), 6) << "half way on the other diagonal";

    Reset(50, 50);
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 50, 50), RGB(0, 250, 0), RGB(250, 0, 0), gsTopRight);
    EXPECT_LE(Distance(At(49, 0), RGB(0, 250, 0)), 6);
    EXPECT_LE(Distance(At(0, 49), RGB(250, 0, 0)), 10);
}

TEST_F(GradientFixture, GradientRespectsTheCanvasClip)
{
    // The corner pixel lies outside the ellipse and must keep the sentinel, while the centre lies
    // inside and must be painted.
    bitmap.Canvas()->SelectClipRgn(CreateEllipticRgn(0, 0, 61, 51));
    DrawGradient(bitmap.Canvas(), Rect(0, 0, 60, 50), clWhite, clBlack, gsHorizontal1);
    EXPECT_EQ(At(0, 0), Sentinel);
    EXPECT_NE(At(30, 25), Sentinel);
}

// The pixel writer must leave exactly the picture the shapes leave, drawn one over the other.
QImage ByShapes(int w, int h, TColor from, TColor to, TGradientStyle style)
{
    QImage work = NewPicture(w, h, QImage::Format_RGB32);
    work.fill(Qt::white);
    TCanvas canvas(&work);
    DrawGradientShapes(&canvas, w, h, from, to, style);
    return work;
}

// Sizes odd and even, a single pixel, thin and wide strips and a large square, under colour
// pairs of one channel's full ramp, of small steps on all channels, with a system colour, and
// turned around (ramps that fall).
void ExpectPixelsMatchShapes(const char* what)
{
    const TSize sizes[] = {{1, 1}, {2, 2}, {3, 3}, {1, 7}, {7, 1}, {2, 40}, {40, 2}, {17, 16}, {16, 17},
                           {60, 50}, {31, 33}, {250, 9}, {9, 250}, {200, 200}, {201, 199}};
    const std::pair<TColor, TColor> colours[] = {{RGB(255, 200, 40), RGB(0, 40, 120)},
                                                 {RGB(0, 0, 0), RGB(255, 0, 0)},
                                                 {RGB(10, 20, 30), RGB(13, 17, 35)},
                                                 {clBtnFace, RGB(20, 30, 200)},
                                                 {RGB(0, 40, 120), RGB(255, 200, 40)}};
    int compared = 0;
    for (TGradientStyle style : AllStyles())
        for (const TSize size : sizes)
            for (const auto& [from, to] : colours) {
                QImage fast = NewPicture(size.cx, size.cy, QImage::Format_RGB32);
                // A refused combination is skipped, since the shapes draw it instead. The count
                // checked at the end keeps the test from passing when every combination was
                // refused.
                if (!DrawGradientPixels(fast, size.cx, size.cy, from, to, style))
                    continue;
                ++compared;
                const QImage slow = ByShapes(size.cx, size.cy, from, to, style);
                ASSERT_EQ(fast.size(), slow.size());
                // Runs over the image's own size, not size.cx by size.cy, so pixels added by the
                // picture scale are compared too.
                for (int y = 0; y < fast.height(); ++y)
                    for (int x = 0; x < fast.width(); ++x)
                        ASSERT_EQ(fast.pixel(x, y), slow.pixel(x, y))
                            << what << " style " << style << " " << size.cx << "x" << size.cy << " colours "
                            << from << "->" << to << " at " << x << "," << y;
            }
    EXPECT_GT(compared, 0) << what;
}

TEST(GradientPixels, MatchTheShapesDrawnOneOverTheOther)
{
    ExpectPixelsMatchShapes("scale 1");
}

TEST(GradientPixels, MatchTheShapesAtPictureScaleTwoAndThree)
{
    for (int scale : {2, 3}) {
        SetPictureScale(scale);
        ExpectPixelsMatchShapes(scale == 2 ? "scale 2" : "scale 3");
    }
    // Reached even after a mismatch, because a failed assertion in the helper leaves only the
    // helper. Without this call the scale of 3 would carry over into later tests.
    SetPictureScale(0);
}

TEST(GradientPixels, SmoothEllipsesAreLeftToTheShapes)
{
    SetSmoothDrawing(true);
    QImage work = NewPicture(20, 20, QImage::Format_RGB32);
    EXPECT_FALSE(DrawGradientPixels(work, 20, 20, clBlack, clWhite, gsElliptic1));
    // Smooth drawing rules out the ellipses only; a rectangle gradient is still written directly.
    EXPECT_TRUE(DrawGradientPixels(work, 20, 20, clBlack, clWhite, gsRectangle));
    SetSmoothDrawing(false);
}

TEST(GradientPixels, AWorkPictureOfAnotherSizeIsLeftAlone)
{
    QImage work(10, 10, QImage::Format_RGB32);
    // The image is one row shorter than the requested height, and the writer has to refuse it
    // rather than fill what fits.
    EXPECT_FALSE(DrawGradientPixels(work, 10, 11, clBlack, clWhite, gsRectangle));
}

} // namespace
