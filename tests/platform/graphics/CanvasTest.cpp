/*
 * Draws with a TCanvas into small QImages and checks the result pixel by pixel. Most tests start
 * from a white picture, draw, and then compare the inked pixels with computed positions, with the
 * same drawing made another way, or with what QPainter gives. CanvasFixture works at scale 1
 * except where a test installs its own picture, and ScaledCanvas works at a device pixel ratio,
 * where canvas positions are logical and image positions are device pixels. Smooth drawing and the
 * picture scale are process-wide switches, so a test that turns one on must turn it off before it
 * ends, or later tests draw differently.
 */
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ShapedText.h"
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace qu;

namespace {

// The tests know a drawn pixel by its not being this colour. A shape drawn in white would count as
// nothing drawn, which is why the pens and brushes here use other colours.
constexpr TColor Paper = clWhite;

// A small white picture with a canvas on it, black pen, red brush.
class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(40, 40); }

    // Assigns the new picture to the same member, then hands its address to the canvas again with
    // a known pen and brush colour. Brush style, font, fill mode and OnDrawn are not set here, so
    // a test that needs a clear brush for drawing after a second Reset sets it again.
    void Reset(int w, int h, QImage::Format format = QImage::Format_RGB32)
    {
        image = QImage(w, h, format);
        image.fill(Qt::white);
        canvas.SetTarget(&image);
        canvas.Pen()->SetColor(clBlack);
        canvas.Pen()->SetWidth(1);
        canvas.Pen()->SetStyle(psSolid);
        canvas.Brush()->SetColor(clRed);
    }

    TColor At(int x, int y) const { return canvas.Pixels(x, y); }
    // Positions outside the picture read as clNone, which differs from Paper, so Ink is true
    // there. Checks that look at neighbours have to stay inside the picture or allow for this.
    bool Ink(int x, int y) const { return At(x, y) != Paper; }

    // Every changed pixel, row by row.
    std::set<std::pair<int, int>> InkPixels() const
    {
        // The loops run over the image's own pixels while At takes canvas positions. The two agree
        // only at a device pixel ratio of 1, so tests with a scaled picture read the image
        // directly.
        std::set<std::pair<int, int>> result;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Ink(x, y))
                    result.insert({x, y});
        return result;
    }

    // Smallest rectangle holding every changed pixel.
    TRect InkBounds() const
    {
        TRect r;
        // The right and bottom sides of a TRect are exclusive, so one pixel is a rectangle of size
        // 1 x 1: ink up to (7, 6) gives Right 8 and Bottom 7. The union starts from an empty
        // rectangle, which must not pull the result towards (0, 0).
        for (const auto& [x, y] : InkPixels())
            r = Union(r, TRect(x, y, x + 1, y + 1));
        return r;
    }

    // Declared before the canvas, so it is destroyed after it: the canvas has been given this
    // member's address as its target.
    QImage image;
    TCanvas canvas;
};

// --- Lines ---------------------------------------------------------------------------------------

