/*
 * Checks the rocker and toggle switches in three ways: plain property and geometry tests, pictures
 * drawn into a bitmap, and live controls on a shown form. The picture tests call DrawSwitch with
 * an area, a position and an upright flag, then probe single pixels whose places follow from the
 * corner, lamp and knob rectangles. The form tests send mouse presses or change settings and read
 * the control's own surface. Position and state are separate throughout: SwapGraphic turns the
 * drawn position round, while lamp, track colour and text follow Checked.
 */
#include "library/controls/QuSwitch.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include <QApplication>
#include <QMetaProperty>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

using namespace qu;

namespace {

// Switches with their drawing routine open for pictures of a given area.
struct TRocker : TQuRockerSwitch {
    using TQuRockerSwitch::DrawSwitch;
    using TQuRockerSwitch::TQuRockerSwitch;
};
struct TToggle : TQuToggleSwitch {
    using TQuToggleSwitch::DrawSwitch;
    using TQuToggleSwitch::TQuToggleSwitch;
};

TColor PixelAt(const TBitmap& b, int x, int y) { return b.Canvas()->Pixels(x, y); }
// Yields a QRgb where PixelAt yields a TColor, so expected colours go through ToQRgb here and
// through ColorToRGB there.
QRgb SurfaceAt(const TControl* c, int x, int y) { return c->Surface().pixel(x, y); }

// Supplies a form that is really on screen, a maker for painted switches and a mouse click given
// in the switch's own coordinates.
class SwitchForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 260, 200);
        form.show();
        // Press sends its events to the form's window handle, so the window has to exist and be
        // exposed before a test body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    template <typename T>
    T* Make()
    {
        auto* s = new T(&form);
        s->SetLeft(20);
        s->SetTop(20);
        // Gives the surface a first picture, so that a test can read pixels or look for pending
        // paints straight away.
        s->Repaint();
        return s;
    }
    void Press(TControl* c, int x, int y)
    {
        // The events go to the form's window, so the point is moved into form coordinates: with
        // the switch at (20, 20), its point (16, 10) becomes (36, 30).
        const QPoint p = c->mapTo(&form, QPoint(x, y));
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, p);
    }
    TWinControl form;
};

} // namespace

// --- Start values ---------------------------------------------------------------------------------

