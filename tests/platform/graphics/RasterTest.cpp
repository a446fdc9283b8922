#include "platform/graphics/Raster.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

using namespace qu;
using namespace qu::raster;

namespace {

// Every row's coverage of the picture columns 0..width-1 (0 where the polygon is not).
std::vector<std::vector<int>> Cover(const PolygonF& polygon, int width, int height)
{
    std::vector<std::vector<int>> rows(size_t(height), std::vector<int>(size_t(width), 0));
    Coverage c;
    c.Start(polygon);
    std::vector<unsigned char> alpha(static_cast<size_t>(width));
    for (int y = std::max(c.Top(), 0); y < std::min(c.Bottom(), height); ++y) {
        int first = 0, last = 0, full = 0, fullEnd = 0;
        c.Row(y, 0, width, alpha.data(), first, last, full, fullEnd);
        for (int x = first; x < last; ++x)
            rows[size_t(y)][size_t(x)] = alpha[size_t(x)];
        for (int x = full; x < fullEnd; ++x)
            EXPECT_EQ(alpha[size_t(x)], 255) << "a run reported wholly covered at " << x << "," << y;
    }
    return rows;
}

TEST(SmoothCoverage, EachPixelGetsTheAreaThePolygonHasOfIt)
{
    // A rectangle from (1.25, 1.5) to (4.75, 3): quarter, half and three-quarter pixels.
    const auto rows = Cover({{1.25, 1.5}, {4.75, 1.5}, {4.75, 3}, {1.25, 3}}, 6, 4);
    const std::vector<std::vector<int>> expected = {{0, 0, 0, 0, 0, 0},
                                                    {0, 96, 128, 128, 96, 0},
                                                    {0, 191, 255, 255, 191, 0},
                                                    {0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(rows, expected);
}

TEST(SmoothCoverage, SlantedEdgesSplitTheirPixelsByArea)
{
    // The triangle below the diagonal of a 4 x 4 square: diagonal pixels half covered, the rest
    // whole or empty; either turning direction gives the same.
    for (const PolygonF& triangle : {PolygonF{{0, 0}, {4, 4}, {0, 4}}, PolygonF{{0, 4}, {4, 4}, {0, 0}}}) {
        const auto rows = Cover(triangle, 5, 5);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) {
                const int expected = x < y ? 255 : x == y ? 128 : 0;
                EXPECT_EQ(rows[size_t(y)][size_t(x)], expected) << x << "," << y;
            }
    }
}

TEST(SmoothCoverage, TheCoveredAreaAddsUpForAnyAngle)
{
    for (double turn = 0; turn < 3.2; turn += 0.37) {
        // A long thin needle about (50, 50).
        const double c = std::cos(turn), s = std::sin(turn);
        auto at = [&](double along, double across) { return PointF{50 + along * c - across * s, 50 + along * s + across * c}; };
        const PolygonF needle = {at(-10, -4), at(40, 0), at(-10, 4)};
        const double area = 50.0 * 8 / 2;
        double sum = 0;
        for (const auto& row : Cover(needle, 100, 100))
            for (int a : row)
                sum += a / 255.0;
        EXPECT_NEAR(sum, area, 0.5) << turn;
    }
}

TEST(SmoothShapes, ConvexCornersDropRepeatsAndStraightCornersAndRefuseTheRest)
{
    PolygonF corners;
    ASSERT_TRUE(ConvexCorners({{0, 0}, {0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, corners));
    EXPECT_EQ(corners.size(), 4u);
    EXPECT_FALSE(ConvexCorners({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}, corners)) << "a notch";
    EXPECT_FALSE(ConvexCorners({{0, 0}, {10, 0}, {20, 0}}, corners)) << "no area";
    EXPECT_FALSE(ConvexCorners({{0, 0}, {10, 0}}, corners));
    // A five-pointed star drawn in one stroke turns the same way at every corner, twice round.
    PolygonF star;
    for (int i = 0; i < 5; ++i) {
        const double a = 4 * std::acos(-1.0) * i / 5;
        star.push_back({50 + 40 * std::cos(a), 50 + 40 * std::sin(a)});
    }
    EXPECT_FALSE(ConvexCorners(star, corners));
    EXPECT_FALSE(ConvexCorners({{0, 0}, {NAN, 1}, {1, 1}}, corners));
}

// The box of a polygon.
TRect Bounds(const PolygonF& p)
{
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    for (const PointF& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        r = std::max(r, q.x);
        b = std::max(b, q.y);
    }
    return TRect(int(std::lround(l)), int(std::lround(t)), int(std::lround(r)), int(std::lround(b)));
}

TEST(SmoothShapes, APenCentredOnTheOutlineReachesHalfItsWidthEachWay)
{
    const PolygonF square = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    PolygonF outer, inner, scratch;
    OffsetConvex(square, 1, TRect(0, 0, 100, 100), outer, inner, scratch);
    EXPECT_EQ(Bounds(outer), TRect(9, 9, 31, 31)) << "square mitres are within the limit";
    EXPECT_EQ(Bounds(inner), TRect(11, 11, 29, 29));
    // Without a pen both are the shape, cut to the window.
    OffsetConvex(square, 0, TRect(0, 0, 20, 100), outer, inner, scratch);
    EXPECT_EQ(Bounds(outer), TRect(10, 10, 20, 30));
    EXPECT_EQ(Bounds(inner), TRect(10, 10, 20, 30));
}

TEST(SmoothShapes, ASharpTipIsCutAtTwiceThePensWidth)
{
    // A needle pointing up with its tip at (50, 0): the mitre would reach far above it.
    const PolygonF needle = {{48, 100}, {50, 0}, {52, 100}};
    PolygonF outer, inner, scratch;
    OffsetConvex(needle, 1, TRect(-100, -100, 200, 200), outer, inner, scratch);
    double top = 1e9;
    for (const PointF& p : outer)
        top = std::min(top, p.y);
    EXPECT_NEAR(top, -4, 1e-9) << "twice the width (2) from the corner";
    // The inside shrinks to a thinner needle whose tip lies well below the corner.
    double innerTop = 1e9;
    for (const PointF& p : inner)
        innerTop = std::min(innerTop, p.y);
    EXPECT_GT(innerTop, 10);
}

// Arcs and pies keep the pixels of a row that lie in their sweep: the runs a row is cut into
// must hold exactly the pixels the per-pixel test holds, for sweeps narrow and wide, full
// turns, rays on pixel centres, and boxes odd and even.
TEST(SweepRuns, HoldExactlyThePixelsThatLieInTheSweep)
{
    unsigned seed = 12345;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % unsigned(range));
    };
    std::vector<Sweep> sweeps;
    const TRect boxes[] = {TRect(0, 0, 40, 40), TRect(3, 5, 36, 28), TRect(-7, -3, 12, 9), TRect(10, 10, 11, 11)};
    for (const TRect& box : boxes) {
        const TPoint c((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
        sweeps.emplace_back(box, TPoint(c.X + 5, c.Y), TPoint(c.X + 5, c.Y)); // whole turn
        sweeps.emplace_back(box, TPoint(c.X + 5, c.Y), TPoint(c.X - 5, c.Y)); // half turn
        sweeps.emplace_back(box, TPoint(c.X, c.Y - 9), TPoint(c.X + 9, c.Y)); // quarter
        sweeps.emplace_back(box, TPoint(c.X + 9, c.Y), TPoint(c.X, c.Y - 9)); // three quarters
        for (int i = 0; i < 40; ++i)
            sweeps.emplace_back(box, TPoint(next(60) - 10, next(60) - 10), TPoint(next(60) - 10, next(60) - 10));
    }
    for (const Sweep& sweep : sweeps)
        for (int y = -12; y < 50; ++y) {
            Spans runs;
            sweep.RowRuns(y, -12, 50, runs);
            std::vector<bool> held(62, false);
            int previousEnd = -100;
            for (const Span& r : runs) {
                ASSERT_EQ(r.y, y);
                ASSERT_LT(r.x0, r.x1);
                ASSERT_GT(r.x0, previousEnd) << "runs apart and in order";
                previousEnd = r.x1;
                for (int x = r.x0; x < r.x1; ++x)
                    held[size_t(x + 12)] = true;
            }
            for (int x = -12; x < 50; ++x)
                ASSERT_EQ(held[size_t(x + 12)], sweep.Contains(x, y)) << "pixel " << x << "," << y << " sweep from "
                                                                       << sweep.StartAngle() << " through " << sweep.Extent();
        }
}

} // namespace