struct LineCase {
    int x1, y1;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is mixed in.
// Deriving from TestWithParam as well would bring in a second Test base.
class LineOctants : public CanvasFixture, public ::testing::WithParamInterface<LineCase> {};

// One end point per octant and along each axis, from the centre (20, 20).
INSTANTIATE_TEST_SUITE_P(AllDirections, LineOctants,
                         ::testing::Values(LineCase{31, 24}, LineCase{24, 31}, LineCase{16, 31}, LineCase{9, 24},
                                           LineCase{9, 16}, LineCase{16, 9}, LineCase{24, 9}, LineCase{31, 16},
                                           LineCase{30, 20}, LineCase{20, 30}, LineCase{10, 20}, LineCase{20, 10},
                                           LineCase{30, 30}, LineCase{10, 10}));

TEST_P(LineOctants, CoverStartNotEndAndStayOnTheLine)
{
    const auto [x1, y1] = GetParam();
    canvas.MoveTo(20, 20);
    canvas.LineTo(x1, y1);

    EXPECT_TRUE(Ink(20, 20)) << "start point";
    EXPECT_FALSE(Ink(x1, y1)) << "end point";
    EXPECT_EQ(canvas.PenPos(), Point(x1, y1));
    // Since the end point is left out, the number of pixels equals the number of steps along the
    // longer axis. To (31, 24) that is max(11, 4) = 11 pixels, and a doubled or missing step would
    // change the count.
    const auto pixels = InkPixels();
    const int dx = x1 - 20, dy = y1 - 20;
    EXPECT_EQ(int(pixels.size()), std::max(std::abs(dx), std::abs(dy))) << "one pixel per step of the major axis";
    const double length = std::hypot(dx, dy);
    for (const auto& [x, y] : pixels) {
        // Distance from the ideal line, measured along the minor axis, at most half a pixel.
        const double cross = std::abs(double(x - 20) * dy - double(y - 20) * dx) / length;
        // The cross product over the length is the distance at right angles to the line; dividing
        // by this factor turns it into the distance along the minor axis. For (31, 24) and pixel
        // (21, 20): 4 / 11.70 = 0.342, the factor is 11 / 11.70 = 0.940, and the result is 4 / 11
        // = 0.364. The 1e-9 in the check absorbs rounding where a tie gives exactly 0.5.
        const double minorScale = std::max(std::abs(dx), std::abs(dy)) / length;
        EXPECT_LE(cross / minorScale, 0.5 + 1e-9) << x << "," << y;
    }
}

TEST_F(CanvasFixture, HalfwayTiesGoToLargerXAndSmallerYWhateverTheDirection)
{
    // Each line passes exactly half way between two pixels once; both directions pick the same.
    struct Case {
        TPoint a, b;
        TPoint picked, skipped;
    };
    const Case cases[] = {
        {{0, 1}, {1, -1}, {1, 0}, {0, 0}},     // steep: x = 0.5 at y = 0
        {{10, 10}, {14, 11}, {12, 10}, {12, 11}}, // flat: y = 10.5 at x = 12
    };
    for (const Case& c : cases) {
        for (bool reverse : {false, true}) {
            Reset(40, 40);
            const TPoint from = reverse ? c.b : c.a, to = reverse ? c.a : c.b;
            // Extend by one step so the tie pixel is never the excluded end point.
            canvas.MoveTo(from.X, from.Y);
            // Adding the whole vector a second time keeps the slope, so the tie stays where it
            // was: (10, 10) to (14, 11) is drawn on to (18, 12). The longer line meets another tie
            // at x = 16, which is not looked at.
            canvas.LineTo(to.X + (to.X - from.X), to.Y + (to.Y - from.Y));
            EXPECT_TRUE(Ink(c.picked.X, c.picked.Y)) << reverse;
            EXPECT_FALSE(Ink(c.skipped.X, c.skipped.Y)) << reverse;
        }
    }
}

TEST_F(CanvasFixture, PolylineCoversEveryCornerButTheLastPoint)
{
    canvas.Polyline({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    EXPECT_TRUE(Ink(5, 5));
    EXPECT_TRUE(Ink(15, 5));
    EXPECT_TRUE(Ink(15, 15));
    EXPECT_FALSE(Ink(5, 15));
    // Three legs of 10 steps each. Every leg leaves its end point to the next one, so the corners
    // count once and only (5, 15) stays blank; drawing both ends of each leg would give 31.
    EXPECT_EQ(InkPixels().size(), 30u);
    EXPECT_EQ(canvas.PenPos(), Point(5, 15));
}

TEST_F(CanvasFixture, DottedPenLeavesGaps)
{
    canvas.Pen()->SetStyle(psDot);
    canvas.MoveTo(0, 0);
    canvas.LineTo(12, 0);
    // The pattern is three pixels on, three off, and starts with the first pixel of the line.
    // Twelve steps cover two full periods, and the end point (12, 0) is not part of the line.
    const std::vector<bool> expected = {true, true, true, false, false, false, true, true, true, false, false, false};
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(Ink(x, 0), expected[size_t(x)]) << x;
}

TEST_F(CanvasFixture, LinesStartingOutsideTheImageKeepTheirPixels)
{
    // The same lines drawn wholly inside a large picture, then looked at through a 40 x 40 window.
    struct Case {
        TPoint a, b;
        TPenStyle style;
    };
    const Case cases[] = {{{-30, -7}, {70, 43}, psSolid}, {{55, -20}, {-13, 61}, psSolid},
                          {{-50, 39}, {90, 2}, psDashDot}, {{20, 90}, {11, -45}, psDot}};
    for (const Case& c : cases) {
        QImage large(300, 300, QImage::Format_RGB32);
        large.fill(Qt::white);
        // Only the style is set on this canvas. The comparison therefore also relies on a new
        // canvas starting with a black pen one pixel wide, as Reset sets it on the other one.
        TCanvas reference(&large);
        reference.Pen()->SetStyle(c.style);
        // Coordinates from -50 to 90 become 50 to 190, so the line lies wholly inside the 300 x
        // 300 picture and the window starts at (100, 100). Equality needs the clipped line to keep
        // both the rounding of its steps and, for the dashed styles, the place in the pattern it
        // would have had if counted from its real start.
        reference.MoveTo(c.a.X + 100, c.a.Y + 100);
        reference.LineTo(c.b.X + 100, c.b.Y + 100);
        Reset(40, 40);
        canvas.Pen()->SetStyle(c.style);
        canvas.MoveTo(c.a.X, c.a.Y);
        canvas.LineTo(c.b.X, c.b.Y);
        EXPECT_EQ(image, large.copy(100, 100, 40, 40)) << c.a.X << "," << c.a.Y;
    }
}

TEST_F(CanvasFixture, HugeShapesCostOnlyWhatIsVisible)
{
    // The two ends are 4000000000 apart, more than a 32-bit int holds, so lengths and steps need
    // wider arithmetic. Nothing here measures time: walking such a line pixel by pixel would show
    // as a test that hardly ends.
    canvas.MoveTo(-2000000000, 5);
    canvas.LineTo(2000000000, 5);
    canvas.Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
    canvas.Polygon({{-2000000000, 30}, {2000000000, 30}, {0, 2000000000}});
    canvas.Pie(-1000000000, -1000000000, 1000000000, 1000000000, 0, -5, 5, 0);
    // From here on only outlines are wanted. The rectangle and the round rectangle cover the whole
    // picture, and with a filling brush they would paint over what the ellipse left at (20, 20).
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(-2000000000, -2000000000, 2000000000, 2000000000);
    canvas.RoundRect(-2000000000, -2000000000, 2000000000, 2000000000, 50, 50);
    // Frame3D moves the rectangle inward through a reference, so it needs a variable where the
    // other calls take a temporary.
    TRect huge(-2000000000, -2000000000, 2000000000, 2000000000);
    canvas.Frame3D(huge, clBlue, clBlue, 2);
    canvas.Brush()->SetColor(clRed);
    canvas.FrameRect(Rect(-2000000000, -2000000000, 2000000000, 2000000000));
    EXPECT_TRUE(Ink(0, 5));
    EXPECT_EQ(At(20, 20), clRed) << "the inside of the huge ellipse";
}

TEST_F(CanvasFixture, ClearPenDrawsNoLineButMoves)
{
    canvas.Pen()->SetStyle(psClear);
    canvas.LineTo(10, 10);
    EXPECT_TRUE(InkPixels().empty());
    EXPECT_EQ(canvas.PenPos(), Point(10, 10));
}

// --- Rectangles ----------------------------------------------------------------------------------

TEST_F(CanvasFixture, RectangleExcludesRightAndBottomEdge)
{
    // The box is 6 x 4 pixels, columns 2 to 7 and rows 3 to 6. The pen takes the outermost ring of
    // it, which leaves the brush columns 3 to 6 and rows 4 to 5.
    canvas.Rectangle(2, 3, 8, 7);
    EXPECT_EQ(InkBounds(), Rect(2, 3, 8, 7));
    for (int x = 2; x < 8; ++x) {
        EXPECT_EQ(At(x, 3), clBlack);
        EXPECT_EQ(At(x, 6), clBlack);
    }
    EXPECT_EQ(At(2, 4), clBlack);
    EXPECT_EQ(At(7, 4), clBlack);
    for (int y = 4; y < 6; ++y)
        for (int x = 3; x < 7; ++x)
            EXPECT_EQ(At(x, y), clRed);
}

TEST_F(CanvasFixture, RectangleWithClearPenFillsOnePixelLess)
{
    canvas.Pen()->SetStyle(psClear);
    canvas.Rectangle(2, 3, 8, 7);
    // Without a pen the fill starts where the frame would have been, at (2, 3), but still gives up
    // the last column and row: 5 x 3 pixels instead of 6 x 4. FillRect has no such loss.
    EXPECT_EQ(InkBounds(), Rect(2, 3, 7, 6));
    EXPECT_EQ(At(2, 3), clRed);
}

TEST_F(CanvasFixture, RectangleWithClearBrushIsOnlyTheFrame)
{
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(2, 2, 10, 10);
    // A ring one pixel wide in an 8 x 8 box: 64 pixels less the 6 x 6 inside are 28.
    EXPECT_EQ(InkPixels().size(), 28u);
    EXPECT_FALSE(Ink(5, 5));
}

TEST_F(CanvasFixture, FillRectAndFrameRectUseTheBrush)
{
    canvas.FillRect(Rect(1, 1, 4, 3));
    EXPECT_EQ(InkBounds(), Rect(1, 1, 4, 3));
    EXPECT_EQ(InkPixels().size(), 6u);

    Reset(40, 40);
    canvas.Brush()->SetColor(clBlue);
    canvas.FrameRect(Rect(10, 10, 15, 14));
    EXPECT_EQ(InkBounds(), Rect(10, 10, 15, 14));
    // The pen is black here, so blue at the first and the last corner of the frame shows that the
    // colour comes from the brush.
    EXPECT_EQ(At(10, 10), clBlue);
    EXPECT_EQ(At(14, 13), clBlue);
    EXPECT_FALSE(Ink(12, 12));
}

TEST_F(CanvasFixture, RoundRectWithSmallCornersIsARectangle)
{
    QImage plain(40, 40, QImage::Format_RGB32);
    plain.fill(Qt::white);
    TCanvas other(&plain);
    other.Pen()->SetColor(clBlack);
    other.Brush()->SetColor(clRed);
    other.Rectangle(3, 3, 13, 11);
    // An ellipse that touches all sides of a 2 x 2 box and is symmetrical fills all four pixels,
    // so corners up to size 2 have nothing to cut off. The whole picture is compared, pen ring
    // included.
    for (int corner : {0, 1, 2}) {
        Reset(40, 40);
        canvas.RoundRect(3, 3, 13, 11, corner, corner);
        EXPECT_EQ(image, plain) << "corner " << corner;
    }
}

TEST_F(CanvasFixture, RoundRectCutsItsCornersSymmetrically)
{
    canvas.RoundRect(2, 2, 22, 14, 8, 8);
    EXPECT_EQ(InkBounds(), Rect(2, 2, 22, 14));
    EXPECT_FALSE(Ink(2, 2));
    EXPECT_FALSE(Ink(21, 2));
    EXPECT_FALSE(Ink(2, 13));
    EXPECT_FALSE(Ink(21, 13));
    // Mirror positions add up to the first plus the last column or row: 2 + 21 = 23 across and 2 +
    // 13 = 15 down. Pixel (4, 3) thus needs (19, 3) and (4, 12).
    for (const auto& [x, y] : InkPixels()) {
        EXPECT_TRUE(Ink(2 + 21 - x, y));
        EXPECT_TRUE(Ink(x, 2 + 13 - y));
    }
}

// --- Ellipses ------------------------------------------------------------------------------------

struct BoxCase {
    int w, h;
};

class EllipseSizes : public CanvasFixture, public ::testing::WithParamInterface<BoxCase> {};

// An odd side has a middle pixel, an even one has its middle between two pixels, and the rounding
// differs, so both kinds and their mixtures are here. All boxes start at (3, 4) and must end
// inside the 40 x 40 picture; the largest reach column 33 and row 33.
INSTANTIATE_TEST_SUITE_P(EvenAndOdd, EllipseSizes,
                         ::testing::Values(BoxCase{1, 1}, BoxCase{2, 2}, BoxCase{3, 3}, BoxCase{4, 4}, BoxCase{5, 5},
                                           BoxCase{10, 10}, BoxCase{11, 11}, BoxCase{13, 13}, BoxCase{20, 9},
                                           BoxCase{9, 20}, BoxCase{30, 30}, BoxCase{31, 17}, BoxCase{2, 7}));

TEST_P(EllipseSizes, FillTheirBoxSymmetrically)
{
    const auto [w, h] = GetParam();
    const TRect box = Bounds(3, 4, w, h);
    canvas.Ellipse(box);
    EXPECT_EQ(InkBounds(), box) << "touches every side of the box and stays inside it";
    for (const auto& [x, y] : InkPixels()) {
        EXPECT_TRUE(Ink(box.Left + box.Right - 1 - x, y)) << "left-right symmetry at " << x << "," << y;
        EXPECT_TRUE(Ink(x, box.Top + box.Bottom - 1 - y)) << "top-bottom symmetry at " << x << "," << y;
    }
    // Convex: every row and column is one run without holes.
    for (int y = box.Top; y < box.Bottom; ++y) {
        // A run is counted at its first pixel, the one whose left neighbour is blank. The box
        // starts at column 3, so x - 1 stays inside the picture, where a blank pixel really reads
        // as blank.
        int runs = 0;
        for (int x = box.Left; x <= box.Right; ++x)
            runs += Ink(x, y) && !Ink(x - 1, y);
        EXPECT_LE(runs, 1) << "row " << y;
    }
}

TEST_F(CanvasFixture, EllipseOutlineIsOnePixelAroundTheBrush)
{
    canvas.Ellipse(0, 0, 21, 21);
    // With 21 pixels per side the middle is pixel 10, so the four outermost points of the outline
    // lie at 0 and 20 on the middle row and column, and the brush starts one pixel further in.
    EXPECT_EQ(At(10, 0), clBlack);
    EXPECT_EQ(At(0, 10), clBlack);
    EXPECT_EQ(At(20, 10), clBlack);
    EXPECT_EQ(At(10, 20), clBlack);
    EXPECT_EQ(At(10, 1), clRed);
    EXPECT_EQ(At(10, 10), clRed);
    EXPECT_EQ(At(0, 0), Paper);
    // Every brush pixel is surrounded (4-neighbours) by brush or pen, never by paper.
    for (const auto& [x, y] : InkPixels()) {
        // Pen pixels border on paper by nature, so only brush pixels are examined. A brush pixel
        // beside paper would mean that the outline has a hole or that the fill runs past it.
        if (At(x, y) != clRed)
            continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            EXPECT_NE(At(x + dx, y + dy), Paper) << x << "," << y;
    }
}

TEST_F(CanvasFixture, EllipseWithClearPenFillsOnePixelLess)
{
    canvas.Pen()->SetStyle(psClear);
    canvas.Ellipse(0, 0, 11, 11);
    EXPECT_EQ(InkBounds(), Rect(0, 0, 10, 10));
}

// --- Arcs and pies -------------------------------------------------------------------------------

// Box (0, 0, 20, 20) has its centre at (10, 10), between pixels, so no pixel centre lies on the
// rays along the axes.
TEST_F(CanvasFixture, ArcRunsCounterclockwiseBetweenTheRays)
{
    // From the ray to the right (3 o'clock) counterclockwise to the ray up (12 o'clock).
    canvas.Arc(0, 0, 20, 20, 30, 10, 10, -10);
    const auto pixels = InkPixels();
    ASSERT_FALSE(pixels.empty());
    for (const auto& [x, y] : pixels) {
        EXPECT_GE(x, 10) << "upper-right quarter only";
        EXPECT_LE(y, 9);
    }
    // The last pixels on both sides of the two rays. With the centre between pixels 9 and 10, the
    // quarter holds columns 10 to 19 and rows 0 to 9: (19, 9) and (10, 0) belong to it, while (19,
    // 10) and (9, 0) are their neighbours across a ray.
    EXPECT_TRUE(Ink(19, 9));
    EXPECT_TRUE(Ink(10, 0));
    EXPECT_FALSE(Ink(9, 0));
    EXPECT_FALSE(Ink(19, 10));
}

TEST_F(CanvasFixture, ArcWithEqualRaysIsTheWholeOutline)
{
    // The arc has no inside, so the ellipse it is compared with must be drawn as an outline only.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Ellipse(0, 0, 21, 21);
    const auto outline = InkPixels();
    Reset(40, 40);
    canvas.Arc(0, 0, 21, 21, 30, 5, 30, 5);
    EXPECT_EQ(InkPixels(), outline);
    Reset(40, 40);
    // Both points lie on the diagonal through the centre of the box. Rays are equal when their
    // directions are, so comparing the coordinates of the points would not be enough to find the
    // full turn.
    canvas.Arc(0, 0, 21, 21, 15, 15, 20, 20); // the same ray through two different points
    EXPECT_EQ(InkPixels(), outline);
}

TEST_F(CanvasFixture, ArcsOfOppositeSweepsMakeTheWholeOutline)
{
    canvas.Brush()->SetStyle(bsClear);
    canvas.Ellipse(1, 2, 26, 19);
    const auto outline = InkPixels();
    Reset(40, 40);
    canvas.Arc(1, 2, 26, 19, 30, 0, 0, 25);
    const auto first = InkPixels();
    Reset(40, 40);
    canvas.Arc(1, 2, 26, 19, 0, 25, 30, 0);
    auto both = InkPixels();
    // The two arcs use the same rays in opposite order. Joining them in a set allows a pixel at a
    // ray to belong to both, but a pixel that neither arc draws, or one off the outline, makes the
    // sets differ.
    both.insert(first.begin(), first.end());
    EXPECT_EQ(both, outline);
}

TEST_F(CanvasFixture, PieFillsOnlyItsWedge)
{
    canvas.Pen()->SetColor(clRed);
    // Lower-left quarter: from 9 o'clock counterclockwise to 6 o'clock.
    canvas.Pie(0, 0, 21, 21, -10, 10, 10, 30);
    const auto pixels = InkPixels();
    ASSERT_FALSE(pixels.empty());
    // The middle pixel of the box is (10, 10), and the straight edges of the wedge run close to
    // its column and row. The limit leaves one column beyond it, since a ray through a point with
    // whole coordinates need not follow the axis exactly.
    for (const auto& [x, y] : pixels) {
        EXPECT_LE(x, 11);
        EXPECT_GE(y, 10);
    }
    EXPECT_TRUE(Ink(5, 15));
    EXPECT_FALSE(Ink(15, 5));
}

TEST_F(CanvasFixture, PiesOfAdjacentSweepsLeaveNoGap)
{
    canvas.Pen()->SetColor(clRed);
    canvas.Ellipse(0, 0, 31, 25);
    const auto whole = InkPixels();
    Reset(40, 40);
    canvas.Pen()->SetColor(clRed);
    const TPoint rays[] = {{40, 3}, {-5, 0}, {0, 30}, {31, 25}};
    // The points go round the centre counterclockwise: right, upper left, lower left, lower right.
    // The remainder closes the circle, so the fourth pie runs from (31, 25) back to (40, 3). Each
    // ray ends one pie and starts the next, and that is where a gap would show.
    for (int i = 0; i < 4; ++i) {
        const TPoint a = rays[i], b = rays[(i + 1) % 4];
        canvas.Pie(0, 0, 31, 25, a.X, a.Y, b.X, b.Y);
    }
    EXPECT_EQ(InkPixels(), whole);
}

TEST_F(CanvasFixture, PieWithEqualRaysIsTheWholeEllipse)
{
    canvas.Ellipse(2, 2, 19, 15);
    const QImage ellipse = image;
    Reset(40, 40);
    canvas.Pie(2, 2, 19, 15, 30, 8, 30, 8);
    // Whole pictures are compared, not just inked positions. A pie that drew its black radius from
    // the centre to the edge would cover the same pixels and still fail here.
    EXPECT_EQ(image, ellipse);
}

// --- Polygons ------------------------------------------------------------------------------------

TEST_F(CanvasFixture, PolygonFillCountsLeftAndTopEdgesOnly)
{
    canvas.Pen()->SetStyle(psClear);
    canvas.Polygon({{2, 3}, {9, 3}, {9, 8}, {2, 8}});
    EXPECT_EQ(InkBounds(), Rect(2, 3, 9, 8));
    // Columns 2 to 8 and rows 3 to 7 are 7 x 5 = 35 pixels. Only the edges at 9 and 8 are left
    // out; unlike Rectangle with a clear pen, no further column or row is lost.
    EXPECT_EQ(InkPixels().size(), 35u);
}

TEST_F(CanvasFixture, PolygonOutlineCoversEveryVertex)
{
    canvas.Brush()->SetStyle(bsClear);
    const std::vector<TPoint> triangle = {{5, 5}, {25, 8}, {12, 30}};
    canvas.Polygon(triangle);
    // The outline closes itself from the last vertex to the first, so the line that leaves a
    // vertex draws it even though the line arriving there does not. A polyline through the same
    // points would miss its last one.
    for (const TPoint& p : triangle)
        EXPECT_EQ(At(p.X, p.Y), clBlack);
}

TEST_F(CanvasFixture, PolygonFillFollowsTheAlternateRule)
{
    // A five-pointed star drawn in one stroke: its inner pentagon is crossed twice.
    const std::vector<TPoint> star = {{20, 2}, {31, 36}, {2, 15}, {38, 15}, {9, 36}};
    canvas.Pen()->SetStyle(psClear);
    canvas.Polygon(star);
    EXPECT_FALSE(Ink(20, 20)) << "alternate: the centre lies inside twice";
    EXPECT_TRUE(Ink(20, 8)) << "a point of the star";
    // The first star stays on the picture. Its centre is still paper, so ink there after the
    // second one can only come from the winding rule, which fills where the outline goes round
    // twice; the alternate rule leaves such places open because two is even.
    canvas.SetPolyFillMode(pfWinding);
    canvas.Polygon(star);
    EXPECT_TRUE(Ink(20, 20)) << "winding fills the centre";
}

TEST_F(CanvasFixture, PolygonPixelIsInWhenItsCornerPointIs)
{
    // Triangle with a sloped right edge: (x, y) is filled when the point (x, y) is inside.
    canvas.Pen()->SetStyle(psClear);
    // Points on the left and top edges are in, points on the slope are out: (0, 0) is filled, (5,
    // 5) with sum 10 is not. Row 0 gets ten pixels, row 9 one, and row 10 none.
    canvas.Polygon({{0, 0}, {10, 0}, {0, 10}});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(Ink(x, y), x + y < 10) << x << "," << y;
}

// --- Frame3D ---------------------------------------------------------------------------------------

TEST_F(CanvasFixture, Frame3DGivesTheTopRightAndBottomLeftCornerToTheBottomColour)
{
    TRect r(2, 2, 7, 6);
    // Any width other than 1 will do: Frame3D sets the pen to one pixel for its rings and leaves
    // it so, and a pen that was 1 already could not show that.
    canvas.Pen()->SetWidth(3);
    canvas.Frame3D(r, clBlue, clRed, 1);
    EXPECT_EQ(r, Rect(3, 3, 6, 5));
    EXPECT_EQ(canvas.Pen()->Width(), 1);
    // Expected picture of the 5 x 4 ring: T = top colour, B = bottom colour, . = untouched.
    const char* rows[] = {"TTTTB", "T...B", "T...B", "BBBBB"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const char c = rows[y][x];
            const TColor expected = c == 'T' ? clBlue : c == 'B' ? clRed : Paper;
            EXPECT_EQ(At(2 + x, 2 + y), expected) << x << "," << y;
        }
}

TEST_F(CanvasFixture, Frame3DRingsMoveInward)
{
    TRect r(0, 0, 10, 10);
    canvas.Frame3D(r, clBlue, clRed, 3);
    // Ring i starts at (i, i) and ends at (9 - i, 9 - i). The third one, i = 2, therefore has (2,
    // 2) as its top-left and (7, 7) as its bottom-right corner, and (3, 3) is the first untouched
    // pixel.
    EXPECT_EQ(r, Rect(3, 3, 7, 7));
    EXPECT_EQ(At(2, 2), clBlue);
    EXPECT_EQ(At(7, 7), clRed);
    EXPECT_FALSE(Ink(3, 3));
    TRect none(0, 0, 10, 10);
    Reset(40, 40);
    // A width of zero draws no ring and leaves the rectangle where it was.
    canvas.Frame3D(none, clBlue, clRed, 0);
    EXPECT_EQ(none, Rect(0, 0, 10, 10));
    EXPECT_TRUE(InkPixels().empty());
}

TEST_F(CanvasFixture, Frame3DDrawsOnlyTheRingsThatCanShow)
{
    // Ten pixels hold five rings; the other hundred million draw nothing and cost nothing.
    TRect r(0, 0, 10, 10);
    canvas.Frame3D(r, clBlue, clRed, 100000000);
    // The rectangle still moves by the full width, as if every ring had been drawn, and comes out
    // turned inside out with Left 100000000 and Right -99999990. Of the rings, the innermost is
    // the 2 x 2 square from (4, 4) to (5, 5), which gives the two pixels checked next.
    EXPECT_EQ(r, InsetRect(TRect(0, 0, 10, 10), 100000000));
    EXPECT_EQ(At(4, 4), clBlue);
    EXPECT_EQ(At(5, 5), clRed);
    // A frame far larger than the picture: only the rings that cross it are drawn.
    Reset(40, 40);
    TRect huge(-1000000000, -1000000000, 1000000040, 1000000040);
    // After 1000000000 steps inward the frame has reached exactly 0 to 40, the border of the
    // picture. The last three rings thus lie on columns 0, 1 and 2 from the left, and column 3
    // stays blank.
    canvas.Frame3D(huge, clBlue, clRed, 1000000000 + 3);
    EXPECT_EQ(At(0, 20), clBlue);
    EXPECT_EQ(At(39, 20), clRed);
    EXPECT_EQ(At(2, 20), clBlue);
    EXPECT_FALSE(Ink(3, 20));
}

TEST(VisibleRings, CountOnlyRingsThatMeetTheBox)
{
    struct Case {
        TRect r;
        int width;
        TRect box;
        int first, last;
    };
    // Last is exclusive. Ring k of a rectangle lies k pixels inside it, and a side of n pixels
    // holds (n + 1) / 2 rings, so the 11 x 30 case ends at 6. From -100 to 140, ring 100 is the
    // first to reach the box at 0 and the 240 pixels are used up after 120 rings; with a width of
    // 50 the frame ends before it gets there. Negative widths and inverted rectangles give no
    // rings.
    const Case cases[] = {
        {TRect(0, 0, 10, 10), 3, TRect(0, 0, 40, 40), 0, 3},
        {TRect(0, 0, 10, 10), 100000000, TRect(0, 0, 40, 40), 0, 5},
        {TRect(0, 0, 11, 30), 100000000, TRect(0, 0, 40, 40), 0, 6},
        {TRect(-100, -100, 140, 140), 1000, TRect(0, 0, 40, 40), 100, 120},
        {TRect(-100, -100, 140, 140), 50, TRect(0, 0, 40, 40), 0, 0},
        {TRect(50, 50, 90, 90), 5, TRect(0, 0, 40, 40), 0, 0},
        {TRect(0, 0, 10, 10), -4, TRect(0, 0, 40, 40), 0, 0},
        {TRect(10, 10, 0, 0), 4, TRect(0, 0, 40, 40), 0, 0},
    };
    for (const Case& c : cases) {
        const TRingRange rings = VisibleRings(c.r, c.width, c.box);
        // An empty range may carry any First, so it is taken as 0 and only the number of rings is
        // compared.
        EXPECT_EQ(rings.Last - rings.First == 0 ? 0 : rings.First, c.first) << c.width;
        EXPECT_EQ(rings.Last - rings.First, c.last - c.first) << c.width;
    }
}

TEST_F(CanvasFixture, LongTextsAreMeasuredAndDrawnOnlyAsFarAsAPictureReaches)
{
    const QString longText(100000, QLatin1Char('M'));
    const int width = canvas.TextWidth(longText);
    EXPECT_GT(width, 1000);
    // The width of a very long text stops at the largest picture side, however many letters
    // follow. Callers therefore get a size that a picture can have, not the full length of the
    // text.
    EXPECT_LE(width, MaxPictureSide);
    EXPECT_EQ(canvas.TextExtent(longText).cx, width);
    // The part that shows is drawn, wherever the text starts.
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(0, 5, longText);
    int rightHalf = 0;
    for (const auto& [x, y] : InkPixels())
        rightHalf += x >= 20 ? 1 : 0;
    // Ink beyond the middle of the 40-pixel picture shows that more than the beginning of the text
    // was drawn.
    EXPECT_GT(rightHalf, 10);
    Reset(40, 40);
    canvas.Brush()->SetStyle(bsClear);
    // Starts far to the left, so that the picture shows a stretch from the middle of the measured
    // width. Cutting a long text to what fits must take the start position into account, or
    // nothing would appear here.
    canvas.TextOut(-width / 2, 5, longText);
    EXPECT_FALSE(InkPixels().empty());
    // Short texts are measured whole, as before.
    EXPECT_EQ(canvas.TextWidth(QStringLiteral("MM")), 2 * canvas.TextWidth(QStringLiteral("M")));
}

// --- Pixels and targets ----------------------------------------------------------------------------

TEST_F(CanvasFixture, PixelsReadAndWriteInsideTheImageOnly)
{
    canvas.SetPixels(3, 4, clLime);
    EXPECT_EQ(At(3, 4), clLime);
    EXPECT_EQ(canvas.Pixels(-1, 0), clNone);
    EXPECT_EQ(canvas.Pixels(40, 0), clNone);
    canvas.SetPixels(-1, 50, clLime); // ignored
    // clBtnFace names a system colour. What is stored is the colour it stands for at that moment,
    // so reading the pixel gives the plain RGB value and not the name that was written.
    canvas.SetPixels(5, 5, clBtnFace);
    EXPECT_EQ(At(5, 5), ColorToRGB(clBtnFace));
}

TEST(CanvasWithoutTarget, DrawsNothingAndMeasuresText)
{
    TCanvas canvas;
    int reports = 0;
    // Counts change reports. Without a target no pixel can change, so the count must stay at zero
    // through every drawing call, while measuring text has to work all the same.
    canvas.OnDrawn = [&](const TRect&) { ++reports; };
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Ellipse(0, 0, 10, 10);
    canvas.LineTo(5, 5);
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(canvas.Pixels(0, 0), clNone);
    EXPECT_GT(canvas.TextWidth("Hello"), 0);
    EXPECT_EQ(canvas.ClipRect(), TRect());
}

TEST_F(CanvasFixture, DrawsOpaquePixelsOnTransparentSurfaces)
{
    Reset(20, 20, QImage::Format_ARGB32_Premultiplied);
    // Reset fills with white, so the picture is made transparent again here. The shapes must then
    // write alpha 255 themselves, and (15, 5), outside both of them, keeps its 0.
    image.fill(Qt::transparent);
    canvas.Ellipse(0, 0, 10, 10);
    canvas.MoveTo(0, 15);
    canvas.LineTo(15, 15);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(image.pixel(3, 15)), 255);
    EXPECT_EQ(qAlpha(image.pixel(15, 5)), 0);
}

// --- Change reports ----------------------------------------------------------------------------------

TEST_F(CanvasFixture, OnDrawnReportsTheChangedRectangleClippedToImageAndClip)
{
    std::vector<TRect> reports;
    canvas.OnDrawn = [&](const TRect& r) { reports.push_back(r); };
    canvas.Rectangle(5, 6, 12, 9);
    canvas.Ellipse(30, 30, 50, 50);
    canvas.SelectClipRect(Rect(0, 0, 8, 8));
    canvas.FillRect(Rect(2, 2, 20, 20));
    canvas.FillRect(Rect(10, 10, 20, 20)); // wholly clipped: no report
    // Four shapes but three reports, in drawing order. The ellipse is cut by the picture from 50
    // to 40, the first fill by the clip from 20 to 8, and the second fill has nothing left to
    // report.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], Rect(5, 6, 12, 9));
    EXPECT_EQ(reports[1], Rect(30, 30, 40, 40));
    EXPECT_EQ(reports[2], Rect(2, 2, 8, 8));
}

// --- Text --------------------------------------------------------------------------------------------

TEST_F(CanvasFixture, TextOutPutsTheCellTopAtY)
{
    Reset(120, 40);
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetSize(10);
    canvas.Brush()->SetStyle(bsClear);
    const TSize size = canvas.TextExtent("Hg");
    EXPECT_EQ(size.cx, canvas.TextWidth("Hg"));
    EXPECT_EQ(size.cy, canvas.TextHeight("Hg"));
    canvas.TextOut(10, 5, "Hg");
    const TRect ink = InkBounds();
    EXPECT_GE(ink.Top, 5);
    // Ascent and hinting differ between fonts and systems, so the top of the ink gets a range
    // instead of one row. The extra column on the right leaves room for a glyph that reaches
    // slightly beyond its advance.
    EXPECT_LE(ink.Top, 5 + size.cy / 3) << "capitals start near the top of the cell";
    EXPECT_LE(ink.Bottom, 5 + size.cy);
    EXPECT_GE(ink.Left, 10);
    EXPECT_LE(ink.Right, 10 + size.cx + 1);
    // Drawing text also moves the pen position to the end of the text, at the same top edge.
    EXPECT_EQ(canvas.PenPos(), Point(10 + size.cx, 5));
}

TEST_F(CanvasFixture, TextOutWithSolidBrushFillsTheCell)
{
    Reset(120, 40);
    canvas.Brush()->SetColor(clYellow);
    canvas.TextOut(4, 4, "Ab");
    const TSize size = canvas.TextExtent("Ab");
    // The filled cell is ink too, so the bounds are those of the cell and not of the letters. They
    // must equal the measured extent exactly.
    EXPECT_EQ(InkBounds(), Bounds(4, 4, size.cx, size.cy));
    EXPECT_EQ(At(4, 4), clYellow);
}

TEST_F(CanvasFixture, AliasedTextUsesOnlyTheFontColour)
{
    Reset(120, 40);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Font()->SetColor(clBlue);
    canvas.SetTextAntialias(false);
    canvas.TextOut(2, 2, "Quendal 42");
    for (const auto& [x, y] : InkPixels())
        EXPECT_EQ(At(x, y), clBlue);
    // The loop above passes when there is nothing to look at, so the text must also be shown to
    // have left some ink.
    EXPECT_FALSE(InkPixels().empty());
}

// Texts a canvas lays out once and draws again from what it kept: every draw must give the pixels
// QPainter::drawText gives, whatever the font, the direction, the picture scale and the order.
struct DrawnTextCase {
    const char* name;
    QString text;
    TFontStyles style;
    bool antialias;
    const char* face;
};

constexpr int LongTextLength = 3000; // drawn in pieces

std::vector<DrawnTextCase> DrawnTextCases()
{
    // The escapes become bytes in the compiler's execution character set. Reading them with
    // fromUtf8 needs that set to be UTF-8.
    const QString hebrew = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
    const QString arabic = QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645");
    const QString marks = QString::fromUtf8("e\u0301a\u0308o\u0323\u0302 n\u0303");
    // Several cases repeat a text with another face, style or smoothing. A layout found again by
    // its text alone would bring back the pixels of an earlier case, and the comparison would
    // fail.
    return {
        {"plain", QStringLiteral("-40.5 Volts"), {}, true, "Arial"},
        {"plain again, other face", QStringLiteral("-40.5 Volts"), {}, true, "Times New Roman"},
        {"aliased", QStringLiteral("-40.5 Volts"), {}, false, "Arial"},
        {"bold", QStringLiteral("kPa 100"), {fsBold}, true, "Arial"},
        {"italic", QStringLiteral("flow fi ff"), {fsItalic}, true, "Times New Roman"},
        {"underline", QStringLiteral("Wq gj"), {fsUnderline}, true, "Arial"},
        {"aliased underline", QStringLiteral("Wq gj"), {fsUnderline}, false, "Arial"},
        {"strike-out", QStringLiteral("Wq gj"), {fsStrikeOut, fsItalic}, true, "Arial"},
        {"right to left", hebrew, {}, true, "Arial"},
        {"arabic joined", arabic, {}, true, "Arial"},
        {"both directions", QStringLiteral("abc ") + hebrew + QStringLiteral(" 123"), {}, true, "Arial"},
        {"combining marks", marks, {}, true, "Arial"},
        {"combining marks aliased", marks, {}, false, "Times New Roman"},
        {"tab and line separator", QString::fromUtf8("a\tb\u2028c"), {}, true, "Arial"},
        {"beyond the kept length", QString(300, QLatin1Char('i')), {}, true, "Arial"},
        {"long", QString(LongTextLength, QLatin1Char('l')), {}, true, "Arial"},
        {"empty", QString(), {}, true, "Arial"},
    };
}

class DrawnText : public ::testing::Test {
protected:
    static constexpr int W = 160, H = 30, X = 3, Y = 4;

    void Apply(const DrawnTextCase& c)
    {
        canvas.Font()->SetName(QString::fromLatin1(c.face));
        canvas.Font()->SetHeight(-15);
        canvas.Font()->SetStyle(c.style);
        // The same colour is written out in Reference for the painter's pen; the two must be
        // changed together.
        canvas.Font()->SetColor(RGB(20, 40, 160));
        canvas.SetTextAntialias(c.antialias);
        canvas.Brush()->SetStyle(bsClear);
    }

    static QImage Blank(int scale)
    {
        QImage image(W * scale, H * scale, QImage::Format_RGB32);
        // With the ratio set, painting positions stay logical: the picture measures 160 x 30 at
        // either scale and just has more pixels.
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        return image;
    }

    // What QPainter draws for the case, laid out afresh.
    QImage Reference(const DrawnTextCase& c, int scale) const
    {
        QImage image = Blank(scale);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Takes the font from the canvas, so Apply must have run for the same case before this is
        // called.
        const TFont* font = canvas.Font();
        p.setFont(c.antialias ? font->Handle() : font->AliasedHandle());
        p.setPen(QColor(20, 40, 160));
        // drawText wants the baseline while TextOut takes the top of the cell, so the ascent is
        // added. It comes from the smooth font for aliased text as well.
        p.drawText(X, Y + QFontMetrics(font->Handle()).ascent(), c.text);
        return image;
    }

    // The case drawn on the canvas.
    QImage Drawn(const DrawnTextCase& c, int scale)
    {
        QImage image = Blank(scale);
        canvas.SetTarget(&image);
        Apply(c);
        canvas.TextOut(X, Y, c.text);
        // The picture is local to this call and the canvas outlives it, so the canvas must let go
        // of it before the return.
        canvas.SetTarget(nullptr);
        return image;
    }

    TCanvas canvas;
};

TEST_F(DrawnText, LooksAsQPainterDrawsItTheFirstTimeAndEveryTimeAfter)
{
    std::vector<TRect> reports;
    canvas.OnDrawn = [&](const TRect& r) { reports.push_back(r); };
    const std::vector<DrawnTextCase> cases = DrawnTextCases();
    // Twice through the whole table on one canvas, at both scales in turn: the second round
    // draws from what the first one kept.
    for (int round = 0; round < 2; ++round)
        for (int scale : {1, 2})
            for (const DrawnTextCase& c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << ", scale " << scale << ", round " << round);
                reports.clear();
                const QImage drawn = Drawn(c, scale);
                // The long text is drawn in pieces and is not held to QPainter's pixels. Its
                // report and its ink are still checked below.
                if (c.text.size() < LongTextLength) {
                    EXPECT_TRUE(drawn == Reference(c, scale));
                }
                if (c.text.isEmpty())
                    continue;
                // The reported change holds every pixel drawn.
                ASSERT_EQ(reports.size(), 1u);
                // Reports are in logical units while the loops below visit device pixels. At scale
                // 2 a report from 3 to 50 becomes 6 to 100, still with an exclusive end.
                const TRect device(reports[0].Left * scale, reports[0].Top * scale, reports[0].Right * scale,
                                   reports[0].Bottom * scale);
                int inked = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        if (drawn.pixel(x, y) != qRgb(255, 255, 255)) {
                            ++inked;
                            EXPECT_TRUE(device.Contains(x, y)) << x << "," << y;
                        }
                EXPECT_GT(inked, 0);
            }
}

TEST_F(DrawnText, KeepsOnlyAFewTextsHoweverManyAreDrawn)
{
    QImage image = Blank(1);
    canvas.SetTarget(&image);
    canvas.OnDrawn = [](const TRect&) {};
    EXPECT_EQ(canvas.KeptTexts(), 0);
    for (int i = 0; i < 10000; ++i)
        canvas.TextOut(X, Y, QString::number(i));
    // Two bounds are needed: a canvas that keeps nothing would satisfy the upper one, and one that
    // never drops a text would satisfy this one.
    EXPECT_GT(canvas.KeptTexts(), 0);
    EXPECT_LE(canvas.KeptTexts(), TShapedTexts::Kept);
    // A text dropped long ago is laid out again, as it should look.
    const DrawnTextCase zero{"zero", QStringLiteral("0"), {}, true, "Arial"};
    // The comparison calls Drawn and Reference in an order the language leaves open, and Reference
    // reads the canvas font. Setting the font first makes both orders give the same result.
    Apply(zero);
    EXPECT_TRUE(Drawn(zero, 1) == Reference(zero, 1));
}

// --- Bitmaps and copy modes --------------------------------------------------------------------------

// A bitmap whose pixel (x, y) has a colour unique to its position.
void PaintPositions(TBitmap& bitmap)
{
    // The casts wrap at 256, and the colours stay distinct for up to 128 columns and rows; the
    // bitmaps here have at most 8. Blue is 77 throughout, so no position is ever white and each
    // one counts as ink.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.Canvas()->SetPixels(x, y, RGB(uint8_t(10 * x), uint8_t(10 * y), 77));
}

TColor PositionColor(int x, int y)
{
    // Must match the formula in PaintPositions, which writes the colours that this one predicts.
    return RGB(uint8_t(10 * x), uint8_t(10 * y), 77);
}

// Wide lines are kept as the spans QPainter covered: drawn again (in another colour, over other
// pixels) they must look exactly as QPainter draws them, and a line that differs in anything but
// its colour must not take another one's spans.
TEST(WideLines, LookAsQPainterDrawsThemTheFirstTimeAndEveryTimeAfter)
{
    const struct {
        const char* what;
        std::vector<TPoint> points;
        int width;
        TPenStyle style;
        bool clip;
    } cases[] = {
        {"tick", {Point(20, 5), Point(24, 17)}, 2, psSolid, false},
        {"level", {Point(3, 30), Point(50, 30)}, 3, psSolid, false},
        {"upright, wide", {Point(30, 2), Point(30, 45)}, 7, psSolid, false},
        {"same tick, moved", {Point(21, 5), Point(25, 17)}, 2, psSolid, false},
        {"same tick, wider", {Point(20, 5), Point(24, 17)}, 3, psSolid, false},
        {"same tick, clipped", {Point(20, 5), Point(24, 17)}, 2, psSolid, true},
        {"dashed", {Point(2, 40), Point(55, 10)}, 2, psDash, false},
        {"three points", {Point(5, 5), Point(40, 20), Point(10, 44)}, 4, psSolid, true},
        {"five points", {Point(5, 5), Point(40, 20), Point(10, 44), Point(50, 44), Point(52, 3)}, 3, psSolid, false},
        {"past the edge", {Point(-10, 20), Point(70, 60)}, 5, psSolid, false},
    };
    // The first colour draws the line afresh. The second can use what was kept but must not bring
    // the old colour with it, and the return to navy draws it a third time.
    const TColor colours[] = {clNavy, clRed, clNavy};
    for (const int scale : {1, 2}) {
        QImage image(60 * scale, 50 * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        TCanvas canvas(&image);
        for (const auto& c : cases) {
            for (const TColor colour : colours) {
                image.fill(Qt::white);
                // Taken before the canvas draws, so both ways start from the same white picture.
                QImage expected = image.copy();
                // One canvas serves all cases, so a clip left by the case before has to go first.
                canvas.ResetClip();
                if (c.clip)
                    canvas.SelectClipRgn(CreateEllipticRgn(8, 8, 50, 40));
                canvas.Pen()->SetWidth(c.width);
                canvas.Pen()->SetStyle(c.style);
                canvas.Pen()->SetColor(colour);
                canvas.Polyline(c.points);

                QPainter p(&expected);
                if (c.clip)
                    p.setClipRegion(CreateEllipticRgn(8, 8, 50, 40).Handle());
                QPen pen(ToQColor(colour));
                pen.setWidth(c.width);
                // Wide lines have round ends and round corners, so the reference pen needs both
                // set by hand. Its style needs just two values because the table uses only solid
                // and dashed lines.
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                pen.setStyle(c.style == psDash ? Qt::DashLine : Qt::SolidLine);
                p.setPen(pen);
                QList<QPoint> points;
                for (const TPoint& q : c.points)
                    points.push_back(QPoint(q.X, q.Y));
                p.drawPolyline(points.constData(), int(points.size()));
                // Ends the painting while the painter is still in scope, before its picture is
                // compared.
                p.end();
                EXPECT_EQ(image, expected) << c.what << " scale " << scale;
            }
        }
    }
}

TEST_F(CanvasFixture, DrawCopiesTheBitmapAtAPoint)
{
    TBitmap bitmap(4, 3);
    PaintPositions(bitmap);
    canvas.Draw(5, 6, &bitmap);
    EXPECT_EQ(InkBounds(), Rect(5, 6, 9, 9));
    EXPECT_EQ(At(5, 6), PositionColor(0, 0));
    EXPECT_EQ(At(8, 8), PositionColor(3, 2));
}

TEST_F(CanvasFixture, TransparentBitmapLeavesItsTransparentColourOut)
{
    TBitmap bitmap(3, 3);
    bitmap.Canvas()->Brush()->SetColor(clFuchsia);
    bitmap.Canvas()->FillRect(Rect(0, 0, 3, 3));
    bitmap.Canvas()->SetPixels(1, 1, clGreen);
    bitmap.SetTransparent(true);
    EXPECT_EQ(bitmap.TransparentColor(), clFuchsia) << "the bottom-left pixel by default";
    canvas.Draw(10, 10, &bitmap);
    // Of the nine pixels eight have the transparent colour and are skipped, so the green one in
    // the middle is the only change.
    EXPECT_EQ(InkPixels().size(), 1u);
    EXPECT_EQ(At(11, 11), clGreen);
}

TEST_F(CanvasFixture, XorDrawnTwiceRestoresThePicture)
{
    canvas.Ellipse(0, 0, 30, 20);
    canvas.MoveTo(0, 39);
    canvas.LineTo(39, 0);
    const QImage before = image;
    TBitmap text(40, 40);
    // A new bitmap is white, and XOR with white inverts what lies beneath. Filling it with black,
    // which is zero, confines the effect to the letters. Drawing the same pixels twice then
    // cancels out, since (a XOR b) XOR b is a.
    text.Canvas()->Brush()->SetColor(clBlack);
    text.Canvas()->FillRect(Rect(0, 0, 40, 40));
    text.Canvas()->Brush()->SetStyle(bsClear);
    text.Canvas()->Font()->SetColor(clBtnHighlight);
    text.Canvas()->TextOut(2, 10, "XOR 12");
    canvas.SetCopyMode(cmSrcInvert);
    canvas.Draw(0, 0, &text);
    EXPECT_NE(image, before);
    EXPECT_EQ(At(0, 0), Paper) << "black source pixels leave the destination";
    canvas.Draw(0, 0, &text);
    EXPECT_EQ(image, before);
}

TEST_F(CanvasFixture, StretchDrawPicksSourcePixelsByCentre)
{
    TBitmap bitmap(2, 2);
    PaintPositions(bitmap);
    // Two pixels stretched to 4 x 6 become blocks of 2 x 3. By centres, target column 1 reads 1.5
    // * 2 / 4 = 0.75, source column 0, and column 2 reads 1.25, source column 1; down the picture
    // the change comes between rows 2 and 3.
    canvas.StretchDraw(Rect(0, 0, 4, 6), &bitmap);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(x, y), PositionColor(x / 2, y / 3)) << x << "," << y;
}

TEST_F(CanvasFixture, MirroredStretchCoversFromTheSmallerToTheLargerCorner)
{
    // The box (S + 1, S + 1, -1, -1) of a picture S + 2 pixels wide turns it by 180 degrees
    // and covers S + 2 pixels from -1 to S.
    const int S = 6;
    Reset(S, S);
    TBitmap bitmap(S + 2, S + 2);
    PaintPositions(bitmap);
    // With S = 6 the target runs from column -1 to 6 and shows the source backwards: column -1
    // gets source 7 and column x gets 6 - x. The picture holds only columns 0 to 5, so source
    // columns 6 to 1 are seen; rows behave the same.
    canvas.StretchDraw(Rect(S + 1, S + 1, -1, -1), &bitmap);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            EXPECT_EQ(At(x, y), PositionColor(S - x, S - y)) << x << "," << y;
}

TEST_F(CanvasFixture, CopyRectMirrorsAlongOneAxis)
{
    TBitmap bitmap(5, 3);
    PaintPositions(bitmap);
    // Only left and right are swapped, so the rows keep their order. The target still covers
    // columns 10 to 14, and column 10 shows source column 4.
    canvas.CopyRect(Rect(15, 10, 10, 13), bitmap.Canvas(), Rect(0, 0, 5, 3));
    EXPECT_EQ(InkBounds(), Rect(10, 10, 15, 13));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(At(10 + x, 10 + y), PositionColor(4 - x, y));
}

TEST_F(CanvasFixture, CopyRectWithinOneCanvasReadsTheOldPixels)
{
    for (int x = 0; x < 10; ++x)
        canvas.SetPixels(x, 0, RGB(uint8_t(x * 20), 0, 0));
    // Source and target overlap, shifted by two. Copying in place from left to right would
    // overwrite pixel 2 with the colour of pixel 0 before it is read for pixel 4, which would then
    // get red 0 instead of 40.
    canvas.CopyRect(Rect(2, 0, 12, 1), &canvas, Rect(0, 0, 10, 1));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(At(x + 2, 0), RGB(uint8_t(x * 20), 0, 0)) << x;
}

// --- Clipping ----------------------------------------------------------------------------------------

TEST_F(CanvasFixture, EllipticClipMatchesTheEllipseOneLarger)
{
    canvas.Pen()->SetColor(clRed);
    canvas.Ellipse(3, 4, 30, 25);
    const auto ellipse = InkPixels();
    Reset(40, 40);
    // An elliptic region covers the pixels of an ellipse whose right and bottom are one less. To
    // clip to what Ellipse(3, 4, 30, 25) paints, the region needs 31 and 26, and the clip
    // rectangle reports the smaller box.
    canvas.SelectClipRgn(CreateEllipticRgn(3, 4, 31, 26));
    canvas.FillRect(Rect(0, 0, 40, 40));
    EXPECT_EQ(InkPixels(), ellipse);
    EXPECT_EQ(canvas.ClipRect(), Rect(3, 4, 30, 25));
}

TEST_F(CanvasFixture, RingClipLeavesTheMiddleAndOutside)
{
    // The band is 5 pixels wide inside a 31-pixel circle. Two pixels in from the top or the left
    // lies within it, nine pixels in is already the hole, and the corner of the box lies outside
    // the circle.
    canvas.SelectClipRgn(CreateRingRgn(Rect(0, 0, 31, 31), 5));
    canvas.FillRect(Rect(0, 0, 40, 40));
    EXPECT_FALSE(Ink(15, 15));
    EXPECT_FALSE(Ink(0, 0));
    EXPECT_TRUE(Ink(15, 2));
    EXPECT_TRUE(Ink(2, 15));
    EXPECT_FALSE(Ink(15, 9));
}

TEST_F(CanvasFixture, ClipIsRestoredFromTheSavedOne)
{
    canvas.SelectClipRect(Rect(0, 0, 10, 10));
    const auto saved = canvas.ClipRegion();
    // Joins two areas that do not touch, so the clip is more than one rectangle. (8, 8) is in
    // neither of them but is in the saved clip, which tells the two fills apart.
    canvas.SelectClipRgn(CombineRgn(CreateRectRgn(20, 20, 30, 30), CreateEllipticRgn(0, 0, 5, 5), rcOr));
    canvas.FillRect(Rect(0, 0, 40, 40));
    EXPECT_TRUE(Ink(25, 25));
    EXPECT_FALSE(Ink(8, 8));
    canvas.SetClipRegion(saved);
    canvas.FillRect(Rect(0, 0, 40, 40));
    EXPECT_TRUE(Ink(8, 8));
    EXPECT_FALSE(Ink(15, 15));
    canvas.ResetClip();
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 40, 40));
}

