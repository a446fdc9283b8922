/*
 * Checks the LED control at three levels: the lamp settings as plain objects, the lamp painter on
 * a bitmap, and the whole control on a shown form. The form tests share a fixture whose LED is
 * captioned and painted before the test body starts; they change a property or send a flash tick
 * and then read pixels of the control's surface. Where no explicit paint stands between a change
 * and the pixel read, the check also proves that the change painted synchronously.
 */
#include "library/controls/QuLED.h"
#include "library/drawing/_QuProcDrawing.h"
#include "library/services/QuFlashT.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include <QApplication>
#include <QMetaProperty>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <string>

using namespace qu;

namespace {

QRgb Opaque(TColor c) { return ToQRgb(c); }

// The surface pixel of a control; 0 where it left the parent to show through.
QRgb PixelOf(const TControl* c, int x, int y)
{
    return c->Surface().pixel(x, y);
}

// Columns (or rows) of the surface outside `skip` that hold any drawn pixel.
struct Ink {
    // The bounds start inverted, so the first pixel found sets all four of them, and a scan that
    // finds nothing is recognised by left > right. Once filled, right and bottom are inclusive,
    // unlike those of a TRect.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool Empty() const { return left > right; }
};
// Visits every surface pixel and counts one as ink when its alpha is not zero and it lies outside
// skip. Passing the lamp's rectangle as skip leaves the extent of the caption.
Ink InkOutside(const TControl* c, const TRect& skip)
{
    Ink ink;
    const QImage& s = c->Surface();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (qAlpha(s.pixel(x, y)) != 0 && !skip.Contains(x, y)) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// A shown form with one LED of the start size; paints happen synchronously through Repaint.
class LEDForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 200, 120);
        form.show();
        // A failed ASSERT leaves SetUp at once, and the test framework then skips the test body,
        // so no test runs with led still null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The form is handed over as parent; the fixture itself keeps just a plain pointer and
        // deletes nothing.
        led = new TQuLED(&form);
        led->SetBounds(10, 10, 73, 33);
        led->SetCaption("Pump");
        Paint();
    }
    void Paint() { led->Repaint(); }
    TPoint LampCentre() const
    {
        // In control coordinates. The start lamp (0, 10, 13, 23) gives 13 / 2 = 6 and 33 / 2 = 16,
        // the middle pixel of its 13 x 13 box.
        const TRect& r = led->LED()->LEDRect;
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    QRgb LampCentrePixel() const { return PixelOf(led, LampCentre().X, LampCentre().Y); }

    TWinControl form;
    TQuLED* led = nullptr;
};

} // namespace

// --- Settings -------------------------------------------------------------------------------------

TEST(LEDSettings, SizesOutsideFourToThirtyAreRefused)
{
    struct Case {
        int value;
        int expected;
    };
    // The limits 4 and 30 are themselves accepted. A refused value leaves the start size of 13 in
    // place instead of being clamped to the nearer limit.
    for (const Case k : {Case{3, 13}, Case{31, 13}, Case{4, 4}, Case{30, 30}, Case{-5, 13}, Case{0, 13}}) {
        // A new object for each case, so that a size accepted earlier cannot pass for the start
        // size.
        TLED led;
        int changes = 0;
        led.OnChange = [&](TObject*) { ++changes; };
        led.SetWidth(k.value);
        led.SetHeight(k.value);
        EXPECT_EQ(led.Width(), k.expected) << k.value;
        EXPECT_EQ(led.Height(), k.expected) << k.value;
        // An accepted case notifies once for the width and once for the height, hence 2; a refused
        // one must stay silent.
        EXPECT_EQ(changes, k.expected == k.value ? 2 : 0) << k.value;
    }
}

