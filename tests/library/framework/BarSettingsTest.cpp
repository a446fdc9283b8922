/*
 * Checks TBarSettings, which holds the look of a bar and draws it. One group of tests covers the
 * settings: defaults, refused values, and how often and with which sender OnChange fires. The
 * other sets BarRect, calls DrawBar with a value from 0 to 1000 and compares pixels with positions
 * worked out by hand. Most of these go through the fixture's Draw, which lets the bar fill the
 * whole canvas, so pixel positions are also positions within the bar.
 */
#include "library/framework/_GClass.h"

#include "library/drawing/_GClassDrawing.h"
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>

namespace qu {
namespace {

class BarSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts notifications and keeps the last sender, which tells a change of the bar itself
        // from one passed on from its font or bevel.
        bar.OnChange = [this](TObject* sender) {
            ++changes;
            lastSender = sender;
        };
    }

    // Draws the bar into a canvas of W x H (the bar fills it) at PPT and returns the picture.
    const QImage& Draw(int W, int H, int PPT)
    {
        target.SetSize(W, H);
        target.Canvas()->Brush()->SetColor(clWhite);
        target.Canvas()->FillRect(TRect(0, 0, W, H));
        bar.BarRect = TRect(0, 0, W, H);
        bar.DrawBar(target.Canvas(), PPT);
        return target.Image();
    }
    static QRgb Rgb(TColor c) { return ToQRgb(c); }
    // The filled columns of row Y (horizontal bars).
    static std::vector<int> FilledColumns(const QImage& image, int Y, TColor Fill)
    {
        std::vector<int> xs;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, Y) == Rgb(Fill))
                xs.push_back(x);
        return xs;
    }

    TBarSettings bar;
    TBitmap target;
    int changes = 0;
    TObject* lastSender = nullptr;
};

TEST_F(BarSettings, StartsWithTheDocumentedLook)
{
    EXPECT_EQ(bar.Style(), bsBar);
    EXPECT_TRUE(bar.Options().Empty());
    EXPECT_EQ(bar.Color(), clLime);
    EXPECT_EQ(bar.BkColor(), clBlack);
    EXPECT_EQ(bar.Font()->Color(), clBtnHighlight);
    EXPECT_EQ(bar.minWidth(), 5);
    EXPECT_EQ(bar.minHeight(), 5);
    EXPECT_EQ(bar.Bevel()->Style(), bsLowered);
    EXPECT_EQ(bar.Bevel()->Spacing(), 0);
    EXPECT_EQ(bar.Bevel()->Width(), 1);
    EXPECT_EQ(bar.Bevel()->BevelLine(), blNone);
    EXPECT_EQ(bar.Bevel()->Color(), clBtnFace);
    EXPECT_EQ(bar.Bevel()->Thickness(), 1);
}

TEST_F(BarSettings, SettersNotifyOnlyOnChangeAndRefuseBadValues)
{
    // Setting the current colour is no change, and a minimum size of -3 or 0 or an unknown style
    // is refused. None of the four calls may notify.
    bar.SetColor(clLime);
    bar.SetminHeight(-3);
    bar.SetminWidth(0);
    bar.SetStyle(static_cast<TBarStyle>(7));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bar.minHeight(), 5);
    EXPECT_EQ(bar.minWidth(), 5);
    EXPECT_EQ(bar.Style(), bsBar);

    bar.SetminHeight(40);
    bar.SetStyle(bsPoint);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(lastSender, &bar);
}

TEST_F(BarSettings, FontAndBevelChangesReachTheOwnerWithThemAsSender)
{
    bar.Font()->SetSize(20);
    EXPECT_EQ(lastSender, bar.Font());
    bar.Bevel()->SetWidth(3);
    EXPECT_EQ(lastSender, bar.Bevel());
}

TEST_F(BarSettings, AssignCopiesTheLookAndNotifiesOnce)
{
    // Has no OnChange handler, so the setter calls below leave the counter alone and the single
    // change counted comes from Assign.
    TBarSettings source;
    source.SetStyle(bsLED_Bar);
    source.SetColor(clRed);
    source.SetBkColor(clNavy);
    source.SetOptions({TBarSettings::opValue, TBarSettings::opBidir});
    source.SetminWidth(9);
    source.SetminHeight(100);
    source.Bevel()->SetSpacing(1);
    source.Font()->SetSize(14);
    bar.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar.Style(), bsLED_Bar);
    EXPECT_EQ(bar.Color(), clRed);
    EXPECT_EQ(bar.BkColor(), clNavy);
    EXPECT_EQ(bar.Options(), source.Options());
    EXPECT_EQ(bar.minWidth(), 9);
    EXPECT_EQ(bar.minHeight(), 100);
    EXPECT_EQ(bar.Bevel()->Spacing(), 1);
    EXPECT_EQ(bar.Font()->Size(), 14);
}