TEST_F(CanvasFixture, ClippedShapesKeepTheirPixelsInside)
{
    canvas.Ellipse(0, 0, 30, 30);
    const QImage full = image;
    Reset(40, 40);
    // A clip decides which pixels are written, not how the shape is traced. Right of column 10 the
    // picture must equal the unclipped one exactly, so the ellipse has to be worked out from its
    // whole box.
    canvas.SelectClipRect(Rect(10, 0, 40, 40));
    canvas.Ellipse(0, 0, 30, 30);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(image.pixel(x, y), x < 10 ? qRgb(255, 255, 255) : full.pixel(x, y));
}

} // namespace

// --- Pictures at a device pixel ratio ------------------------------------------------------------

namespace {

// A white picture of logical size w x h at the given scale, with a canvas on it.
class ScaledCanvas : public ::testing::Test {
protected:
    void Make(int w, int h, int scale)
    {
        image = QImage(w * scale, h * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        canvas.SetTarget(&image);
        // Tests call this several times on one canvas, some after setting a clip, so the clip is
        // cleared along with the new picture.
        canvas.ResetClip();
        canvas.Pen()->SetColor(clBlack);
        canvas.Pen()->SetWidth(1);
        canvas.Brush()->SetColor(clRed);
    }
    // Reads the image past the canvas, in device pixels: at scale 2 the logical pixel (3, 2) is
    // the block of columns 6 to 7 and rows 4 to 5.
    QRgb Device(int x, int y) const { return image.pixel(x, y); }
    bool DeviceInk(int x, int y) const { return image.pixel(x, y) != qRgb(255, 255, 255); }
    // The picture at scale 1 made by the same drawing.
    static QImage AtScaleOne(int w, int h, const std::function<void(TCanvas&)>& draw)
    {
        QImage one(w, h, QImage::Format_RGB32);
        one.fill(Qt::white);
        // A canvas of its own, so nothing that a drawing sets, such as a clip or a font, carries
        // over to the next one.
        TCanvas c(&one);
        c.Pen()->SetColor(clBlack);
        c.Brush()->SetColor(clRed);
        draw(c);
        return one;
    }

    QImage image;
    TCanvas canvas;
};

} // namespace

TEST_F(ScaledCanvas, AOnePixelLineCoversExactlyRatioDeviceRowsAndEndsWhereTheLogicalOneDoes)
{
    Make(40, 20, 2);
    ASSERT_EQ(canvas.Scale(), 2);
    canvas.MoveTo(2, 5);
    canvas.LineTo(12, 5);
    // Logical columns 2 to 11 are device columns 4 to 23, and logical row 5 is device rows 10 and
    // 11. The rows from 8 to 13 are searched so that a line too thick or shifted is noticed.
    for (int x = 0; x < 80; ++x)
        for (int y = 8; y < 14; ++y)
            EXPECT_EQ(DeviceInk(x, y), x >= 4 && x < 24 && (y == 10 || y == 11)) << x << "," << y;
    canvas.MoveTo(30, 2);
    canvas.LineTo(30, 9);
    EXPECT_TRUE(DeviceInk(60, 4) && DeviceInk(61, 4) && DeviceInk(60, 17) && DeviceInk(61, 17));
    EXPECT_FALSE(DeviceInk(62, 4) || DeviceInk(59, 4) || DeviceInk(60, 18)) << "two columns wide, end excluded";
}

TEST_F(ScaledCanvas, RectangularPrimitivesCoverTheScaledPixelsOfTheirLogicalPicture)
{
    const std::pair<const char*, std::function<void(TCanvas&)>> cases[] = {
        {"rectangle", [](TCanvas& c) { c.Rectangle(3, 4, 17, 12); }},
        {"fill", [](TCanvas& c) { c.FillRect(TRect(2, 2, 9, 15)); }},
        {"frame", [](TCanvas& c) { c.FrameRect(TRect(1, 1, 19, 14)); }},
        {"3d frame",
         [](TCanvas& c) {
             TRect r(2, 3, 18, 15);
             c.Frame3D(r, clBlue, clLime, 3);
         }},
        {"pixels", [](TCanvas& c) { c.SetPixels(5, 6, clBlue); }},
        {"clipped fill",
         [](TCanvas& c) {
             c.SelectClipRect(TRect(4, 4, 10, 9));
             c.FillRect(TRect(0, 0, 20, 16));
         }},
        {"bitmap",
         [](TCanvas& c) {
             QImage b(4, 3, QImage::Format_RGB32);
             b.fill(Qt::blue);
             c.Draw(6, 7, b);
         }},
    };
    for (const auto& [name, draw] : cases) {
        // Starts each case on a clean picture, also removing the clip that the clipped fill leaves
        // behind.
        Make(20, 16, 2);
        draw(canvas);
        const QImage one = AtScaleOne(20, 16, draw);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(Device(x, y), one.pixel(x / 2, y / 2)) << name << " at " << x << "," << y;
    }
}

TEST_F(ScaledCanvas, ShapesAreTracedAtDeviceResolutionWithOutlinesAsThickAsTheRatio)
{
    Make(24, 24, 2);
    canvas.Ellipse(2, 2, 22, 22);
    // The top of the circle: two device rows of pen, then the brush.
    EXPECT_EQ(Device(24, 4), qRgb(0, 0, 0));
    // The box starts at logical row 2, device row 4. A one-pixel pen is two device pixels thick,
    // so rows 4 and 5 are black and the brush follows in row 6.
    EXPECT_EQ(Device(24, 5), qRgb(0, 0, 0));
    EXPECT_EQ(Device(24, 6), qRgb(255, 0, 0));
    EXPECT_EQ(Device(24, 3), qRgb(255, 255, 255));
    // Traced at device resolution: some device rows of the edge start at odd columns, which a
    // picture of doubled logical pixels never has.
    bool oddEdge = false;
    // Finds the first inked column of each row, stopping at the picture's edge when a row is
    // blank. One odd column is enough, so the search ends there.
    for (int y = 4; y < 44 && !oddEdge; ++y) {
        int x = 0;
        while (x < 48 && !DeviceInk(x, y))
            ++x;
        oddEdge = x < 48 && x % 2 == 1;
    }
    EXPECT_TRUE(oddEdge);
    // The same logical area as at scale 1, to within the edge.
    const QImage one = AtScaleOne(24, 24, [](TCanvas& c) { c.Ellipse(2, 2, 22, 22); });
    int inkTwo = 0, inkOne = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            inkTwo += DeviceInk(x, y);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            inkOne += one.pixel(x, y) != qRgb(255, 255, 255);
    // One logical pixel is four device pixels, hence the division. The finer edge rounds
    // differently, so five per cent of the area is allowed.
    EXPECT_NEAR(inkTwo / 4.0, inkOne, inkOne * 0.05);
}

TEST_F(ScaledCanvas, TextIsRenderedAtTheDevicePixelSize)
{
    Make(60, 30, 2);
    canvas.Font()->SetSize(14);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(2, 2, "Hg");
    // The ink stands as tall as at scale 1, in twice as many device rows.
    const QImage one = AtScaleOne(60, 30, [](TCanvas& c) {
        c.Font()->SetSize(14);
        c.Brush()->SetStyle(bsClear);
        c.TextOut(2, 2, "Hg");
    });
    auto inkRows = [](const QImage& picture) {
        // Starts with the values swapped so that the first inked pixel sets both. A picture
        // without ink would give a negative height, for 30 rows -30.
        int top = picture.height(), bottom = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    EXPECT_NEAR(inkRows(image), 2 * inkRows(one), 3);
    // Glyph edges fall on single device pixels: some 2 x 2 block is not of one colour.
    bool fine = false;
    // The steps of two keep the blocks aligned with logical pixels. In a picture merely enlarged
    // from scale 1 every such block has one colour, so a single block with a difference proves the
    // finer rendering.
    for (int y = 0; y + 1 < 60 && !fine; y += 2)
        for (int x = 0; x + 1 < 120 && !fine; x += 2)
            fine = Device(x, y) != Device(x + 1, y) || Device(x, y) != Device(x, y + 1);
    EXPECT_TRUE(fine);
}

TEST_F(ScaledCanvas, PicturesOfDifferentScalesCopyAtTheirLogicalSize)
{
    Make(20, 20, 2);
    QImage one(5, 4, QImage::Format_RGB32);
    one.fill(Qt::blue);
    // A picture at scale 1 keeps its logical size, 5 x 4, on a canvas at scale 2. It covers
    // logical columns 3 to 7 and rows 2 to 5, which are device columns 6 to 15 and rows 4 to 11.
    canvas.Draw(3, 2, one);
    EXPECT_TRUE(DeviceInk(6, 4) && DeviceInk(15, 11));
    EXPECT_FALSE(DeviceInk(16, 11) || DeviceInk(15, 12));
    EXPECT_EQ(canvas.Pixels(3, 2), clBlue) << "pixels are read at logical positions";
    EXPECT_EQ(canvas.Pixels(8, 2), clWhite);
    EXPECT_EQ(canvas.ClipRect(), TRect(0, 0, 20, 20));
}

TEST(PictureScale, NewPicturesFollowTheSetScaleWithinTheLargestPicture)
{
    ASSERT_EQ(PictureScale(), 1) << "offscreen screens have ratio 1";
    SetPictureScale(2);
    const QImage small = NewPicture(10, 6, QImage::Format_RGB32);
    EXPECT_EQ(small.size(), QSize(20, 12));
    EXPECT_EQ(ScaleOf(small), 2);
    // At ratio 2 this would take 8000 x 8000 = 64 million pixels, so the ratio is given up and the
    // logical size is kept.
    const QImage large = NewPicture(4000, 4000, QImage::Format_RGB32);
    EXPECT_EQ(ScaleOf(large), 1) << "too large at ratio 2: made at ratio 1";
    EXPECT_TRUE(NewPicture(0, 5, QImage::Format_RGB32).isNull());
    SetPictureScale(99);
    EXPECT_EQ(PictureScale(), MaxPictureScale);
    // Zero is the way back from a set scale. It also restores what later tests start from.
    SetPictureScale(0);
    EXPECT_EQ(PictureScale(), 1);
    QImage odd(3, 3, QImage::Format_RGB32);
    odd.setDevicePixelRatio(1.5);
    EXPECT_EQ(ScaleOf(odd), 1) << "a fractional ratio draws at 1";
}

// --- Smooth look -----------------------------------------------------------------------------------

TEST_F(CanvasFixture, SmoothShapesBlendTheirEdgesOnTheSameGeometry)
{
    canvas.Ellipse(5, 5, 35, 35);
    const QImage exact = image.copy();
    Reset(40, 40);
    SetSmoothDrawing(true);
    canvas.Ellipse(5, 5, 35, 35);
    SetSmoothDrawing(false);
    int blended = 0, farApart = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb p = image.pixel(x, y);
            // On this picture the exact look knows three colours: paper, pen and brush. Anything
            // else is a mixture made by smoothing.
            const bool pure = p == qRgb(255, 255, 255) || p == qRgb(0, 0, 0) || p == qRgb(255, 0, 0);
            blended += !pure;
            // Away from the outline both looks agree.
            const bool nearEdge = std::abs(std::hypot(x + 0.5 - 20, y + 0.5 - 20) - 15) < 2;
            // The circle has its centre at (20, 20) and radius 15, measured to pixel centres by
            // the added 0.5. Closer than 2 pixels to it the looks may differ; elsewhere they must
            // be identical.
            farApart += !nearEdge && p != exact.pixel(x, y);
        }
    EXPECT_GT(blended, 20) << "antialiased edge";
    EXPECT_EQ(farApart, 0);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
}

// At picture scale 2 a smooth needle's one-pixel pen is two device pixels wide: inside the
// brush, on a level edge the pen, blends only at the slanted edges, nothing beyond.
TEST_F(CanvasFixture, SmoothPolygonsAtScaleTwoHaveATwoPixelPenRoundTheBrush)
{
    for (const bool convex : {true, false}) {
        // Reset makes pictures at ratio 1 only, so the picture is set up by hand: 80 device pixels
        // are 40 logical ones. Pen and brush are still those from SetUp.
        image = QImage(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::white);
        canvas.SetTarget(&image);
        SetSmoothDrawing(true);
        if (convex)
            canvas.Polygon({{10, 30}, {30, 30}, {20, 2}});
        else // a notch in the top: QPainter draws it
            canvas.Polygon({{10, 30}, {30, 30}, {25, 10}, {20, 16}, {15, 10}});
        SetSmoothDrawing(false);
        const char* what = convex ? "convex" : "notched";
        // The base row 30 runs through device rows 60 and 61 (centre 61): pen on rows 60 and 61.
        EXPECT_EQ(image.pixel(41, 60), qRgb(0, 0, 0)) << what;
        EXPECT_EQ(image.pixel(41, 61), qRgb(0, 0, 0)) << what;
        EXPECT_EQ(image.pixel(41, 59), qRgb(255, 0, 0)) << what << ": the brush just inside";
        EXPECT_EQ(image.pixel(41, 63), qRgb(255, 255, 255)) << what << ": nothing below";
        // Device (20, 40) is logical (10, 20). At that height the left edge lies at x = 13.6 in
        // the triangle and 12.5 in the notched shape, so the pixel is well outside both.
        EXPECT_EQ(image.pixel(20, 40), qRgb(255, 255, 255)) << what << ": nothing beside";
        int blended = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const QRgb p = image.pixel(x, y);
                blended += p != qRgb(255, 255, 255) && p != qRgb(0, 0, 0) && p != qRgb(255, 0, 0);
            }
        EXPECT_GT(blended, 40) << what << ": antialiased slanted edges";
    }
}