TEST(LEDSettings, StartValuesAndStoredDefaults)
{
    TLED led;
    EXPECT_EQ(led.Shape(), sRound);
    // 65280 is 255 * 256, full green with no red or blue, the same colour as the clLime expected
    // from a checked lamp further down.
    EXPECT_EQ(led.ColorOn(), TColor(65280));
    EXPECT_EQ(led.ColorOff(), clBtnFace);
    EXPECT_FALSE(led.IsShapeStored());
    EXPECT_FALSE(led.IsColorOffStored());
    led.SetColorOff(clRed);
    EXPECT_TRUE(led.IsColorOffStored());

    TQuLED c;
    EXPECT_EQ(c.Width(), 73);
    EXPECT_EQ(c.Height(), 33);
    EXPECT_EQ(c.Spacing(), 5);
    EXPECT_EQ(c.LED_Position(), lpLeft);
    EXPECT_EQ(c.Mode(), mIndicator);
    const QMetaObject* meta = c.metaObject();
    // Properties are looked up by their text name, so renaming one in the class breaks this list
    // at run time and not at compile time.
    for (const char* name : {"Checked", "Flashing", "Frequency", "StatusInt", "StatusBit", "GroupIndex", "Mode",
                             "LED_Position", "Spacing", "Caption", "LED", "Font", "ParentFont"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    // Asks the class's property declaration, not the current value of c, which still has its start
    // spacing.
    EXPECT_TRUE(meta->property(meta->indexOfProperty("Spacing")).isStored());
}

TEST(LEDCaption, CaptionFollowsTheNameUntilItIsChanged)
{
    TWinControl form;
    auto* led = new TQuLED(&form);
    EXPECT_EQ(led->Caption(), "");
    led->SetName("LED1");
    EXPECT_EQ(led->Caption(), "LED1");
    // From here the caption differs from the name, which ends the link: the next SetName must
    // leave it alone.
    led->SetCaption("Pressure");
    led->SetName("LED2");
    EXPECT_EQ(led->Caption(), "Pressure");
}

// --- Lamp painter ---------------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    TLEDShape shape;
    TPoint filled;  // a pixel inside the shape
    TPoint outline; // a pixel on the outline
    TPoint outside; // a pixel of the box the shape leaves alone
};

class LEDShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LEDShapes, FillsOutlinesAndLeavesTheRestOfTheBox)
{
    const ShapeCase k = GetParam();
    TBitmap bmp(20, 20);
    // White is neither the outline nor the fill colour, so a pixel that still reads white was not
    // touched by the painter.
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(TRect(0, 0, 20, 20));
    // The box leaves a margin inside the 20 x 20 bitmap, so a pixel just past its last column and
    // row, such as (17, 17) for the rectangle, can be read as well.
    DrawLEDShape(bmp.Canvas(), TRect(2, 2, 17, 17), k.shape, clBlue, clLime);
    EXPECT_EQ(bmp.Canvas()->Pixels(k.filled.X, k.filled.Y), clLime);
    EXPECT_EQ(bmp.Canvas()->Pixels(k.outline.X, k.outline.Y), clBlue);
    EXPECT_EQ(bmp.Canvas()->Pixels(k.outside.X, k.outside.Y), clWhite);
}

