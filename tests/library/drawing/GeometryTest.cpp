/*
 * Fixes the exact results of the geometry helpers and of the drawing routines built on them, down
 * to single pixels. Hit tests, rectangle arithmetic, rotation and bearings run through tables of
 * input and expected output, with edges, truncation and overflow among the cases. The drawing
 * tests paint in red on a white bitmap from a shared fixture and read pixels back inside and
 * outside the expected shape. Angles are in degrees, and y grows downward, so clockwise means
 * clockwise as seen on the screen.
 */
#include "library/drawing/_QuProcDrawing.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

#include <limits>

namespace qu {
namespace {

// Used by both hit tests. In the circle test R is the box whose width gives the diameter.
struct PointCase {
    int X, Y;
    TRect R;
    bool Inside;
};

TEST(Geometry, PointInRectCountsTheBottomEdgeButNotTheRightEdge)
{
    // For the 10 by 10 rectangle y = 10 still counts while x = 10 does not. The empty rectangle
    // holds no point, not even its own corner, because the right edge is excluded.
    const PointCase cases[] = {
        {0, 0, Rect(0, 0, 10, 10), true},   {9, 10, Rect(0, 0, 10, 10), true},
        {10, 9, Rect(0, 0, 10, 10), false}, {9, 11, Rect(0, 0, 10, 10), false},
        {-1, 5, Rect(0, 0, 10, 10), false}, {5, -1, Rect(0, 0, 10, 10), false},
        {0, 0, Rect(0, 0, 0, 0), false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(PointInRect(c.X, c.Y, c.R), c.Inside) << c.X << "," << c.Y;
}

TEST(Geometry, PointInCircleTakesTheDiameterFromTheWidthOnly)
{
    const PointCase cases[] = {
        {50, 50, Rect(0, 0, 100, 20), true},    // 40 below the centre, radius 50: inside
        {50, 61, Rect(0, 0, 100, 20), false},   // 51 from the centre
        {100, 10, Rect(0, 0, 100, 20), true},   // exactly on the circle
        {101, 10, Rect(0, 0, 100, 20), false},
        {5, 5, Rect(0, 0, 11, 11), true},       // centre 5.5 is not truncated
        {5, 0, Rect(0, 0, 11, 11), false},      // 5.52 from (5.5, 5.5); 5 from a truncated centre
        {0, 0, Rect(0, 0, 11, 11), false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(PointInCircle(c.X, c.Y, c.R), c.Inside) << c.X << "," << c.Y;
}

TEST(Geometry, IntersectRectsAcceptsATouchingEdgeAsAnEmptyIntersection)
{
    TRect d;
    // The larger left edge is 10 and so is the smaller right edge, which leaves a rectangle of
    // width zero that still counts as a hit. A gap of one pixel does not.
    EXPECT_TRUE(IntersectRects(Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), d));
    EXPECT_EQ(d, Rect(10, 0, 10, 10));
    EXPECT_FALSE(IntersectRects(Rect(0, 0, 10, 10), Rect(11, 0, 20, 10), d));
    EXPECT_TRUE(IntersectRects(Rect(0, 0, 10, 10), Rect(5, -5, 8, 3), d));
    EXPECT_EQ(d, Rect(5, 0, 8, 3));
}

TEST(Geometry, RectCentreTruncatesTowardZeroFromTheTopLeft)
{
    // Half the size, cut toward zero, is added to the top left. For -5 to 0 that is -5 + 2 = -3,
    // where halving the sum would give -2. An inverted rectangle works too: 10 - 5 = 5. In the
    // last case the width needs more than 32 bits, and half of it added to the minimum gives -1.
    const struct {
        TRect R;
        TPoint Centre;
    } cases[] = {
        {Rect(0, 0, 5, 5), Point(2, 2)},
        {Rect(-5, -5, 0, 0), Point(-3, -3)},
        {Rect(10, 20, 10, 20), Point(10, 20)},
        {Rect(10, 10, 0, 0), Point(5, 5)},
        {Rect(std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::max(), 0), Point(-1, 0)},
    };
    for (const auto& c : cases) {
        TPoint p;
        RectCentre(c.R, p);
        EXPECT_EQ(p, c.Centre);
    }
}

TEST(Geometry, ShrinkRectMovesEverySideAndRefusesToOverflow)
{
    TRect r = Rect(0, 0, 10, 10);
    ShrinkRect(r, 2);
    EXPECT_EQ(r, Rect(2, 2, 8, 8));
    // A negative amount grows the rectangle: each side of (2, 2, 8, 8) moves out by 3.
    ShrinkRect(r, -3);
    EXPECT_EQ(r, Rect(-1, -1, 11, 11));
    // The amounts go left, top, right, bottom, each measured inward: -1 + 1, -1 + 2, 11 - 3, 11 -
    // 4.
    ShrinkRectBy(r, 1, 2, 3, 4);
    EXPECT_EQ(r, Rect(0, 1, 8, 7));

    TRect edge = Rect(0, 0, std::numeric_limits<int32_t>::max(), 10);
    EXPECT_THROW(ShrinkRect(edge, -1), EOverflow);
    // The refusal comes before any side is moved, so the caller keeps the old rectangle whole.
    EXPECT_EQ(edge, Rect(0, 0, std::numeric_limits<int32_t>::max(), 10));
}

TEST(Geometry, RotatePointTurnsClockwiseOnTheScreen)
{
    // P turns about C and lands on Q. At 45 degrees the exact result is (17.07, 2.93), and the
    // expected (17, 3) shows that coordinates are rounded, not cut off.
    const struct {
        TPoint P, C;
        bool Clockwise;
        float Angle;
        TPoint Q;
    } cases[] = {
        {Point(10, 0), Point(10, 10), true, 90, Point(20, 10)},
        {Point(10, 0), Point(10, 10), false, 90, Point(0, 10)},
        {Point(10, 0), Point(10, 10), true, 0, Point(10, 0)},
        {Point(10, 0), Point(10, 10), true, 180, Point(10, 20)},
        {Point(10, 0), Point(10, 10), true, 270, Point(0, 10)},
        {Point(10, 0), Point(10, 10), true, 360, Point(10, 0)},
        {Point(10, 0), Point(10, 10), true, 45, Point(17, 3)},   // 7.07 from the centre each way
        {Point(20, 10), Point(10, 10), true, 90, Point(10, 20)}, // right turns to below
        {Point(-5, -5), Point(-5, -5), true, 123, Point(-5, -5)},
    };
    for (const auto& c : cases) {
        TPoint q;
        RotatePoint(c.P, c.C, c.Clockwise, c.Angle, q);
        EXPECT_EQ(q, c.Q) << c.Angle << (c.Clockwise ? " cw" : " ccw");
    }
}

// Turns are remembered between calls: whatever was asked before, an angle gives its own answer.
TEST(Geometry, RotatePointAnswersEachAngleTheSameWhateverCameBefore)
{
    const TPoint p = Point(1000, -3000), c = Point(7, 11);
    std::vector<TPoint> first;
    // 1440 quarter degrees cover one full turn, and each step is exact as a float.
    for (int i = 0; i < 1440; ++i)
        first.push_back(RotatePoint(p, c, true, i * 0.25f));
    // Going backwards, with an angle in between each time, means a remembered turn is rarely the
    // one wanted next. An answer left over from the previous angle would show up here.
    for (int i = 1439; i >= 0; --i) {
        EXPECT_EQ(RotatePoint(p, c, true, i * 0.25f), first[i]) << i * 0.25f;
        EXPECT_EQ(RotatePoint(p, c, true, i * 0.25f + 0.125f), RotatePoint(p, c, true, i * 0.25f + 0.125f));
    }
    // Angles whose bits differ only far down are different angles.
    const float a = 100.0f, b = std::nextafter(a, 200.0f);
    // One float step at 100 degrees is about 0.0000076 degrees. At a distance of 100 million that
    // moves the point some 13 pixels, while a short radius would round both angles to the same
    // point.
    EXPECT_NE(RotatePoint(Point(100000000, 0), Point(0, 0), true, a),
              RotatePoint(Point(100000000, 0), Point(0, 0), true, b));
}

TEST(Geometry, RotatePointReportsNonNumbersInsteadOfUndefinedResults)
{
    EXPECT_THROW(RotatePoint(Point(10, 0), Point(10, 10), true, std::numeric_limits<float>::quiet_NaN()),
                 EInvalidOp);
    // Half a turn would need x = 2147483648, one more than the coordinate type holds.
    EXPECT_THROW(RotatePoint(Point(std::numeric_limits<int32_t>::min(), 0), Point(0, 0), true, 180), EOverflow);
}

TEST(Geometry, BearingOfMeasuresClockwiseFromTwelveOClock)
{
    const TPoint c = Point(50, 50);
    // The centre itself has no direction and is given 90 by convention.
    const struct {
        TPoint P;
        float Bearing;
    } cases[] = {
        {Point(50, 0), 0},    {Point(100, 50), 90}, {Point(50, 100), 180}, {Point(0, 50), 270},
        {Point(50, 50), 90},  {Point(100, 0), 45},  {Point(100, 100), 135}, {Point(0, 100), 225},
        {Point(0, 0), 315},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(BearingOf(k.P, c), k.Bearing, 0.001) << k.P.X << "," << k.P.Y;
    // One pixel left of straight up gives about 358.85: bearings wrap below 360 and do not turn
    // negative.
    const float justLeftOfUp = BearingOf(Point(49, 0), c);
    EXPECT_GT(justLeftOfUp, 358.0f);
    EXPECT_LT(justLeftOfUp, 360.0f);
}


// A white bitmap with pen and brush set for drawing in one colour.
class GeometryDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        bitmap_.SetSize(100, 100);
        // White is needed for the background fill first; pen and brush turn red only afterwards.
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(Rect(0, 0, 100, 100));
        Canvas()->Pen()->SetColor(clRed);
        Canvas()->Brush()->SetColor(clRed);
    }
    TCanvas* Canvas() { return bitmap_.Canvas(); }
    TColor At(int x, int y) { return Canvas()->Pixels(x, y); }

private:
    TBitmap bitmap_;
};

TEST_F(GeometryDrawing, RotatedPolygonKeepsHeaderAndCentreAndTurnsOnlyTheCorners)
{
    TShapeRecord shape;
    shape[0] = Point(0x0504, 0);          // count 4 in the lowest byte, other header bytes kept
    shape[1] = Point(50, 50);
    shape[2] = Point(45, 10);
    shape[3] = Point(55, 10);
    shape[4] = Point(50, 50);
    TShapeRecord work;
    // Marks every entry beforehand, so the loop below can tell which ones the call left alone.
    for (TPoint& p : work)
        p = Point(-7, -7);
    DrawRotatedPolygon(Canvas(), shape, 90, work, true);

    EXPECT_EQ(work[0], shape[0]);
    EXPECT_EQ(work[1], shape[1]);
    // The corner (45, 10) lies at (-5, -40) from the centre. A quarter turn clockwise makes that
    // (40, -5), so it lands on (90, 45).
    EXPECT_EQ(work[2], Point(90, 45));
    EXPECT_EQ(work[3], Point(90, 55));
    EXPECT_EQ(work[4], Point(50, 50));
    for (int i = 5; i < 9; ++i)
        EXPECT_EQ(work[i], Point(-7, -7)) << i;
    // The needle now points right: filled there, nothing left where it pointed before.
    EXPECT_EQ(At(85, 50), clRed);
    EXPECT_EQ(At(50, 15), clWhite);
}

TEST_F(GeometryDrawing, RotatedPolygonRefusesAPointCountBeyondTheRecord)
{
    TShapeRecord shape{};
    shape[0] = Point(9, 0);
    TShapeRecord work{};
    EXPECT_THROW(DrawRotatedPolygon(Canvas(), shape, 0, work, true), Exception);
    // The count is checked before anything is copied, so not even the header reaches the work
    // record.
    EXPECT_EQ(work[0], Point(0, 0));
}

TEST_F(GeometryDrawing, PieSegmentFillsTheBearingsFromStartToStartPlusSweep)
{
    DrawPieSegment(Canvas(), Rect(0, 0, 100, 100), 45, 90); // from upper right to lower right
    EXPECT_EQ(At(90, 50), clRed);  // bearing 90
    // Offset (25, -10) has a bearing of about 68, inside the range from 45 to 135.
    EXPECT_EQ(At(75, 40), clRed);
    EXPECT_EQ(At(50, 10), clWhite); // bearing 0
    EXPECT_EQ(At(10, 50), clWhite); // bearing 270
    EXPECT_EQ(At(50, 90), clWhite); // bearing 180
}

TEST_F(GeometryDrawing, PieSegmentOfAFullTurnFillsTheWholeEllipse)
{
    // Start and end coincide after a full turn, and that must not be taken for an empty segment.
    DrawPieSegment(Canvas(), Rect(0, 0, 100, 100), 30, 360);
    for (const TPoint p : {Point(50, 5), Point(95, 50), Point(50, 95), Point(5, 50)})
        EXPECT_EQ(At(p.X, p.Y), clRed) << p.X << "," << p.Y;
    EXPECT_EQ(At(2, 2), clWhite);
}

TEST_F(GeometryDrawing, RecessIsLitAtTheLowerRightAndShadedAtTheUpperLeft)
{
    DrawRecess(Canvas(), Point(50, 50), 20, clBlue);
    EXPECT_EQ(At(50, 50), clBlue);
    // 14 is 20 times the cosine of 45 degrees, cut to whole pixels. System colours go through
    // ColorToRGB because the bitmap returns plain RGB values.
    EXPECT_EQ(At(50 - 14, 50 - 14), ColorToRGB(clBtnShadow));    // on the rim, upper left
    EXPECT_EQ(At(50 + 14, 50 + 14), ColorToRGB(clBtnHighlight)); // on the rim, lower right
    EXPECT_EQ(At(50, 50 - 20), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(50, 50 + 20), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(50, 50 - 22), clWhite);
}

} // namespace
} // namespace qu
