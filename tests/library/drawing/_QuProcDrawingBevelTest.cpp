/*
 * Checks the colour interpolation of ColorStep and the placing and outlining of text by
 * DrawAnchoredText and Draw3DText. The colour cases are plain value comparisons. The text cases
 * draw on a white bitmap and then scan it for one exact colour, so they judge the bounds of the
 * ink and not the glyph shapes. The bitmap has to be wiped between drawings, since leftover ink
 * would widen the next bounds.
 */
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Bitmap.h"
#include <gtest/gtest.h>

using namespace qu;

namespace {

TEST(ColorStep, RampsChannelByChannelWithTiesToEven)
{
    struct Case {
        TColor from, to;
        int steps, index;
        TColor expected;
    };
    const Case cases[] = {
        {clBlack, RGB(100, 0, 0), 3, 1, RGB(33, 0, 0)},
        {clBlack, RGB(100, 0, 0), 3, 3, RGB(100, 0, 0)},
        {clBlack, RGB(100, 0, 0), 0, 1, RGB(100, 0, 0)}, // Steps 0 counts as 1
        {clBlack, RGB(100, 0, 0), 3, 0, clBlack},
        {RGB(10, 20, 30), RGB(20, 10, 30), 4, 1, RGB(12, 18, 30)}, // 2.5 -> 2, -2.5 -> -2
        {RGB(0, 0, 0), RGB(3, 5, 0), 2, 1, RGB(2, 2, 0)},          // 1.5 -> 2, 2.5 -> 2
        {clWhite, clBtnShadow, 2, 1, RGB(191, 191, 191)},           // -63.5 -> -64; system colours resolved
        {RGB(250, 0, 0), RGB(255, 0, 0), 1, 2, RGB(4, 0, 0)},       // past the end wraps mod 256
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorStep(c.from, c.to, c.steps, c.index), c.expected)
            << std::hex << uint32_t(c.from) << " " << uint32_t(c.to) << std::dec << " " << c.steps << " " << c.index;
}

TEST(ColorStep, EqualColoursKeepTheSystemReference)
{
    // The two values differ but resolve to the same colour, and the result is the first argument
    // as passed, not its resolved RGB value.
    EXPECT_EQ(ColorStep(clBtnFace, ColorToRGB(clBtnFace), 5, 3), clBtnFace);
    EXPECT_EQ(ColorStep(clBtnShadow, clBtnShadow, 2, 1), clBtnShadow);
}

// Text is measured and drawn in the canvas font; the anchor tests compare the drawn ink with the
// box the anchor computes from the measured size, so they hold for any font.
class AnchoredText : public ::testing::Test {
protected:
    void SetUp() override
    {
        bitmap.SetSize(200, 100);
        c()->Brush()->SetColor(clWhite);
        c()->FillRect(Rect(0, 0, 200, 100));
        c()->Font()->SetName("Arial");
        c()->Font()->SetSize(10);
    }
    TCanvas* c() const { return bitmap.Canvas(); }
    TRect InkBounds(TColor colour) const
    {
        // Stays empty when no pixel matches, which the check without outline reads through
        // IsEmpty.
        TRect r;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (c()->Pixels(x, y) == colour)
                    r = Union(r, TRect(x, y, x + 1, y + 1));
        return r;
    }
    TBitmap bitmap;
};

TEST_F(AnchoredText, TheAnchorPointSelectsTheBoxCorner)
{
    const QString text = "Hg9";
    const int w = c()->TextWidth(text), h = c()->TextHeight(text);
    for (int anchor = 0; anchor <= 8; ++anchor) {
        // A solid brush fills exactly the text box.
        c()->Brush()->SetColor(clWhite);
        c()->FillRect(Rect(0, 0, 200, 100));
        c()->Brush()->SetColor(clYellow);
        DrawAnchoredText(c(), 100, 50, text, anchor);
        // Anchor 5 gives column 2 and row 1: the box ends at x 100 and is centred on y 50.
        const int h0 = anchor % 3, v0 = anchor / 3;
        const int x0 = h0 == 0 ? 100 : h0 == 1 ? 100 - w / 2 : 100 - w;
        const int y0 = v0 == 0 ? 50 : v0 == 1 ? 50 - h / 2 : 50 - h;
        EXPECT_EQ(InkBounds(clYellow), Bounds(x0, y0, w, h)) << "anchor " << anchor;
    }
}

TEST_F(AnchoredText, ThreeDTextPutsTheOutlineColoursDiagonallyAround)
{
    c()->Brush()->SetStyle(bsClear);
    // InkBounds counts exact colours only, so blended edge pixels would be missed and the
    // one-pixel offsets could fail.
    c()->SetTextAntialias(false);
    Draw3DText(c(), 20, 20, clBlack, clBlue, clRed, "IIII", 0, true);
    EXPECT_EQ(c()->Font()->Color(), clBlack);
    const TRect text = InkBounds(clBlack), upper = InkBounds(clBlue), lower = InkBounds(clRed);
    ASSERT_FALSE(text.IsEmpty());
    // Only the outer edges are compared, because the black text may cover blue and red ink further
    // in.
    EXPECT_EQ(upper.Left, text.Left - 1);
    EXPECT_EQ(upper.Top, text.Top - 1);
    EXPECT_EQ(lower.Right, text.Right + 1);
    EXPECT_EQ(lower.Bottom, text.Bottom + 1);

    // The wipe needs a solid brush; blue and red from the first drawing would otherwise still be
    // found.
    c()->Brush()->SetStyle(bsSolid);
    c()->FillRect(Rect(0, 0, 200, 100));
    c()->Brush()->SetStyle(bsClear);
    Draw3DText(c(), 20, 20, clBlack, clBlue, clRed, "IIII", 0, false);
    EXPECT_TRUE(InkBounds(clBlue).IsEmpty());
    EXPECT_TRUE(InkBounds(clRed).IsEmpty());
}

} // namespace