// Box (2, 2, 17, 17): w2 = h2 = 7, last column and row 16.
INSTANTIATE_TEST_SUITE_P(
    All, LEDShapes,
    ::testing::Values(ShapeCase{"Round", sRound, {12, 12}, {9, 16}, {2, 2}},
                      ShapeCase{"ArrowLeft", sArrowLeft, {12, 9}, {16, 2}, {2, 2}},
                      ShapeCase{"ArrowRight", sArrowRight, {5, 9}, {2, 2}, {16, 2}},
                      ShapeCase{"ArrowUp", sArrowUp, {9, 12}, {9, 2}, {2, 2}},
                      ShapeCase{"ArrowDown", sArrowDown, {9, 5}, {9, 16}, {2, 16}},
                      ShapeCase{"Rectangle", sRectangle, {9, 9}, {2, 2}, {17, 17}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LEDPainter, RoundLampHasAHighlightOnItsUpperLeftQuarterOnly)
{
    TBitmap bmp(13, 13);
    // A blue ground differs from the outline, the fill and the highlight, so each of the four can
    // be told apart when the pixels are classified.
    bmp.Canvas()->Brush()->SetColor(clBlue);
    bmp.Canvas()->FillRect(TRect(0, 0, 13, 13));
    DrawLEDShape(bmp.Canvas(), TRect(0, 0, 13, 13), sRound, clBlack, clRed);
    // clBtnHighlight is a system colour index; it has to be resolved to a real colour before it
    // can equal a pixel.
    const TColor highlight = ColorToRGB(clBtnHighlight);
    int upperLeft = 0, elsewhere = 0;
    // A text picture of the lamp, one line for each row, printed when an expectation fails: H
    // highlight, r fill, k outline, and a dot for anything else.
    std::string map;
    for (int y = 0; y < 13; ++y, map += '\n')
        for (int x = 0; x < 13; ++x) {
            const TColor c = bmp.Canvas()->Pixels(x, y);
            map += c == highlight ? 'H' : c == clRed ? 'r' : c == clBlack ? 'k' : '.';
            // Column 6 and row 6 are the middle of the 13 pixels and are counted with the upper
            // left quarter.
            if (c == highlight)
                ++(x <= 6 && y <= 6 ? upperLeft : elsewhere);
        }
    EXPECT_GT(upperLeft, 3) << map;
    EXPECT_EQ(elsewhere, 0) << map;
    // The arc runs on the ellipse shrunk by 13 div 5 = 2, through its upper-left diagonal point.
    EXPECT_EQ(bmp.Canvas()->Pixels(3, 3), highlight) << map;
    // Pixels beside the arc keep the fill colour, which pins the highlight down to a thin line at
    // the right distance from the outline.
    EXPECT_EQ(bmp.Canvas()->Pixels(4, 1), clRed) << map;
    EXPECT_EQ(bmp.Canvas()->Pixels(2, 3), clRed) << map;
}

TEST(LEDPainter, EmptyAndInvertedBoxesDrawWithoutFailing)
{
    TBitmap bmp(10, 10);
    // There is nothing to compare here; the test passes when every shape gets through a box of no
    // size and one whose right and bottom lie before its left and top.
    for (TLEDShape shape : {sRound, sArrowLeft, sArrowRight, sArrowUp, sArrowDown, sRectangle}) {
        DrawLEDShape(bmp.Canvas(), TRect(5, 5, 5, 5), shape, clBlack, clRed);
        DrawLEDShape(bmp.Canvas(), TRect(8, 8, 2, 2), shape, clBlack, clRed);
    }
    TCanvas none; // no target
    DrawLEDShape(&none, TRect(0, 0, 13, 13), sRound, clBlack, clRed);
}

// --- Layout ---------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    TLEDPos pos;
    TRect lamp;
};

class LEDLayout : public LEDForm, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LEDLayout, LampSitsOnItsSide)
{
    const LayoutCase k = GetParam();
    led->SetLED_Position(k.pos);
    // With half a lamp as 13 / 2 = 6, the near edges are 16 - 6 = 10 at the sides and 36 - 6 = 30
    // at top and bottom. The lamp touches the control's edge: 73 - 13 = 60 on the right, 33 - 13 =
    // 20 at the bottom.
    EXPECT_EQ(led->LED()->LEDRect, k.lamp);
    EXPECT_EQ(LampCentrePixel(), Opaque(clBtnFace)) << "an unchecked lamp is filled with ColorOff";
}

