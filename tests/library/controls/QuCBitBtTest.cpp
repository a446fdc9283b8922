/*
 * Checks the colour bitmap button from its start values through caption and glyph choice to the
 * painted picture. The picture tests share a fixture with a shown form and one button; they change
 * properties or send mouse events to the window and then compare single pixels of the button's
 * surface with colours worked out from its settings. A glyph strip with one plain colour per image
 * tells which image was drawn, and the corner pixel tells whether the frame is raised, lowered or
 * absent. Where a test calls Repaint after a setter, it does so before reading pixels.
 */
#include "library/controls/QuCBitBt.h"
#include "library/drawing/_QuProcDrawing.h"
#include "library/services/QuFlashT.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include <QApplication>
#include <QMetaProperty>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace qu;

namespace {

// A strip of three 16 x 16 images: red (normal), green (disabled), blue (checked). Its
// bottom-left pixel is white, which makes white the transparent colour.
std::unique_ptr<TBitmap> GlyphStrip(int images = 3)
{
    // One colour per image, so the strip can have at most three images.
    const TColor colours[] = {clRed, clGreen, clBlue};
    auto strip = std::make_unique<TBitmap>(16 * images, 16);
    for (int i = 0; i < images; ++i) {
        strip->Canvas()->Brush()->SetColor(colours[i]);
        strip->Canvas()->FillRect(TRect(16 * i, 0, 16 * i + 16, 16));
    }
    // Must follow the fills, which would otherwise paint over this pixel.
    strip->Canvas()->SetPixels(0, 15, clWhite);
    return strip;
}

// The outermost ring's top colour, raised or lowered, of a default button bevel of width 4.
QRgb OuterRingTop(bool raised)
{
    // The expected colour comes from a default bevel and the drawing code's own ColorStep, so it
    // follows a change of the default colours. A lowered frame uses the shadow pair in reverse
    // order.
    const TQuBtnBevel bevel;
    return ToQRgb(raised ? ColorStep(bevel.HighlightColFrom(), bevel.HighlightColTo(), 4, 1)
                         : ColorStep(bevel.ShadowColTo(), bevel.ShadowColFrom(), 4, 1));
}

// Base for the picture tests. The button is 65 x 33 pixels at (20, 20) on a 200 x 120 form, which
// leaves room beside it for the mouse to be outside.
class ButtonForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 200, 120);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        btn = new TQuColBitBtn(&form);
        btn->SetBounds(20, 20, 65, 33);
        btn->Repaint();
    }
    QRgb At(int x, int y) const { return btn->Surface().pixel(x, y); }
    // Mouse events are sent to the form's window, so points on the button have to be converted to
    // form coordinates first.
    QPoint WindowPoint(int x, int y) const { return btn->mapTo(&form, QPoint(x, y)); }
    // Press and Release use the same point inside the button, so a pair of them is a complete
    // click.
    void Press() { QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, WindowPoint(30, 15)); }
    void Release() { QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, WindowPoint(30, 15)); }
    // A button with the three-image glyph and a plain face in ColorOff / ColorOn.
    void UseGlyphAndPlainFace()
    {
        const auto strip = GlyphStrip();
        btn->SetGlyph(strip.get());
        // The count is set after the glyph because SetGlyph can change it: an empty glyph puts it
        // back to 1.
        btn->SetNumGlyph(3);
        // Without the gradient the face has one flat colour that can be compared exactly.
        btn->GradBtnFace()->SetVisible(false);
        btn->Repaint();
    }
    // Counts exact matches over the whole surface. This suits captions, whose pixel positions
    // depend on the font; smoothed edge pixels with mixed colours are not counted.
    int CountPixels(QRgb colour) const
    {
        int n = 0;
        const QImage& s = btn->Surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                n += s.pixel(x, y) == colour;
        return n;
    }

    TWinControl form;
    TQuColBitBtn* btn = nullptr;
};

} // namespace

// --- Start values ---------------------------------------------------------------------------------

