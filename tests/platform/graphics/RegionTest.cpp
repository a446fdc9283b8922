/*
 * Compares regions with what a canvas really paints: a shape is drawn in black on white, its black
 * pixels are gathered into a QRegion, and that must equal the region built from the same geometry.
 * Fill rules, combinations, rings and shapes with coordinates in the billions are probed by single
 * points and bounding boxes instead.
 */
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"
#include <gtest/gtest.h>

using namespace qu;

namespace {

// The pixels a shape drawn with one colour for pen and brush covers, as a region.
template <typename Draw>
QRegion DrawnPixels(Draw draw)
{
    // Shapes must fit inside these 60 x 60 pixels; anything beyond is cut off and the comparison
    // fails.
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(clBlack);
    draw(canvas);
    QRegion region;
    // QRegion keeps its rectangles in a normal form, so one pieced together from single pixels
    // equals one built otherwise from the same pixels.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 0))
                region += QRect(x, y, 1, 1);
    return region;
}

TEST(Region, ShapesEndOnePixelBeforeTheirBoxLikeTheClassicRegions)
{
    for (const TRect box : {Rect(0, 0, 10, 10), Rect(3, 5, 30, 20), Rect(1, 1, 2, 2), Rect(7, 2, 50, 51)}) {
        const TRect drawn(box.Left, box.Top, box.Right - 1, box.Bottom - 1);
        EXPECT_EQ(CreateEllipticRgn(box.Left, box.Top, box.Right, box.Bottom).Handle(),
                  DrawnPixels([&](TCanvas& c) { c.Ellipse(drawn); }));
        EXPECT_EQ(CreateRoundRectRgn(box.Left, box.Top, box.Right, box.Bottom, 9, 7).Handle(),
                  DrawnPixels([&](TCanvas& c) { c.RoundRect(drawn, 9, 7); }));
    }
    // A rectangle region, unlike the rounded shapes, fills its box to the last pixel.
    EXPECT_EQ(CreateRectRgn(2, 3, 8, 9).BoundingBox(), Rect(2, 3, 8, 9));
}

TEST(Region, PolygonRegionHasThePixelsOfThePolygonFill)
{
    const TPoint crater[] = {{0, 0}, {50, 0}, {30, 40}, {30, 50}, {20, 50}, {20, 40}};
    const QRegion fill = DrawnPixels([&](TCanvas& c) {
        // A visible pen would also paint the outline, adding edge pixels that the region leaves
        // out.
        c.Pen()->SetStyle(psClear);
        c.Polygon(crater, 6);
    });
    EXPECT_EQ(CreatePolygonRgn(crater, 6, pfAlternate).Handle(), fill);
    EXPECT_TRUE(CreatePolygonRgn(crater, 6, pfWinding).Contains(25, 45));
    EXPECT_FALSE(CreatePolygonRgn(crater, 6, pfWinding).Contains(30, 45)) << "right edge excluded";
}

TEST(Region, WindingAndAlternateDifferWhereTheOutlineCrossesItself)
{
    const TPoint star[] = {{20, 2}, {31, 36}, {2, 15}, {38, 15}, {9, 36}};
    // The outline runs twice round the middle of the star: an even count is outside for
    // pfAlternate, a nonzero one is inside for pfWinding.
    EXPECT_FALSE(CreatePolygonRgn(star, 5, pfAlternate).Contains(20, 20));
    EXPECT_TRUE(CreatePolygonRgn(star, 5, pfWinding).Contains(20, 20));
}

TEST(Region, CombinationsAndRings)
{
    const TRegion a = CreateRectRgn(0, 0, 10, 10);
    const TRegion b = CreateRectRgn(5, 5, 15, 15);
    EXPECT_EQ(CombineRgn(a, b, rcAnd).BoundingBox(), Rect(5, 5, 10, 10));
    EXPECT_EQ(CombineRgn(a, b, rcOr).BoundingBox(), Rect(0, 0, 15, 15));
    // (7, 7) lies in both squares, so rcDiff and rcXor drop it; (12, 12) lies only in b, so rcXor
    // keeps it.
    EXPECT_FALSE(CombineRgn(a, b, rcDiff).Contains(7, 7));
    EXPECT_FALSE(CombineRgn(a, b, rcXor).Contains(7, 7));
    EXPECT_TRUE(CombineRgn(a, b, rcXor).Contains(12, 12));
    EXPECT_EQ(CombineRgn(a, b, rcCopy), a);

    const TRegion ring = CreateRingRgn(Rect(0, 0, 41, 41), 6);
    EXPECT_TRUE(ring.Contains(20, 2));
    EXPECT_FALSE(ring.Contains(20, 20));
    EXPECT_EQ(ring.BoundingBox(), Rect(0, 0, 40, 40));
    // Taking 6 from both sides of a 10-pixel box leaves less than nothing for the hole.
    EXPECT_EQ(CreateRingRgn(Rect(0, 0, 10, 10), 6), CreateEllipticRgn(0, 0, 10, 10)) << "no inner ellipse left";

    TRegion moved = CreateEllipticRgn(0, 0, 11, 11);
    moved.Offset(5, 7);
    EXPECT_EQ(moved, CreateEllipticRgn(5, 7, 16, 18));
}

TEST(Region, HugeShapesAreBuiltOnlyWithinTheirWindow)
{
    // A 100 x 400,000,000 ellipse: the region holds only the rows a picture can have.
    const TRegion tall = CreateEllipticRgn(0, -200000000, 100, 200000000);
    EXPECT_TRUE(tall.Contains(50, 0));
    EXPECT_TRUE(tall.Contains(50, 2 * MaxPictureSide - 1));
    EXPECT_FALSE(tall.Contains(50, 2 * MaxPictureSide));
    // With a visible box named, only that.
    const TRegion seen = CreateEllipticRgn(-1000000000, -1000000000, 1000000000, 1000000000, Rect(0, 0, 40, 30));
    EXPECT_EQ(seen.BoundingBox(), Rect(0, 0, 40, 30));
    // The left edge of a huge ring runs down the visible box.
    const TRect edge = CreateRingRgn(Rect(0, -1000000000, 2000000000, 1000000000), 5, Rect(0, 0, 40, 30)).BoundingBox();
    EXPECT_EQ(edge.Left, 0);
    EXPECT_EQ(edge.Top, 0);
    EXPECT_EQ(edge.Bottom, 30);
    // Over 30 rows an outline this large bends by far less than a pixel, so the band stays about 5
    // wide; one more column is allowed for rounding.
    EXPECT_LE(edge.Right, 6);
    const TRegion rounded = CreateRoundRectRgn(0, 0, 100, 400000000, 90, 300000000);
    EXPECT_TRUE(rounded.Contains(50, 1000));
    // The edges span 4,000,000,000 rows, more than a 32-bit int holds, so their slopes need wider
    // arithmetic.
    const TPoint spike[] = {{0, -2000000000}, {40, 2000000000}, {-40, 2000000000}};
    EXPECT_TRUE(CreatePolygonRgn(spike, 3, pfAlternate).Contains(0, 1000));
}

} // namespace