// Control 73 x 33: cx 36, cy 16; lamp 13 x 13.
INSTANTIATE_TEST_SUITE_P(Positions, LEDLayout,
                         ::testing::Values(LayoutCase{"Left", lpLeft, TRect(0, 10, 13, 23)},
                                           LayoutCase{"Right", lpRight, TRect(60, 10, 73, 23)},
                                           LayoutCase{"Top", lpTop, TRect(30, 0, 43, 13)},
                                           LayoutCase{"Bottom", lpBottom, TRect(30, 20, 43, 33)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LEDForm, RoundLampIsASquareOfTheLargerSideRectangleKeepsBoth)
{
    led->LED()->SetWidth(20);
    led->LED()->SetHeight(10);
    // The square has the side 20 and is centred on row 16, so it spans 16 - 10 = 6 to 26 although
    // the height is set to 10.
    EXPECT_EQ(led->LED()->LEDRect, TRect(0, 6, 20, 26));
    led->LED()->SetShape(sRectangle);
    // The same settings as a rectangle use the height of 10: 16 - 5 = 11 to 21.
    EXPECT_EQ(led->LED()->LEDRect, TRect(0, 11, 20, 21));
}

TEST_F(LEDForm, CaptionKeepsSpacingFromTheLamp)
{
    led->SetLED_Position(lpRight); // lamp 60..73: the caption ends at 55
    Ink ink = InkOutside(led, led->LED()->LEDRect);
    ASSERT_FALSE(ink.Empty());
    // 60 less the spacing of 5 is 55, exclusive, so 54 is the last column that may hold ink. The
    // lower bound leaves a few columns for the blank edge of the last letter.
    EXPECT_LE(ink.right, 54);
    EXPECT_GE(ink.right, 50);

    led->SetLED_Position(lpLeft); // lamp 0..13: the caption starts at 18
    ink = InkOutside(led, led->LED()->LEDRect);
    EXPECT_GE(ink.left, 18);
    EXPECT_LE(ink.left, 20);

    // The start height of 33 leaves 15 rows below a lamp of 13 and a gap of 5; the taller control
    // gives the caption room to stand there.
    led->SetBounds(10, 10, 73, 60);
    led->SetLED_Position(lpTop); // lamp rows 0..12: the caption's cell starts at row 18
    led->Repaint();
    ink = InkOutside(led, led->LED()->LEDRect);
    EXPECT_GE(ink.top, 18);
    // Letters begin somewhat below the top of their cell, so the ink may start a few rows after
    // 18.
    EXPECT_LE(ink.top, 24);
    EXPECT_LT(ink.left, 36);
    EXPECT_GT(ink.right, 36) << "centred under the lamp";

    led->SetSpacing(10);
    ink = InkOutside(led, led->LED()->LEDRect);
    // 13 lamp rows and the new spacing of 10 put the cell at row 23.
    EXPECT_GE(ink.top, 23);
}

// --- Status drawing -------------------------------------------------------------------------------

TEST_F(LEDForm, CheckingRedrawsTheLampAtOnce)
{
    led->SetChecked(true);
    EXPECT_EQ(LampCentrePixel(), Opaque(clLime));
    led->SetChecked(false);
    EXPECT_EQ(LampCentrePixel(), Opaque(clBtnFace));
}

TEST_F(LEDForm, ChangingTheOnColourRepaintsAtOnce)
{
    led->SetChecked(true);
    led->LED()->SetColorOn(clRed);
    EXPECT_FALSE(led->PaintPending()) << "painted synchronously";
    EXPECT_EQ(LampCentrePixel(), Opaque(clRed));
}

TEST_F(LEDForm, FlashPhasesAlternateAndStoppingShowsTheSteadyLook)
{
    led->SetChecked(true);
    led->SetFlashing(true);
    // The divider under which the flash service holds this LED; it reads 0 once the LED is no
    // longer registered.
    EXPECT_EQ(FlashDividerOf(led), 8);
    // The tick is delivered by hand, so the test does not wait for a timer. The last argument
    // carries the phase: 0 shows the off colour, -1 the on colour.
    led->Perform(WM_FLASHTICK, 1, 0);
    EXPECT_EQ(LampCentrePixel(), Opaque(clBtnFace));
    led->Perform(WM_FLASHTICK, 2, -1);
    EXPECT_EQ(LampCentrePixel(), Opaque(clLime));
    // Leaves the lamp in its off phase, so the steady look expected next can come only from a
    // redraw when flashing stops.
    led->Perform(WM_FLASHTICK, 3, 0);
    led->SetFlashing(false);
    EXPECT_EQ(LampCentrePixel(), Opaque(clLime)) << "steady checked look";
    EXPECT_EQ(FlashDividerOf(led), 0);
}

TEST_F(LEDForm, InvisibleLEDDrawsNothingOnStatusOrFlash)
{
    led->SetVisible(false);
    // Taken after hiding, so that it holds whatever the surface shows at that moment; the status
    // change and the tick must not alter it.
    const QRgb before = LampCentrePixel();
    led->SetChecked(true);
    led->SetFlashing(true);
    led->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(LampCentrePixel(), before);
    led->SetDesigning(true); // at design time the status shows even on a hidden control
    led->Perform(WM_FLASHTICK, 2, -1);
    EXPECT_EQ(LampCentrePixel(), Opaque(clLime));
}

TEST_F(LEDForm, ZeroSizeLEDPaintsAndFlashesWithoutFailing)
{
    led->SetBounds(10, 10, 0, 0);
    led->Repaint();
    led->SetChecked(true);
    led->Perform(WM_FLASHTICK, 1, -1);
    // Also sets the caption for the comparison below, where the fresh LED gets the same empty one.
    led->SetCaption("");
    // The status is kept although there was no pixel to show it on.
    EXPECT_TRUE(led->Checked());
    EXPECT_TRUE(led->Surface().size().isEmpty());

    // Back at its size, it paints as a fresh LED with the same settings.
    led->SetBounds(10, 10, 73, 33);
    Paint();
    auto* fresh = new TQuLED(&form);
    // Column 100 lies clear of the first LED, which ends at 10 + 73 = 83. The position does not
    // enter the comparison, since each surface covers its own control.
    fresh->SetBounds(100, 10, 73, 33);
    fresh->SetCaption("");
    fresh->SetChecked(true);
    fresh->Repaint();
    EXPECT_EQ(led->Surface(), fresh->Surface());
}

TEST_F(LEDForm, DefaultModeIgnoresTheMouse)
{
    // The click goes to the form's window, so the point has to be mapped from the LED to the form.
    // (5, 16) lies on the lamp, which covers columns 0 to 12 and rows 10 to 22.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, led->mapTo(&form, QPoint(5, 16)));
    EXPECT_FALSE(led->Checked());
    led->SetMode(mSwitch);
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, led->mapTo(&form, QPoint(5, 16)));
    EXPECT_TRUE(led->Checked());
    EXPECT_EQ(LampCentrePixel(), Opaque(clLime));
}

// --- Disabled look --------------------------------------------------------------------------------

TEST_F(LEDForm, DisabledLEDDimsItsLampAndGreysItsCaption)
{
    // Counts exact matches of one colour outside the lamp. Blended pixels at the edges of letters
    // match neither text colour and are not counted, so the checks ask for more than 0 and not for
    // a fixed number.
    auto countOutsideLamp = [&](QRgb colour) {
        int n = 0;
        const QImage& s = led->Surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                n += !led->LED()->LEDRect.Contains(x, y) && s.pixel(x, y) == colour;
        return n;
    };
    led->SetChecked(true);
    // copy() makes an independent picture, so the paints that follow cannot change what the last
    // check compares with.
    const QImage enabled = led->Surface().copy();
    ASSERT_GT(countOutsideLamp(Opaque(clBlack)), 0) << "the caption in the font colour";

    led->SetEnabled(false);
    Paint();
    EXPECT_EQ(LampCentrePixel(), Opaque(DimmedColor(clLime)));
    // Guards the check before it: if dimming left lime as it is, a lamp drawn without dimming
    // would pass too.
    EXPECT_NE(DimmedColor(clLime), clLime);
    EXPECT_EQ(countOutsideLamp(Opaque(clBlack)), 0);
    EXPECT_GT(countOutsideLamp(Opaque(DisabledTextColor)), 0);
    led->SetFlashing(true);
    led->Perform(WM_FLASHTICK, 2, -1);
    EXPECT_EQ(LampCentrePixel(), Opaque(DimmedColor(clLime))) << "flash phases stay dimmed";
    // Flashing has to end before the LED is enabled again, because the saved picture shows the
    // steady checked look.
    led->SetFlashing(false);

    led->SetEnabled(true);
    Paint();
    EXPECT_EQ(led->Surface(), enabled) << "enabled again: the picture of before";
}