TEST_F(BarSettings, HorizontalBarFillsFromTheLeft)
{
    const QImage& image = Draw(100, 10, 250);
    const std::vector<int> filled = FilledColumns(image, 5, clLime);
    // 250 of 1000 over 100 columns makes 25, that is columns 0 to 24, with the background starting
    // at 25.
    ASSERT_EQ(filled.size(), 25u);
    EXPECT_EQ(filled.front(), 0);
    EXPECT_EQ(filled.back(), 24);
    EXPECT_EQ(image.pixel(25, 0), Rgb(clBlack));
    EXPECT_EQ(image.pixel(99, 9), Rgb(clBlack));
}

TEST_F(BarSettings, ASquareBarIsDrawnVertically)
{
    const QImage& image = Draw(20, 20, 500);
    // A bar has to be wider than high to run horizontally. Half of 20 rows is 10, filled from the
    // bottom: rows 10 to 19.
    EXPECT_EQ(image.pixel(10, 19), Rgb(clLime));
    EXPECT_EQ(image.pixel(10, 10), Rgb(clLime));
    EXPECT_EQ(image.pixel(10, 9), Rgb(clBlack));
    EXPECT_EQ(image.pixel(19, 15), Rgb(clLime)) << "across the whole width";
}

// A bidirectional bar over -100..100 (zero point 500) at -50 (PPT 250).
TEST_F(BarSettings, BidirectionalBarRunsFromTheZeroPoint)
{
    bar.SetOptions({TBarSettings::opBidir});
    bar.ZeroPPT = 500;
    {
        const std::vector<int> filled = FilledColumns(Draw(100, 10, 250), 5, clLime);
        ASSERT_FALSE(filled.empty());
        // The zero point 500 falls on column 50 and the value 250 on column 25, so the fill covers
        // 25 to 49. The vertical bar below measures from the bottom, which turns the same span
        // into rows 50 to 74.
        EXPECT_EQ(filled.front(), 25);
        EXPECT_EQ(filled.back(), 49) << "the second quarter from the left";
    }
    const QImage& image = Draw(10, 100, 250);
    EXPECT_EQ(image.pixel(5, 49), Rgb(clBlack));
    EXPECT_EQ(image.pixel(5, 50), Rgb(clLime)) << "the third quarter from the top";
    EXPECT_EQ(image.pixel(5, 74), Rgb(clLime));
    EXPECT_EQ(image.pixel(5, 75), Rgb(clBlack));
}

TEST_F(BarSettings, PointMarksThreePixelsAtTheValue)
{
    bar.SetStyle(bsPoint);
    std::vector<int> filled = FilledColumns(Draw(100, 10, 1000), 5, clLime);
    // At either end of the range the mark is pushed inward, so that all three pixels stay inside
    // the bar.
    EXPECT_EQ(filled, (std::vector<int>{97, 98, 99}));
    filled = FilledColumns(Draw(100, 10, 0), 5, clLime);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
    const QImage& image = Draw(10, 100, 0);
    EXPECT_EQ(image.pixel(5, 99), Rgb(clLime));
    EXPECT_EQ(image.pixel(5, 97), Rgb(clLime));
    EXPECT_EQ(image.pixel(5, 96), Rgb(clBlack));
}

TEST_F(BarSettings, LedBarShowsSegmentsWithGaps)
{
    bar.SetStyle(bsLED_Bar);
    struct Case {
        int ppt;
        int segments;
    };
    // k is single precision: 500 * k lies just above 12.5 and rounds to 13.
    for (const Case c : {Case{1000, 25}, Case{39, 1}, Case{0, 0}, Case{500, 13}}) {
        const QImage& image = Draw(100, 10, c.ppt);
        const std::vector<int> filled = FilledColumns(image, 5, clLime);
        EXPECT_EQ(filled.size(), static_cast<size_t>(3 * c.segments)) << c.ppt;
        for (size_t i = 0; i < filled.size(); ++i)
            EXPECT_EQ(filled[i], static_cast<int>(4 * (i / 3) + i % 3)) << c.ppt;
    }
    // Vertically the segments stand on the bottom, 3 rows each.
    const QImage& image = Draw(10, 100, 1000);
    // Counted from the bottom the gap comes first, at row 99, and the segment takes rows 96 to 98.
    // In the horizontal bar the gap follows its segment.
    EXPECT_EQ(image.pixel(5, 99), Rgb(clBlack));
    EXPECT_EQ(image.pixel(5, 98), Rgb(clLime));
    EXPECT_EQ(image.pixel(5, 96), Rgb(clLime));
    EXPECT_EQ(image.pixel(5, 95), Rgb(clBlack));
    EXPECT_EQ(image.pixel(5, 94), Rgb(clLime));
}