TEST(ColBitBtn, StartValues)
{
    TQuColBitBtn b;
    EXPECT_EQ(b.Width(), 65);
    EXPECT_EQ(b.Height(), 33);
    EXPECT_EQ(b.Mode(), mButton);
    EXPECT_TRUE(b.Font()->Style().Contains(fsBold));
    EXPECT_EQ(b.ButtonBevel()->Width(), 4);
    EXPECT_TRUE(b.GradBtnFace()->Visible());
    EXPECT_EQ(b.GradBtnFace()->ColorFrom(), TColor(15790320));
    EXPECT_EQ(b.GradBtnFace()->ColorTo(), TColor(6908265));
    EXPECT_EQ(b.FlashOptions(), (TFlashOptions{foGlyph, foText, foTextCol, foBtnCol}));
    EXPECT_EQ(b.CheckedOptions(), (TCheckedOptions{coGlyph, coText, coTextCol, coBtnCol, coBevel}));
    EXPECT_EQ(b.ColorDisabled(), RGB(160, 160, 160));
    EXPECT_EQ(b.TextColOn(), clLime);
    EXPECT_EQ(b.TextColDisabled(), clBtnShadow);
    EXPECT_EQ(b.NumGlyph(), 1);
    EXPECT_EQ(b.OffsetDown(), 1);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_TRUE(b.Enabled());
    const QMetaObject* meta = b.metaObject();
    for (const char* name : {"FlashOptions", "CheckedOptions", "Glyph", "GradBtnFace", "ButtonBevel", "Flashing",
                             "Frequency", "Mode", "Enabled", "Text3D"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
}

TEST(ColBitBtn, GlyphSetterTakesTheTransparentColourAndRefusesNoImages)
{
    TQuColBitBtn b;
    const auto strip = GlyphStrip();
    b.SetGlyph(strip.get());
    EXPECT_EQ(b.Glyph()->Width(), 48);
    // Taken from the white bottom-left pixel of the strip.
    EXPECT_EQ(b.Glyph()->TransparentColor(), clWhite);
    b.SetNumGlyph(3);
    // Zero and negative counts are refused, so the 3 set before stays.
    b.SetNumGlyph(0);
    b.SetNumGlyph(-2);
    EXPECT_EQ(b.NumGlyph(), 3);
    const TBitmap empty;
    b.SetGlyph(&empty);
    EXPECT_EQ(b.NumGlyph(), 1) << "an empty glyph has one image";
}

// --- Caption and glyph choice ---------------------------------------------------------------------

TEST(ColBitBtn, CaptionFallsBackToTheOtherText)
{
    // The two texts as set, followed by the caption expected for the unchecked and the checked
    // look.
    struct Case {
        const char* off;
        const char* on;
        const char* shownOff;
        const char* shownOn;
    };
    // An empty text borrows the other one, in both directions. If both are empty the caption stays
    // empty.
    for (const Case k : {Case{"", "ON", "ON", "ON"}, Case{"OFF", "", "OFF", "OFF"}, Case{"A", "B", "A", "B"},
                         Case{"", "", "", ""}}) {
        TQuColBitBtn b;
        b.SetTextOff(k.off);
        b.SetTextOn(k.on);
        EXPECT_EQ(b.CaptionText(false), k.shownOff) << k.off << "/" << k.on;
        EXPECT_EQ(b.CaptionText(true), k.shownOn) << k.off << "/" << k.on;
    }
}

TEST(ColBitBtn, GlyphIndexByImagesEnabledAndCheckedLook)
{
    struct Case {
        int images;
        bool enabled;
        bool on;
        int index;
    };
    // Index 0 is the normal image, 1 the disabled and 2 the checked one. A missing image falls
    // back to 0, as with two images and a checked button. Disabled beats checked: three images,
    // disabled and checked give 1. A fourth image does not change the choice.
    for (const Case k : {Case{1, true, true, 0}, Case{1, false, true, 0}, Case{2, true, true, 0},
                         Case{2, false, false, 1}, Case{3, true, true, 2}, Case{3, true, false, 0},
                         Case{3, false, true, 1}, Case{4, true, true, 2}}) {
        TQuColBitBtn b;
        b.SetNumGlyph(k.images);
        b.SetEnabled(k.enabled);
        EXPECT_EQ(b.GlyphIndex(k.on), k.index) << k.images << k.enabled << k.on;
    }
}

// --- Pictures -------------------------------------------------------------------------------------

TEST_F(ButtonForm, GlyphWithoutCaptionIsCentredWithoutSpacing)
{
    UseGlyphAndPlainFace();
    // Inside the 4-pixel bevel: (4, 4, 61, 29); the 16 x 16 block centres on (32, 16).
    EXPECT_EQ(At(24, 9), ToQRgb(clRed));
    // The inner area is 57 x 25 pixels, so the glyph starts at 4 + (57 - 16) / 2 = 24 and 4 + (25
    // - 16) / 2 = 8, and its last pixel is (39, 23). The strip's transparent pixel (0, 15)
    // therefore lands on (24, 23).
    EXPECT_EQ(At(39, 23), ToQRgb(clRed));
    EXPECT_NE(At(23, 9), ToQRgb(clRed));
    EXPECT_NE(At(40, 9), ToQRgb(clRed));
    EXPECT_EQ(At(24, 23), ToQRgb(clBtnFace)) << "the glyph's transparent pixel shows the face";
}

TEST_F(ButtonForm, CheckedAndDisabledLooksPickTheirImages)
{
    UseGlyphAndPlainFace();
    btn->SetChecked(true); // checked with coBevel: shifted by OffsetDown
    EXPECT_EQ(At(33, 17), ToQRgb(clBlue));
    // OffsetDown is 1, so the glyph's corner moves from (24, 8) to (25, 9).
    EXPECT_EQ(At(25, 9), ToQRgb(clBlue));
    EXPECT_EQ(At(0, 0), OuterRingTop(false)) << "lowered while checked";
    btn->SetEnabled(false);
    // The button is still checked here, so green shows that the disabled image goes before the
    // checked one.
    EXPECT_EQ(At(33, 17), ToQRgb(clGreen));
    EXPECT_EQ(At(6, 6), ToQRgb(RGB(160, 160, 160))) << "the disabled face";
    // The button keeps its own enabled state. Qt withholds mouse events from widgets it regards as
    // disabled; with its flag left on they still arrive, and the button has to decide what to do
    // with them.
    EXPECT_TRUE(btn->isEnabled()) << "the platform's flag is left alone";
    const auto two = GlyphStrip(2);
    btn->SetGlyph(two.get());
    btn->SetNumGlyph(2);
    EXPECT_EQ(At(33, 17), ToQRgb(clGreen));
    btn->SetEnabled(true);
    EXPECT_EQ(At(33, 17), ToQRgb(clRed)) << "two images: checked shows the normal one";
}

TEST_F(ButtonForm, PressLowersAndShiftsReleaseRestores)
{
    btn->SetTextOff("Go");
    btn->Repaint();
    EXPECT_EQ(At(0, 0), OuterRingTop(true));
    // The button has no glyph here, so the black pixels come from the caption.
    const int blackBefore = CountPixels(ToQRgb(clBlack));
    EXPECT_GT(blackBefore, 0) << "the caption in TextColOff";
    // In the start mode mButton a press also checks the button, so the checked caption colour
    // appears while it is held. No Repaint follows the press or the release: the surface has to be
    // up to date by itself.
    Press();
    EXPECT_TRUE(btn->Pressed());
    EXPECT_TRUE(btn->Checked());
    EXPECT_EQ(At(0, 0), OuterRingTop(false));
    EXPECT_GT(CountPixels(ToQRgb(clLime)), 0) << "TextOn is empty: TextOff shows in TextColOn";
    Release();
    EXPECT_FALSE(btn->Checked());
    EXPECT_EQ(At(0, 0), OuterRingTop(true));
    EXPECT_EQ(CountPixels(ToQRgb(clLime)), 0);
}

TEST_F(ButtonForm, WithoutCheckedOptionsOnlyThePressShows)
{
    UseGlyphAndPlainFace();
    btn->SetMode(mSwitch);
    btn->SetCheckedOptions({});
    // Yellow is set so that a face wrongly following the checked state would show up against
    // clBtnFace.
    btn->SetColorOn(clYellow);
    btn->SetChecked(true);
    EXPECT_EQ(At(0, 0), OuterRingTop(true));
    EXPECT_EQ(At(24, 9), ToQRgb(clRed)) << "normal image, not shifted";
    EXPECT_EQ(At(6, 6), ToQRgb(clBtnFace));
    Press(); // unchecks (switch mode) and holds
    EXPECT_EQ(At(25, 10), ToQRgb(clRed)) << "shifted while pressed";
    EXPECT_EQ(At(0, 0), OuterRingTop(false));
    Release();
    EXPECT_EQ(At(24, 9), ToQRgb(clRed));
}

TEST_F(ButtonForm, FlashingGlyphOnlyAlternatesTheImage)
{
    UseGlyphAndPlainFace();
    btn->SetMode(mSwitch);
    btn->SetColorOn(clYellow);
    btn->SetFlashOptions({foGlyph});
    btn->SetChecked(true);
    btn->SetFlashing(true);
    // A divider other than 0 shows that the flash service now has the button on its list.
    EXPECT_NE(FlashDividerOf(btn), 0);
    // Ticks are sent by hand, so the test need not wait for a timer. With -1 as the last argument
    // the checked look is shown, with 0 the normal image.
    btn->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(At(33, 17), ToQRgb(clBlue));
    EXPECT_EQ(At(6, 6), ToQRgb(clYellow));
    btn->Perform(WM_FLASHTICK, 2, 0);
    EXPECT_EQ(At(33, 17), ToQRgb(clRed));
    EXPECT_EQ(At(6, 6), ToQRgb(clYellow)) << "the face keeps ColorOn";
    // Stopped while the normal image is showing; the checked image must come back without another
    // tick.
    btn->SetFlashing(false);
    EXPECT_EQ(At(33, 17), ToQRgb(clBlue)) << "steady checked look";
}

TEST_F(ButtonForm, TransparentFaceShowsWhatThePanelPaintedUnderIt)
{
    const QRgb panel = ToQRgb(RGB(10, 90, 200));
    form.SetColor(RGB(10, 90, 200));
    btn->Repaint();
    // There is neither glyph nor caption, so the centre pixel shows the bare face.
    EXPECT_NE(At(32, 16), panel) << "gradient face";
    btn->SetTransparent(true);
    btn->Repaint();
    EXPECT_EQ(At(32, 16), panel);
    EXPECT_EQ(btn->Background().pixel(32, 16), panel);
    EXPECT_EQ(At(0, 0), OuterRingTop(true)) << "the frame is still drawn";
}

TEST_F(ButtonForm, FlatButtonShowsItsFrameWhileTheMouseIsOver)
{
    btn->SetFlat(true);
    btn->Repaint();
    const QRgb panel = ToQRgb(clBtnFace);
    // The corner pixel belongs to the bevel area, so it tells whether a frame is drawn.
    EXPECT_EQ(At(0, 0), panel) << "no frame: the ring outside the face shows the panel";
    // The mouse starts at a point outside the button, so the next move really enters it.
    QTest::mouseMove(form.windowHandle(), QPoint(150, 100));
    QTest::mouseMove(form.windowHandle(), WindowPoint(30, 15));
    EXPECT_TRUE(btn->MouseInside());
    EXPECT_EQ(At(0, 0), OuterRingTop(true));
    QTest::mouseMove(form.windowHandle(), QPoint(150, 100));
    EXPECT_FALSE(btn->MouseInside());
    EXPECT_EQ(At(0, 0), panel);

    // The mouse is outside at this point, so the frame can no longer come from hovering.
    btn->SetDesigning(true);
    btn->Repaint();
    EXPECT_EQ(At(0, 0), OuterRingTop(true)) << "always framed at design time";
}

TEST_F(ButtonForm, DisabledButtonTakesNoPressesAndNoHover)
{
    btn->SetEnabled(false);
    Press();
    Release();
    EXPECT_FALSE(btn->Checked());
    EXPECT_FALSE(btn->Pressed());
    // Made flat because that is the style in which hovering matters; the disabled button must
    // still not register the mouse.
    btn->SetFlat(true);
    QTest::mouseMove(form.windowHandle(), QPoint(150, 100));
    QTest::mouseMove(form.windowHandle(), WindowPoint(30, 15));
    EXPECT_FALSE(btn->MouseInside());
}

TEST_F(ButtonForm, DisablingWhileHeldStillReleases)
{
    Press();
    ASSERT_TRUE(btn->Checked());
    // Disabled between press and release. The release must still be handled, or the button would
    // stay pressed and checked.
    btn->SetEnabled(false);
    Release();
    EXPECT_FALSE(btn->Pressed());
    EXPECT_FALSE(btn->Checked()) << "a button press does not stay latched";
}

TEST_F(ButtonForm, CaptionUsesTheDisabledColour)
{
    btn->SetTextOff("Stop");
    // Without the 3D effect the caption is drawn plain. Red appears in no other setting of this
    // test, so it can be counted, and no black pixel may remain from TextColOff.
    btn->SetText3D(false);
    btn->SetTextColDisabled(clRed);
    btn->SetEnabled(false);
    EXPECT_GT(CountPixels(ToQRgb(clRed)), 0);
    EXPECT_EQ(CountPixels(ToQRgb(clBlack)), 0);
}

TEST_F(ButtonForm, DisabledFaceCoversTheGradientButNotATransparentFace)
{
    // Kept for the last check, which expects the same gradient after enabling again. The assertion
    // below makes sure that gradient and disabled colour can be told apart at this point.
    const QRgb gradient = At(32, 16);
    const QRgb disabled = ToQRgb(btn->ColorDisabled());
    ASSERT_NE(gradient, disabled);
    btn->SetEnabled(false);
    EXPECT_EQ(At(32, 16), disabled);
    // Column 4 is the first one inside the 4 pixel bevel.
    EXPECT_EQ(At(4, 16), disabled) << "the whole face inside the bevel";
    EXPECT_EQ(At(0, 0), OuterRingTop(true)) << "the frame stays";
    // Transparency goes before the disabled colour: the button is still disabled, yet the panel
    // shows through.
    btn->SetTransparent(true);
    btn->Repaint();
    EXPECT_EQ(At(32, 16), ToQRgb(clBtnFace)) << "a transparent face still shows the panel";
    btn->SetTransparent(false);
    btn->SetEnabled(true);
    btn->Repaint();
    EXPECT_EQ(At(32, 16), gradient);
}

TEST_F(ButtonForm, OddSizesAndGlyphsDrawWithoutFailing)
{
    // A bitmap with a width but no height, to exercise the glyph layout with no rows.
    TBitmap flat(16, 0);
    btn->SetGlyph(&flat);
    btn->SetTextOn("ON");
    // Runs through all 36 placements. The last one, pBottom with phCenter and pvCenter, stays set
    // and is repeated on the fresh button below.
    for (TPos pos : {pLeft, pRight, pTop, pBottom})
        for (TPosH h : {phLeft, phRight, phCenter})
            for (TPosV v : {pvTop, pvBottom, pvCenter}) {
                btn->SetPosGlyph(pos);
                btn->SetPosHorizontal(h);
                btn->SetPosVertical(v);
            }
    btn->SetBounds(20, 20, 0, 0);
    btn->Repaint();
    btn->SetChecked(true);
    // Flashing is off, so this tick must leave no trace; the fresh button gets none and still has
    // to look the same.
    btn->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_TRUE(btn->Checked());
    // Smaller than the two 4 pixel bevel sides together, so no room is left for a face.
    btn->SetBounds(20, 20, 3, 3);
    btn->Repaint();
    EXPECT_EQ(btn->Surface().size(), QSize(3, 3));

    // Back at its size, it paints as a fresh button with the same settings.
    btn->SetBounds(20, 20, 65, 33);
    btn->Repaint();
    auto* fresh = new TQuColBitBtn(&form);
    fresh->SetBounds(100, 20, 65, 33);
    fresh->SetGlyph(&flat);
    fresh->SetTextOn("ON");
    fresh->SetPosGlyph(pBottom);
    fresh->SetPosHorizontal(phCenter);
    fresh->SetPosVertical(pvCenter);
    fresh->SetChecked(true);
    fresh->Repaint();
    // Compares the whole picture, so anything left over from the sizes 0 x 0 and 3 x 3 would show.
    EXPECT_EQ(btn->Surface(), fresh->Surface());
}

struct BlockCase {
    const char* name;
    TPos glyph;
    TPosH h;
    TPosV v;
    TPoint glyphCorner; // with a 16 x 16 glyph and no caption, inside (4, 4, 61, 29)
};

// Takes its parameter through WithParamInterface because ButtonForm is already a GoogleTest
// fixture.
class BlockLayout : public ButtonForm, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockLayout, GlyphCornerFollowsThePlacement)
{
    const BlockCase k = GetParam();
    UseGlyphAndPlainFace();
    btn->SetPosGlyph(k.glyph);
    btn->SetPosHorizontal(k.h);
    btn->SetPosVertical(k.v);
    // Both samples avoid the glyph's transparent bottom-left pixel. For RightBottom the corner is
    // 61 - 16 = 45 and 29 - 16 = 13, so they lie at (46, 13) and (60, 28).
    EXPECT_EQ(At(k.glyphCorner.X + 1, k.glyphCorner.Y), ToQRgb(clRed));
    EXPECT_EQ(At(k.glyphCorner.X + 15, k.glyphCorner.Y + 15), ToQRgb(clRed));
    // One pixel left of the glyph and one above it must not be red, which pins the corner exactly.
    EXPECT_NE(At(k.glyphCorner.X - 1, k.glyphCorner.Y + 1), ToQRgb(clRed));
    EXPECT_NE(At(k.glyphCorner.X + 1, k.glyphCorner.Y - 1), ToQRgb(clRed));
}

// bh is the larger of 16 and 85 % of the caption's cell: 16 for the start font.
INSTANTIATE_TEST_SUITE_P(Placements, BlockLayout,
                         ::testing::Values(BlockCase{"LeftTop", pLeft, phLeft, pvTop, {4, 4}},
                                           BlockCase{"RightBottom", pRight, phRight, pvBottom, {45, 13}},
                                           BlockCase{"TopRightTop", pTop, phRight, pvTop, {45, 4}},
                                           BlockCase{"BottomLeft", pBottom, phLeft, pvBottom, {4, 13}}),
                         [](const auto& info) { return std::string(info.param.name); });