TEST_F(CanvasFixture, SmoothShapesKeepToTheClipAndReportWhatTheyChanged)
{
    std::vector<TRect> reports;
    canvas.OnDrawn = [&](const TRect& r) { reports.push_back(r); };
    // Lets through only the left half of both shapes, which are centred on column 20. Blended edge
    // pixels must obey the clip just as solid ones do.
    canvas.SelectClipRect(TRect(0, 0, 20, 40));
    SetSmoothDrawing(true);
    canvas.Ellipse(5, 5, 35, 35);
    canvas.Polygon({{5, 5}, {35, 5}, {20, 35}});
    SetSmoothDrawing(false);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            ASSERT_FALSE(Ink(x, y)) << x << "," << y;
    // One report for each shape, however many parts it is drawn in, and none may reach past the
    // clip.
    ASSERT_EQ(reports.size(), 2u);
    for (const TRect& r : reports)
        EXPECT_TRUE(!r.IsEmpty() && r.Right <= 20) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    EXPECT_EQ(At(15, 20), clRed);
}

TEST_F(CanvasFixture, SmoothSlantedLinesKeepTheirEndsAndLevelLinesStayCrisp)
{
    SetSmoothDrawing(true);
    canvas.MoveTo(2, 2);
    canvas.LineTo(30, 20);
    canvas.MoveTo(2, 30);
    canvas.LineTo(30, 30);
    SetSmoothDrawing(false);
    // A smoothed end may be a mixture, so only the presence of ink is asked for here. The level
    // line below must be pure black, with nothing spread to the rows beside it.
    EXPECT_TRUE(Ink(2, 2));
    EXPECT_FALSE(Ink(31, 21));
    for (int x = 2; x < 30; ++x)
        EXPECT_EQ(At(x, 30), clBlack) << x;
    EXPECT_FALSE(Ink(30, 30)) << "end point excluded";
    EXPECT_FALSE(Ink(5, 29) || Ink(5, 31));
}