TEST_F(BarSettings, SectorColourFillsWhenAsked)
{
    bar.FillColor = clRed;
    // FillColor has no effect on its own; the option has to be set before it replaces Color.
    EXPECT_EQ(Draw(100, 10, 500).pixel(10, 5), Rgb(clLime));
    bar.SetOptions({TBarSettings::opUseSectorCol});
    EXPECT_EQ(Draw(100, 10, 500).pixel(10, 5), Rgb(clRed));
}

// The text is combined by XOR: it shows in the inverse of what lies under it, whatever the font's
// own colour, and leaves the pixels around it alone.
TEST_F(BarSettings, ValueTextIsCombinedByXor)
{
    bar.SetOptions({TBarSettings::opValue, TBarSettings::opUnit});
    bar.Font()->SetColor(clRed);
    bar.BarText = QStringLiteral("88.8");
    bar.UnitText = QStringLiteral("%");
    const QImage& image = Draw(160, 20, 500);
    const QRgb lime = Rgb(clLime), black = Rgb(clBlack);
    // XOR of two opaque colours cancels their alpha, so it is set again to match the pixels of the
    // picture.
    const QRgb onBar = (ToQRgb(clBtnHighlight) ^ lime) | 0xFF000000u;
    const QRgb onBack = (ToQRgb(clBtnHighlight) ^ black) | 0xFF000000u;
    int textOnBar = 0, textOnBack = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // 500 of 1000 over 160 columns puts the edge of the fill at column 80. Each text
            // colour counts only on its own side, so text combined with the wrong ground ends up
            // in other.
            if (p == onBar && x < 80)
                ++textOnBar;
            else if (p == onBack && x >= 80)
                ++textOnBack;
            else if (p != lime && p != black)
                ++other;
        }
    EXPECT_GT(textOnBar, 0);
    EXPECT_GT(textOnBack, 0);
    EXPECT_EQ(other, 0) << "no blended pixels";
    EXPECT_EQ(image.pixel(0, 0), lime);
    EXPECT_EQ(image.pixel(159, 19), black);
}

TEST_F(BarSettings, EmptyRectangleDrawsNothing)
{
    target.SetSize(20, 20);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect(0, 0, 20, 20));
    // No width, no height, and inverted. Putting the third one in order would cover pixel 10, 10,
    // which is the one checked.
    for (const TRect r : {TRect(5, 5, 5, 15), TRect(5, 5, 15, 5), TRect(15, 15, 5, 5)}) {
        bar.BarRect = r;
        bar.DrawBar(target.Canvas(), 500);
    }
    EXPECT_EQ(target.Image().pixel(10, 10), Rgb(clWhite));
}

// A bar far larger than the canvas builds only what the canvas shows, and its arithmetic holds at
// the ends of the integer range.
TEST_F(BarSettings, HugeBarsDrawOnlyTheVisiblePart)
{
    target.SetSize(40, 30);
    for (const TBarStyle style : {bsBar, bsLED_Bar, bsPoint}) {
        bar.SetStyle(style);
        // opBidir brings ZeroPPT into the arithmetic, where INT_MAX times a bar length no longer
        // fits 32 bits.
        bar.SetOptions({TBarSettings::opValue, TBarSettings::opUnit, TBarSettings::opBidir});
        bar.ZeroPPT = INT_MAX;
        // The width is 4294967295, more than an int can hold, and exceeds the height of
        // 4000000000, so this bar runs horizontally. The second rectangle is only 40 wide and far
        // higher, which takes the vertical path.
        bar.BarRect = TRect(INT_MIN, -2000000000, INT_MAX, 2000000000);
        bar.DrawBar(target.Canvas(), 1000);
        bar.BarRect = TRect(-10, -INT_MAX, 30, 10);
        bar.DrawBar(target.Canvas(), 0);
    }
    // The width of the last rectangle, 30 - (-10), not cut to the canvas.
    EXPECT_EQ(bar.BarWidth(), 40);
}

} // namespace
} // namespace qu