TEST(Switches, StartValues)
{
    TQuRockerSwitch rocker;
    EXPECT_EQ(rocker.Width(), 33);
    EXPECT_EQ(rocker.Height(), 81);
    EXPECT_EQ(rocker.Mode(), mSwitch);
    EXPECT_EQ(rocker.Orientation(), boVertical);
    EXPECT_TRUE(rocker.Vertical());
    EXPECT_EQ(rocker.LEDHeight(), 8);
    EXPECT_EQ(rocker.BtnColorFaceHi(), RGB(221, 221, 221));
    EXPECT_EQ(rocker.BevelOuter()->Width(), 1);
    EXPECT_EQ(rocker.BevelOuter()->Style(), bsLowered);
    EXPECT_EQ(rocker.BevelOuter()->BevelLine(), blInner);
    EXPECT_EQ(rocker.BevelOuter()->Thickness(), 3);
    TQuToggleSwitch toggle;
    EXPECT_EQ(toggle.Width(), 25);
    EXPECT_EQ(toggle.Height(), 57);
    EXPECT_EQ(toggle.TextOn(), "1");
    EXPECT_EQ(toggle.TextOff(), "0");
    const QMetaObject* meta = toggle.metaObject();
    // indexOfProperty returns -1 for an unknown name, so below zero means not published, and zero
    // or more means published.
    EXPECT_LT(meta->indexOfProperty("Flashing"), 0) << "switches do not flash";
    EXPECT_LT(meta->indexOfProperty("Frequency"), 0);
    for (const char* name : {"Checked", "StatusInt", "StatusBit", "GroupIndex", "Mode", "Orientation", "SwapGraphic",
                             "BevelOuter", "BtnBevelWidth", "Font", "Enabled"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
}

TEST(Switches, NegativeWidthsAndLampHeightsAreIgnored)
{
    TQuRockerSwitch rocker;
    // Refused values leave the earlier ones in place, here the start values 2, 3 and 8.
    rocker.SetBtnBevelWidth(-1);
    rocker.SetBtnBevel2Width(-1);
    rocker.SetLEDHeight(-1);
    EXPECT_EQ(rocker.BtnBevelWidth(), 2);
    EXPECT_EQ(rocker.BtnBevel2Width(), 3);
    EXPECT_EQ(rocker.LEDHeight(), 8);
    // Zero is the lowest height accepted. It means no lamp, as NoLampWindowAtZeroHeight shows in
    // the picture.
    rocker.SetLEDHeight(0);
    EXPECT_EQ(rocker.LEDHeight(), 0);
}

// --- Orientation ----------------------------------------------------------------------------------

TEST(Switches, OrientationSwapsTheBoundsInPlace)
{
    TQuRockerSwitch rocker;
    rocker.SetBounds(5, 6, 33, 81);
    rocker.SetOrientation(boHorizontal);
    // Left and top stay at 5 and 6 while width and height change places, so the right edge is 86
    // and the bottom edge 39.
    EXPECT_EQ(rocker.BoundsRect(), Rect(5, 6, 5 + 81, 6 + 33));
    EXPECT_FALSE(rocker.Vertical());
    // Setting the same orientation again must not swap a second time, which would bring the width
    // back to 33.
    rocker.SetOrientation(boHorizontal);
    EXPECT_EQ(rocker.Width(), 81);
    rocker.SetOrientation(boVertical);
    EXPECT_EQ(rocker.BoundsRect(), Rect(5, 6, 5 + 33, 6 + 81));
    EXPECT_TRUE(rocker.Vertical());
}

// --- Press halves ---------------------------------------------------------------------------------

struct PressCase {
    const char* name;
    TBtnOrientation orientation;
    bool swap;
    bool checked;
    int x, y; // on a 33 x 81 (upright) or 81 x 33 (lying) switch; the middle is 40
    // Whether the press is expected to flip Checked, and with that to reach OnMouseDown.
    bool switches;
};

class PressHalves : public SwitchForm, public ::testing::WithParamInterface<PressCase> {};

// The first half, upper or left, switches when checked equals swap, and the second half when they
// differ. For example, unchecked and swapped makes the lower half the live one. The exact middle
// belongs to neither half.
TEST_P(PressHalves, OnlyTheHalfShowingTheOtherPositionSwitches)
{
    const PressCase k = GetParam();
    auto* s = Make<TQuRockerSwitch>();
    // Turning a 33 x 81 switch swaps its bounds to 81 x 33, which is what the coordinates of the
    // lying cases count on.
    s->SetOrientation(k.orientation);
    s->SetSwapGraphic(k.swap);
    s->SetChecked(k.checked);
    int downs = 0;
    s->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    Press(s, k.x, k.y);
    // The inequality acts as an exclusive or: a checked switch whose press switches must end
    // unchecked, and one whose press is dropped must stay checked.
    EXPECT_EQ(s->Checked(), k.checked != k.switches);
    EXPECT_EQ(downs, k.switches ? 1 : 0) << "a dropped press fires no OnMouseDown";
    EXPECT_FALSE(s->Pressed());
}

// A side of 81 pixels has its exact centre at 40, with 40 pixels on either side. The probes at 10
// and 70 lie well inside the halves, and those at 40 pin down the centre itself.
INSTANTIATE_TEST_SUITE_P(
    Halves, PressHalves,
    ::testing::Values(PressCase{"UprightOffUpper", boVertical, false, false, 16, 10, true},
                      PressCase{"UprightOffLower", boVertical, false, false, 16, 70, false},
                      PressCase{"UprightOffMiddle", boVertical, false, false, 16, 40, false},
                      PressCase{"UprightOnLower", boVertical, false, true, 16, 70, true},
                      PressCase{"UprightOnUpper", boVertical, false, true, 16, 10, false},
                      PressCase{"UprightOnMiddle", boVertical, false, true, 16, 40, false},
                      PressCase{"UprightSwappedOffLower", boVertical, true, false, 16, 70, true},
                      PressCase{"UprightSwappedOffUpper", boVertical, true, false, 16, 10, false},
                      PressCase{"LyingOffLeft", boHorizontal, false, false, 10, 16, true},
                      PressCase{"LyingOffRight", boHorizontal, false, false, 70, 16, false},
                      PressCase{"LyingOffMiddle", boHorizontal, false, false, 40, 16, false},
                      PressCase{"LyingOnRight", boHorizontal, false, true, 70, 16, true},
                      PressCase{"LyingSwappedOnLeft", boHorizontal, true, true, 10, 16, true},
                      PressCase{"LyingSwappedOnRight", boHorizontal, true, true, 70, 16, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwitchForm, UpperThenLowerPressSwitchesOnAndOff)
{
    auto* s = Make<TQuToggleSwitch>(); // 25 x 57: the middle is 28
    // Unlike the cases above, the state here comes from the presses alone. Row 5 is above the
    // middle at 28 and row 50 below it, so the second press meets a half that has just stopped
    // switching.
    Press(s, 12, 5);
    EXPECT_TRUE(s->Checked());
    Press(s, 12, 5);
    EXPECT_TRUE(s->Checked()) << "the upper half now shows the pressed side";
    Press(s, 12, 50);
    EXPECT_FALSE(s->Checked());
}

// --- Rocker picture -------------------------------------------------------------------------------

TEST(Rocker, ExampleCornersAndLampWindowLying)
{
    TQuRockerSwitch rocker;
    rocker.SetBtnBevelWidth(7);
    // The outer edge of the tilted half lies 7 + 3 = 10 pixels in, the flat half only 7. The last
    // pixels are inclusive: 80 - 7 - 1 = 72 across, 40 - 7 - 1 = 32 down, and 40 - 10 - 1 = 29 on
    // the tilted side. The middle is 79 / 2 = 39.
    const auto c = rocker.Corners(TRect(0, 0, 80, 40), false, false);
    EXPECT_EQ(c.FirstOuterA, Point(10, 10));
    EXPECT_EQ(c.MidA, Point(39, 7));
    EXPECT_EQ(c.SecondOuterA, Point(72, 7));
    EXPECT_EQ(c.SecondOuterB, Point(72, 32));
    EXPECT_EQ(c.MidB, Point(39, 32));
    EXPECT_EQ(c.FirstOuterB, Point(10, 29));
    // The window starts 7 inside the first outer corner, 10 + 7 = 17, runs on for the lamp height
    // of 8 to 25, and ends at 29 - 7 = 22.
    EXPECT_EQ(rocker.LampWindow(c, false), TRect(17, 17, 25, 22));

    // In the other position the tilt changes sides: the first half is back at 7, and the second
    // pulls in to 80 - 10 - 1 = 69.
    const auto on = rocker.Corners(TRect(0, 0, 80, 40), true, false);
    EXPECT_EQ(on.FirstOuterA, Point(7, 7));
    EXPECT_EQ(on.SecondOuterA, Point(69, 10));
    EXPECT_EQ(on.SecondOuterB, Point(69, 29));
}

TEST(Rocker, UprightCornersTiltTheTopHalfWhenOff)
{
    TQuRockerSwitch rocker; // b 2, b2 5
    // The same arithmetic turned upright: the tilted top edge runs from 5 to 27 - 5 - 1 = 21, the
    // flat bottom edge from 2 to 27 - 2 - 1 = 24, and the middle row is 74 / 2 = 37.
    const auto c = rocker.Corners(TRect(0, 0, 27, 75), false, true);
    EXPECT_EQ(c.FirstOuterA, Point(5, 5));
    EXPECT_EQ(c.FirstOuterB, Point(21, 5));
    EXPECT_EQ(c.MidA, Point(2, 37));
    EXPECT_EQ(c.MidB, Point(24, 37));
    EXPECT_EQ(c.SecondOuterA, Point(2, 72));
    EXPECT_EQ(c.SecondOuterB, Point(24, 72));
    EXPECT_EQ(rocker.LampWindow(c, true), TRect(7, 7, 19, 15));
    rocker.SetSwapGraphic(true);
    const auto on = rocker.Corners(TRect(0, 0, 27, 75), true, true);
    // The tilted bottom edge is at row 75 - 5 - 1 = 69. Going in by 2 gives 67, and the lamp
    // height of 8 puts the top at 59. Right and bottom come out one past the inner pixels 19 and
    // 67, unlike in the first half, where the window ends at 19.
    EXPECT_EQ(rocker.LampWindow(on, true), TRect(7, 59, 20, 68)) << "near the bottom edge of the second half";
}

TEST(Rocker, ExamplePictureHasBandsFacesAndASunkenLamp)
{
    TRocker rocker;
    rocker.SetBtnBevelWidth(7);
    // Three face colours that differ from each other tell apart a flat half, a tilted first half
    // and a tilted second half.
    rocker.SetBtnColorFace(clBlue);
    rocker.SetBtnColorFaceSh(clRed);
    rocker.SetBtnColorFaceHi(clYellow);
    TBitmap b(80, 40);
    rocker.DrawSwitch(b.Canvas(), TRect(0, 0, 80, 40), false, false);
    // The button colours are system colours, so they are resolved to the RGB values that a drawn
    // pixel holds.
    const TColor highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    EXPECT_EQ(PixelAt(b, 3, 20), highlight);
    EXPECT_EQ(PixelAt(b, 20, 3), highlight);
    EXPECT_EQ(PixelAt(b, 76, 20), shadow);
    EXPECT_EQ(PixelAt(b, 20, 36), shadow);
    EXPECT_EQ(PixelAt(b, 30, 20), clRed) << "the tilted first half";
    EXPECT_EQ(PixelAt(b, 60, 20), clBlue) << "the flat second half";
    EXPECT_EQ(PixelAt(b, 20, 19), clGreen) << "lamp off";
    // The lamp window is (17, 17, 25, 22) with right and bottom exclusive, so these two probes are
    // its first and last pixel. Shadow at the upper left and highlight at the lower right make it
    // look sunken, the reverse of the outer bands.
    EXPECT_EQ(PixelAt(b, 17, 17), shadow) << "sunken lamp frame";
    EXPECT_EQ(PixelAt(b, 24, 21), highlight);

    // Both calls are needed: the position argument moves the tilt, but the lamp takes its colour
    // from Checked.
    rocker.SetChecked(true);
    rocker.DrawSwitch(b.Canvas(), TRect(0, 0, 80, 40), true, false);
    EXPECT_EQ(PixelAt(b, 60, 20), clYellow) << "the second half tilts in position 1";
    EXPECT_EQ(PixelAt(b, 30, 20), clBlue);
    // The first half is flat now and starts at 7, so the lamp moves out to 7 + 7 = 14. Column 17,
    // which was its frame before, falls inside it.
    EXPECT_EQ(PixelAt(b, 17, 19), clLime) << "lamp on, in the flat half near its edge";
}

TEST(Rocker, NoLampWindowAtZeroHeight)
{
    TRocker rocker;
    rocker.SetBtnBevelWidth(7);
    rocker.SetBtnColorFaceSh(clRed);
    rocker.SetLEDHeight(0);
    TBitmap b(80, 40);
    rocker.DrawSwitch(b.Canvas(), TRect(0, 0, 80, 40), false, false);
    // These points were lamp and lamp frame in the example picture. With no window, both show the
    // tilted face.
    EXPECT_EQ(PixelAt(b, 20, 19), clRed);
    EXPECT_EQ(PixelAt(b, 17, 17), clRed);
}

TEST(Rocker, SwappedLampFollowsCheckedNotTheDrawnPosition)
{
    TRocker rocker;
    rocker.SetBtnBevelWidth(7);
    rocker.SetSwapGraphic(true);
    TBitmap b(80, 40);
    rocker.DrawSwitch(b.Canvas(), TRect(0, 0, 80, 40), rocker.Pos(), false);
    // Unchecked but swapped gives position 1, so the drawn position and the state disagree, as
    // this test needs.
    ASSERT_TRUE(rocker.Pos());
    const TRect lamp = rocker.LampWindow(rocker.Corners(TRect(0, 0, 80, 40), true, false), false);
    // Measured back from the tilted outer edge at 69: 69 - 7 = 62, less the lamp height of 8 is
    // 54, and the exclusive right side is 63.
    EXPECT_EQ(lamp, TRect(54, 17, 63, 23));
    EXPECT_EQ(PixelAt(b, 58, 19), clGreen) << "unchecked: the off colour";
}

// --- Toggle picture -------------------------------------------------------------------------------

TEST(Toggle, ExampleKnobRibsAndText)
{
    TToggle toggle;
    TBitmap b(53, 21);
    // Half of 53 is 26, so the knob of an unchecked switch takes columns 26 to 52 and leaves 0 to
    // 25 as track.
    EXPECT_EQ(TQuToggleSwitch::KnobRect(TRect(0, 0, 53, 21), false, false), TRect(26, 0, 53, 21));
    toggle.DrawSwitch(b.Canvas(), TRect(0, 0, 53, 21), false, false);
    const TColor highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
    EXPECT_EQ(PixelAt(b, 26, 10), clBlack) << "knob outline";
    EXPECT_EQ(PixelAt(b, 27, 10), highlight) << "raised frame, left";
    EXPECT_EQ(PixelAt(b, 50, 10), shadow) << "raised frame, right";
    // Checks the ribs at 31, 35, 39, 43 and 47: a shadow column, a highlight column beside it,
    // then plain face before the next one.
    for (int x = 31; x < 48; x += 4) {
        EXPECT_EQ(PixelAt(b, x, 10), shadow) << x;
        EXPECT_EQ(PixelAt(b, x + 1, 10), highlight) << x;
        EXPECT_EQ(PixelAt(b, x + 2, 10), ColorToRGB(clBtnFace)) << x;
    }
    EXPECT_EQ(PixelAt(b, 31, 4), ColorToRGB(clBtnFace)) << "ribs start two rows inside the frame";
    EXPECT_EQ(PixelAt(b, 31, 5), shadow);
    EXPECT_EQ(PixelAt(b, 31, 16), ColorToRGB(clBtnFace));
    // The "0" sits on the red track, centred at (13, 10).
    int left = 53, right = -1, top = 21, bottom = -1;
    // Finds the box around all pixels that are not track red. The columns stop before 26, where
    // the knob's outline would be taken for text.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 26; ++x)
            if (PixelAt(b, x, y) != clRed) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Without any text pixel the start values remain, right -1 and left 53, and the test stops
    // here instead of averaging them.
    ASSERT_GE(right, left);
    // The tolerances leave room for the shape of the digit, which depends on the font in use.
    EXPECT_NEAR((left + right) / 2.0, 13, 1.5);
    EXPECT_NEAR((top + bottom) / 2.0, 10, 2.5);
}

TEST(Toggle, UprightKnobCoversTheBottomHalfWhenOff)
{
    TToggle toggle;
    // With 51 rows the split is at 25: the lower knob gets 26 rows and the upper one 25.
    EXPECT_EQ(TQuToggleSwitch::KnobRect(TRect(0, 0, 19, 51), false, true), TRect(0, 25, 19, 51));
    EXPECT_EQ(TQuToggleSwitch::KnobRect(TRect(0, 0, 19, 51), true, true), TRect(0, 0, 19, 25));
    TBitmap b(19, 51);
    toggle.DrawSwitch(b.Canvas(), TRect(0, 0, 19, 51), false, true);
    // Knob 0..18 x 25..50: shrunk and framed, inside 3..15 x 28..47; ribs from row 30.
    EXPECT_EQ(PixelAt(b, 4, 30), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelAt(b, 4, 31), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelAt(b, 4, 32), ColorToRGB(clBtnFace));
    EXPECT_EQ(PixelAt(b, 9, 2), clRed) << "track above the knob";
}

TEST(Toggle, SwapGraphicMovesTheKnobButKeepsStateColourAndText)
{
    TToggle toggle;
    toggle.SetSwapGraphic(true);
    toggle.SetTextOff("");
    TBitmap b(53, 21);
    toggle.DrawSwitch(b.Canvas(), TRect(0, 0, 53, 21), toggle.Pos(), false);
    EXPECT_EQ(PixelAt(b, 0, 10), clBlack) << "knob on the left half";
    // Column 40 was under the knob in the unswapped picture. It is track now, and its colour comes
    // from Checked, not from the position.
    EXPECT_EQ(PixelAt(b, 40, 10), clRed) << "track still in the unchecked colour";
}

// --- The control ----------------------------------------------------------------------------------

TEST_F(SwitchForm, FrameSurroundsTheSwitchArea)
{
    auto* s = Make<TToggle>();
    // The orientation is set before the bounds because changing it swaps width and height.
    s->SetOrientation(boHorizontal);
    s->SetBounds(20, 20, 59, 27);
    s->Repaint();
    // The frame takes 3 pixels on each side, so 59 x 27 leaves an area of 53 x 21. That is the
    // size of the bitmap pictures above, and their pixels reappear here shifted by (3, 3).
    EXPECT_EQ(s->SwitchRect(), TRect(3, 3, 56, 24));
    EXPECT_EQ(SurfaceAt(s, 3 + 26, 3 + 10), ToQRgb(clBlack)) << "knob outline at its place in the area";
    EXPECT_EQ(SurfaceAt(s, 3 + 5, 3 + 3), ToQRgb(clRed));
    EXPECT_EQ(SurfaceAt(s, 1, 10), ToQRgb(clBlack)) << "the frame's inner line";
    EXPECT_EQ(SurfaceAt(s, 2, 10), ToQRgb(clBtnShadow)) << "the gap in the frame's colour";
}

TEST_F(SwitchForm, StateChangeRedrawsTheAreaAtOnceWithoutAFullPaint)
{
    auto* s = Make<TQuToggleSwitch>(); // 25 x 57, area (3, 3, 22, 54)
    // A paint still waiting from the set-up would blur what the later checks say about SetChecked
    // and SetColorOn.
    ASSERT_FALSE(s->PaintPending());
    s->SetChecked(true);
    EXPECT_FALSE(s->PaintPending());
    // The checked knob covers the upper 25 rows of the area, 3 to 27 on the surface, so row 50
    // shows track. No Repaint comes between setter and probe: the setter itself has to update the
    // surface.
    EXPECT_EQ(SurfaceAt(s, 12, 50), ToQRgb(clLime)) << "the track shows below the knob, now at the top";
    s->SetColorOn(clAqua);
    EXPECT_FALSE(s->PaintPending()) << "settings repaint synchronously";
    EXPECT_EQ(SurfaceAt(s, 12, 50), ToQRgb(clAqua));
}

// Shrunk to nothing and back, a switch keeps its state and paints as a fresh one of its size.
// (An exception in any of these paints fails the test through the application's report.)
template <typename T>
void ExpectTinySizesLeaveNoTrace(TWinControl& form)
{
    // The frame needs 6 pixels in each direction, so 0, 1 and 5 leave no switch area, and 7 leaves
    // a single pixel.
    for (int size : {0, 1, 5, 7}) {
        auto* s = new T(&form);
        const QSize natural(s->Width(), s->Height());
        s->SetBounds(20, 20, size, size);
        s->Repaint();
        // The state changes while the switch is tiny, so the immediate redraw also runs with
        // little or no area.
        s->SetChecked(true);
        EXPECT_TRUE(s->Checked()) << size;
        EXPECT_EQ(s->Surface().size(), QSize(size, size));
        s->SetBounds(20, 20, natural.width(), natural.height());
        s->Repaint();
        // The reference has never been small, so anything left over from the tiny size would show
        // as a difference.
        auto* fresh = new T(&form);
        fresh->SetBounds(120, 20, natural.width(), natural.height());
        fresh->SetChecked(true);
        fresh->Repaint();
        EXPECT_EQ(s->Surface(), fresh->Surface()) << "after size " << size;
    }
}

TEST_F(SwitchForm, TinySwitchesPaintAndKeepTheirState)
{
    ExpectTinySizesLeaveNoTrace<TQuRockerSwitch>(form);
    ExpectTinySizesLeaveNoTrace<TQuToggleSwitch>(form);
}

// --- Disabled looks -------------------------------------------------------------------------------

TEST(Rocker, DisabledEdgesAndLampFadeWhileTheFacesStay)
{
    TRocker rocker;
    rocker.SetBtnBevelWidth(7);
    rocker.SetBtnColorFaceSh(clRed);
    // DrawSwitch reads the enabled state from the control, not from its arguments. The probes are
    // those of the example picture, so the two tests can be read side by side.
    rocker.SetEnabled(false);
    TBitmap b(80, 40);
    rocker.DrawSwitch(b.Canvas(), TRect(0, 0, 80, 40), false, false);
    EXPECT_EQ(PixelAt(b, 3, 20), ColorToRGB(DimmedColor(clBtnHighlight)));
    EXPECT_EQ(PixelAt(b, 76, 20), ColorToRGB(DimmedColor(clBtnShadow)));
    EXPECT_EQ(PixelAt(b, 30, 20), clRed) << "the tilted face keeps its colour";
    EXPECT_EQ(PixelAt(b, 20, 19), ColorToRGB(DimmedColor(clGreen))) << "the lamp is dimmed";
    EXPECT_EQ(PixelAt(b, 17, 17), ColorToRGB(DimmedColor(clBtnShadow))) << "and so is its frame";
}

TEST(Toggle, DisabledTrackKnobAndTextAreGreyed)
{
    TToggle toggle;
    toggle.SetEnabled(false);
    TBitmap b(53, 21);
    toggle.DrawSwitch(b.Canvas(), TRect(0, 0, 53, 21), false, false);
    const TColor track = ColorToRGB(DimmedColor(clRed));
    EXPECT_EQ(PixelAt(b, 2, 2), track);
    EXPECT_EQ(PixelAt(b, 26, 10), ColorToRGB(clBtnShadow)) << "no black outline round the knob";
    EXPECT_EQ(PixelAt(b, 27, 10), ColorToRGB(DimmedColor(clBtnHighlight)));
    EXPECT_EQ(PixelAt(b, 31, 10), ColorToRGB(DimmedColor(clBtnShadow))) << "faded ribs";
    // The text shows on the track, and nowhere as dark as black text would be.
    int text = 0, darkest = 255;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 26; ++x) {
            const TColor c = PixelAt(b, x, y);
            // The comparison adds 1 for each pixel that differs from the track, so this counts
            // text pixels.
            text += c != track;
            darkest = std::min({darkest, int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))});
        }
    EXPECT_GT(text, 0);
    // Smoothed glyph edges mix text and track colour, so no channel should fall below the lower
    // end of that mix. Black text would pull it down to 0.
    EXPECT_GE(darkest, std::min(int(GetRValue(ColorToRGB(DisabledTextColor))), int(GetBValue(track))));
}

TEST_F(SwitchForm, DisablingChangesTheSwitchAreaOnlyAndEnablingRestoresIt)
{
    for (TQuSwitch* s : std::initializer_list<TQuSwitch*>{Make<TQuRockerSwitch>(), Make<TQuToggleSwitch>()}) {
        // A deep copy, so that painting into the surface later cannot change the picture kept for
        // comparison.
        const QImage enabled = s->Surface().copy();
        s->SetEnabled(false);
        s->Repaint();
        const QImage disabled = s->Surface().copy();
        EXPECT_NE(disabled, enabled);
        const TRect area = s->SwitchRect();
        for (int y = 0; y < enabled.height(); ++y)
            for (int x = 0; x < enabled.width(); ++x)
                if (!area.Contains(x, y)) {
                    // An assertion, not an expectation, so a wrong frame stops at its first pixel
                    // instead of reporting every one.
                    ASSERT_EQ(disabled.pixel(x, y), enabled.pixel(x, y)) << "the frame stays: " << x << "," << y;
                }
        s->SetEnabled(true);
        s->Repaint();
        EXPECT_EQ(s->Surface(), enabled);
    }
}