// Upright edges are written down the column when nothing clips; with a clip (here the whole
// picture, which lets everything through) they go pixel by pixel. Both must give the same
// pixels and report the same changed area, also for frames partly off the picture.
TEST_F(ScaledCanvas, UprightEdgesLookTheSameWithAndWithoutAClip)
{
    // In turn: wholly inside, cut at the top left, cut at the bottom right, exactly the picture,
    // and one of which just the last column is inside.
    const TRect frames[] = {Rect(3, 2, 17, 11), Rect(-4, -3, 6, 5), Rect(15, 8, 25, 30), Rect(0, 0, 20, 12),
                            Rect(19, -5, 40, 40)};
    for (const int scale : {1, 2, 3}) {
        for (const TRect& r : frames) {
            QImage pictures[2];
            TRect reported[2];
            // The flag is also the index: 0 holds the result without a clip, 1 the one with it.
            for (const bool clipped : {false, true}) {
                Make(20, 12, scale);
                if (clipped)
                    canvas.SelectClipRect(Rect(0, 0, 20, 12));
                TRect drawn;
                // Joins the reports of both frames into one area. The two ways may report in a
                // different number of pieces, so only the whole is compared.
                canvas.OnDrawn = [&](const TRect& d) { drawn = drawn.IsEmpty() ? d : Union(drawn, d); };
                canvas.Brush()->SetColor(clBlue);
                canvas.FrameRect(r);
                // Frame3D changes its rectangle, and r is still needed for the second pass and the
                // messages, so it works on a copy.
                TRect ring = r;
                canvas.Frame3D(ring, clRed, clGreen, 2);
                // The handler refers to a variable of this pass, while the canvas lives on, so it
                // is removed before that variable ends.
                canvas.OnDrawn = nullptr;
                pictures[clipped] = image.copy();
                reported[clipped] = drawn;
            }
            EXPECT_EQ(pictures[0], pictures[1]) << "scale " << scale << " frame " << r.Left << "," << r.Top;
            EXPECT_EQ(reported[0], reported[1]) << "scale " << scale << " frame " << r.Left << "," << r.Top;
        }
    }
}
