/*
 * Tests the settings objects that describe a bevel, and the frames, faces and round rings painted
 * from them. The settings tests watch OnChange to see which setter calls count as changes, what is
 * refused and what Assign carries over. Derived data such as the thickness and the shade bitmap of
 * the round bevel appears only once a change has been processed, so the order of setter calls
 * matters. The drawing tests paint on a fuchsia bitmap, so untouched pixels stand out. The draw
 * methods take the rectangle by reference and shrink it to the content area, which is checked
 * along with the pixels.
 */
#include "library/drawing/_GClassDrawing.h"
#include "platform/graphics/Bitmap.h"
#include <gtest/gtest.h>
#include <limits>

using namespace qu;

namespace {

// Counts the change notifications of a settings object.
struct ChangeCounter {
    int count = 0;
    // Takes over the OnChange slot of the settings and keeps a pointer to itself in the handler,
    // so the counter has to stay in place while the settings can still notify.
    explicit ChangeCounter(TQuPersistent& settings)
    {
        settings.OnChange = [this](TObject*) { ++count; };
    }
};

// --- Settings: setters, refusals, copies -----------------------------------------------------------

TEST(BevelSettings, SettersNotifyOnlyOnRealChanges)
{
    TQuSBevel bevel;
    ChangeCounter changes(bevel);
    // These three calls repeat the default values, so none of them may notify.
    bevel.SetSpacing(5);
    bevel.SetColor(clBtnFace);
    bevel.SetStyle(bsRaised);
    EXPECT_EQ(changes.count, 0);
    bevel.SetSpacing(-3); // any value is accepted
    bevel.SetBevelLine(blBoth);
    bevel.SetPenColor(clRed);
    EXPECT_EQ(changes.count, 3);
    EXPECT_EQ(bevel.Spacing(), -3);
}

TEST(BevelSettings, NegativeWidthsAreRefusedWithoutNotice)
{
    TQuSBevel bevel;
    TQuBtnBevel button;
    ChangeCounter bevelChanges(bevel), buttonChanges(button);
    // A negative width is ignored silently, unlike an unnamed enumeration value, which throws.
    bevel.SetWidth(-1);
    button.SetWidth(-1);
    EXPECT_EQ(bevel.Width(), 2);
    EXPECT_EQ(button.Width(), 2);
    EXPECT_EQ(bevelChanges.count + buttonChanges.count, 0);
    // Zero is a legal width: the limit is below zero, not at it.
    bevel.SetWidth(0);
    EXPECT_EQ(bevel.Width(), 0);
    EXPECT_EQ(bevelChanges.count, 1);
}

TEST(BevelSettings, ThicknessFollowsTheFirstChange)
{
    TQuSBevel bevel;
    EXPECT_EQ(bevel.Thickness(), 0) << "nothing computed before the first change";
    struct Case {
        TBevelLine line;
        int thickness;
    };
    // The sum is Width 2 plus Spacing 5 plus one for each line, so 7, 8, 8 and 9.
    for (const Case c : {Case{blNone, 7}, Case{blOuter, 8}, Case{blInner, 8}, Case{blBoth, 9}}) {
        bevel.SetBevelLine(c.line);
        // Called by hand because blNone is already the default: that setter sees no change, and
        // the thickness would stay 0 in the first case.
        bevel.Changed();
        EXPECT_EQ(bevel.Thickness(), c.thickness) << c.line;
    }
}

TEST(BevelSettings, SubObjectChangesReachTheBevelsOwner)
{
    TQuSBevel bevel;
    std::vector<TObject*> senders;
    bevel.OnChange = [&](TObject* sender) { senders.push_back(sender); };
    // The change is made on a part, but the handler hangs on the bevel and must get the bevel as
    // sender, since its owner does not know the parts.
    bevel.Offset()->SetLeft(3);
    bevel.SurfaceGrad()->SetVisible(true);
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_EQ(senders[0], &bevel);
    EXPECT_EQ(senders[1], &bevel);
}

TEST(BevelSettings, AssignCopiesEverythingAndNotifiesTheTarget)
{
    TQuOffset offset;
    offset.SetTop(1);
    offset.SetLeft(2);
    offset.SetRight(3);
    offset.SetBottom(4);
    TQuOffset offsetCopy;
    ChangeCounter offsetChanges(offsetCopy);
    offsetCopy.Assign(&offset);
    // Four fields differ, yet the target notifies once for the whole copy.
    EXPECT_EQ(offsetChanges.count, 1);
    // Positive offsets move each side inward: left 0 + 2, top 0 + 1, right 10 - 3, bottom 10 - 4.
    EXPECT_EQ(offsetCopy.ApplyTo(Rect(0, 0, 10, 10)), Rect(2, 1, 7, 6));

    TQuBtnBevel button;
    button.SetShadowColFrom(clNavy);
    button.SetHighlightColTo(clYellow);
    button.SetWidth(4);
    TQuBtnBevel buttonCopy;
    ChangeCounter buttonChanges(buttonCopy);
    buttonCopy.Assign(&button);
    EXPECT_EQ(buttonChanges.count, 1);
    EXPECT_EQ(buttonCopy.ShadowColFrom(), clNavy);
    EXPECT_EQ(buttonCopy.HighlightColTo(), clYellow);
    EXPECT_EQ(buttonCopy.Width(), 4);

    TQuSBevel bevel;
    bevel.SetStyle(bsLowered);
    bevel.SetWidth(3);
    bevel.SetSpacing(1);
    bevel.SetBevelLine(blInner);
    bevel.SetColorShadowFrom(clMaroon);
    bevel.SetPenColor(clGreen);
    bevel.Offset()->SetBottom(6);
    bevel.SurfaceGrad()->SetStyle(gsDiamond2);
    TQuSBevel bevelCopy;
    bevelCopy.Assign(&bevel);
    EXPECT_EQ(bevelCopy.Style(), bsLowered);
    EXPECT_EQ(bevelCopy.Width(), 3);
    EXPECT_EQ(bevelCopy.BevelLine(), blInner);
    EXPECT_EQ(bevelCopy.ColorShadowFrom(), clMaroon);
    EXPECT_EQ(bevelCopy.PenColor(), clGreen);
    EXPECT_EQ(bevelCopy.Offset()->Bottom(), 6);
    EXPECT_EQ(bevelCopy.SurfaceGrad()->Style(), gsDiamond2);
    // Width 3 plus Spacing 1 plus one line.
    EXPECT_EQ(bevelCopy.Thickness(), 5) << "the target's Changed ran";
    // Assign copies values into the target's existing parts. Sharing the pointers would tie the
    // two bevels together.
    EXPECT_NE(bevelCopy.Offset(), bevel.Offset()) << "sub-objects stay the target's own";
}

TEST(BevelSettings, GradientAssignGoesThroughTheSettersAndNotifiesOnceMore)
{
    TQuGradSettings source, target;
    source.SetColorFrom(clRed);
    source.SetStyle(gsTopRight);
    ChangeCounter changes(target);
    target.Assign(&source);
    EXPECT_EQ(target.ColorFrom(), clRed);
    EXPECT_EQ(target.Style(), gsTopRight);
    // Offset and button bevel notify once per Assign. Here each setter that finds a difference
    // notifies by itself, so the count depends on how many values differ.
    EXPECT_EQ(changes.count, 3) << "two setters that changed something, then one more";
}

TEST(BevelSettings, AssigningAnotherClassFails)
{
    TQuSBevel bevel;
    TQuOffset offset;
    TQuGradSettings grad;
    TQuBtnBevel button;
    // Each class is offered a different one from the same family, so sharing a base class is not
    // enough for a copy.
    EXPECT_THROW(bevel.Assign(&offset), EConvertError);
    EXPECT_THROW(offset.Assign(&grad), EConvertError);
    EXPECT_THROW(grad.Assign(&button), EConvertError);
    EXPECT_THROW(button.Assign(&bevel), EConvertError);
}

TEST(BevelSettings, EnumerationValuesWithoutANameAreRefused)
{
    TQuSBevel bevel;
    ChangeCounter changes(bevel);
    EXPECT_THROW(bevel.SetStyle(static_cast<TBevelStyle>(99)), ERangeError);
    EXPECT_THROW(bevel.SetBevelLine(static_cast<TBevelLine>(-1)), ERangeError);
    // The property path takes a plain integer and needs the same range check as the typed setter.
    // 3 is blBoth, the last name, so 4 is the first value refused.
    EXPECT_THROW(bevel.setProperty("BevelLine", 4), ERangeError);
    EXPECT_THROW(bevel.SurfaceGrad()->SetStyle(static_cast<TGradientStyle>(14)), ERangeError);
    // A refused value leaves the old one in place and sends no notice.
    EXPECT_EQ(bevel.Style(), bsRaised);
    EXPECT_EQ(bevel.BevelLine(), blNone);
    EXPECT_EQ(bevel.SurfaceGrad()->Style(), gsHorizontal1);
    EXPECT_EQ(changes.count, 0);
    bevel.setProperty("BevelLine", 3);
    EXPECT_EQ(bevel.BevelLine(), blBoth);
}

TEST(BevelSettings, StoredFlagsFollowTheDefaults)
{
    TQuSBevel bevel;
    TQuGradSettings grad;
    // A flag turns true once its value differs from the default. Setting one gradient colour
    // leaves the other at its default.
    EXPECT_FALSE(bevel.IsSpacingStored());
    EXPECT_FALSE(bevel.IsColorStored());
    EXPECT_FALSE(grad.IsColorFromStored());
    bevel.SetSpacing(4);
    grad.SetColorTo(clBlack);
    EXPECT_TRUE(bevel.IsSpacingStored());
    EXPECT_TRUE(grad.IsColorToStored());
    EXPECT_EQ(grad.ColorFrom(), RGB(226, 226, 226));
    EXPECT_EQ(grad.ColorTo(), clBlack);
}

// --- Drawing ---------------------------------------------------------------------------------------

class BevelDrawing : public ::testing::Test {
protected:
    // Also called from inside a test to wipe the bitmap between two drawings.
    void SetUp() override
    {
        bitmap.SetSize(80, 80);
        c()->Brush()->SetColor(clFuchsia);
        c()->FillRect(Rect(0, 0, 80, 80));
    }
    TCanvas* c() const { return bitmap.Canvas(); }
    TColor At(int x, int y) const { return c()->Pixels(x, y); }
    TBitmap bitmap;
};

TEST_F(BevelDrawing, ContentRectangleOfTheFlatBevel)
{
    struct Case {
        TBevelLine line;
        int left, inset;
    };
    // The inset is Width 2 plus Spacing 5 plus the lines. An offset adds to its own side only:
    // with left = 3 the left edge lands at 10 + 7 + 3 = 20 while the others keep the plain inset.
    const Case cases[] = {{blNone, 0, 7}, {blOuter, 0, 8}, {blInner, 0, 8}, {blBoth, 0, 9}, {blNone, 3, 7}};
    for (const Case& cs : cases) {
        TQuSBevel bevel;
        bevel.SetBevelLine(cs.line);
        bevel.Offset()->SetLeft(cs.left);
        TRect r(10, 10, 70, 60);
        bevel.DrawBevel(c(), r);
        EXPECT_EQ(r, Rect(10 + cs.inset + cs.left, 10 + cs.inset, 70 - cs.inset, 60 - cs.inset)) << cs.line;
    }
}

TEST_F(BevelDrawing, TooSmallBevelReturnsAnInvertedContentRectangle)
{
    TQuSBevel bevel;
    TRect r(10, 10, 20, 20);
    bevel.DrawBevel(c(), r);
    // 10 + 7 = 17 is already past 20 - 7 = 13. The inverted result is handed back as it is, so a
    // caller must expect left > right. No setter has run before, so the inset does not depend on
    // an earlier change.
    EXPECT_EQ(r, Rect(17, 17, 13, 13));
}

TEST_F(BevelDrawing, NoRoomLeavesThePictureAlone)
{
    // An empty or inverted box has nothing to frame: no inverted block of frame colours.
    for (const TRect box : {Rect(30, 30, 20, 20), Rect(10, 40, 50, 40), Rect(40, 10, 40, 60)}) {
        TQuSBevel bevel;
        bevel.SetBevelLine(blBoth);
        TRect r = box;
        bevel.DrawBevel(c(), r);
        // The content rectangle is worked out even though nothing is painted.
        EXPECT_EQ(r, InsetRect(box, bevel.Thickness()));
        // Looks at every third pixel in both directions, enough to catch a filled block.
        for (int y = 0; y < 80; y += 3)
            for (int x = 0; x < 80; x += 3)
                ASSERT_EQ(At(x, y), clFuchsia) << x << "," << y;
    }
}

TEST_F(BevelDrawing, ExtremeWidthsAndOffsetsSaturateAndDrawOnlyWhatShows)
{
    TQuSBevel bevel;
    bevel.SetWidth(100000000);
    bevel.SetSpacing(std::numeric_limits<int>::max());
    bevel.SetBevelLine(blBoth);
    // Width and Spacing together exceed an int, so the sum must stop at the limit instead of
    // wrapping to a negative thickness.
    EXPECT_EQ(bevel.Thickness(), CoordinateReach);
    TRect r(0, 0, 80, 80);
    bevel.DrawBevel(c(), r); // 40 rings show, the rest cost nothing
    EXPECT_EQ(At(0, 0), clBlack) << "the outer line";
    // The outer line takes row 0, so ring n lies n pixels in: row 10 at the top, and column 79 -
    // 10 = 69 at the right.
    EXPECT_EQ(At(40, 10), ColorToRGB(clBtnHighlight)) << "ring 10, top";
    EXPECT_EQ(At(69, 40), ColorToRGB(clBtnShadow)) << "ring 10, right";

    TQuOffset offset;
    offset.SetRight(-705494919);
    offset.SetLeft(std::numeric_limits<int>::min());
    // A negative right offset pushes the edge outward. Both sides run past the limit and are held
    // there, while top and bottom stay as they were.
    EXPECT_EQ(offset.ApplyTo(Rect(0, 0, 100, 100)), Rect(-CoordinateReach, 0, CoordinateReach, 100));

    TQuBtnBevel button;
    button.SetWidth(std::numeric_limits<int>::max());
    TRect b(5, 5, 15, 15);
    button.DrawFrame(c(), b, true, true, clLime);
    EXPECT_EQ(b, InsetRect(Rect(5, 5, 15, 15), std::numeric_limits<int>::max()));
    // Five rings use up the 10 by 10 box, the last one starting at (9, 9), so no room is left for
    // the fill colour.
    EXPECT_NE(At(9, 9), clLime) << "the innermost ring";
}

TEST_F(BevelDrawing, FlatBevelPixelsRingsLinesAndFace)
{
    TQuSBevel bevel;
    bevel.SetBevelLine(blBoth);
    bevel.SetPenColor(clNavy);
    bevel.SetColor(clSilver);
    bevel.SetColorHighLightFrom(clWhite);
    bevel.SetColorHighLightTo(RGB(200, 200, 200));
    bevel.SetColorShadowFrom(clBlack);
    bevel.SetColorShadowTo(RGB(100, 100, 100));
    TRect r(0, 0, 40, 30);
    bevel.DrawBevel(c(), r);
    // Along the top row from the outside in: outer line, two raised rings, inner line, face.
    EXPECT_EQ(At(20, 0), clNavy);
    // The ramp takes two steps over two rings: the outer ring is halfway and the inner one reaches
    // the end colour.
    EXPECT_EQ(At(20, 1), ColorStep(clWhite, RGB(200, 200, 200), 2, 1));
    EXPECT_EQ(At(20, 2), RGB(200, 200, 200));
    EXPECT_EQ(At(20, 3), clNavy);
    // One line, two rings and one more line put the face at row 4. The spacing is part of the
    // face, which is why the content starts only at 9.
    EXPECT_EQ(At(20, 4), clSilver);
    // Along the bottom row: the shadow ramp.
    EXPECT_EQ(At(20, 29), clNavy);
    EXPECT_EQ(At(20, 28), ColorStep(clBlack, RGB(100, 100, 100), 2, 1));
    EXPECT_EQ(At(20, 27), RGB(100, 100, 100));
    EXPECT_EQ(At(40, 10), clFuchsia) << "nothing beyond the rectangle";
    EXPECT_EQ(r, Rect(9, 9, 31, 21));
}

TEST_F(BevelDrawing, LoweredFrameTurnsTheRampsRound)
{
    TQuSBevel bevel;
    bevel.SetColorHighLightFrom(clWhite);
    bevel.SetColorHighLightTo(RGB(200, 200, 200));
    bevel.SetColorShadowFrom(clBlack);
    bevel.SetColorShadowTo(RGB(100, 100, 100));
    TRect r(0, 0, 20, 20);
    bevel.DrawFrame(c(), r, false, true, clYellow);
    // DrawFrame shrinks by the width alone; lines and spacing belong to DrawBevel.
    EXPECT_EQ(r, Rect(2, 2, 18, 18));
    // Lowered puts the shadow on top and runs it backwards, from the To colour outside to the From
    // colour inside.
    EXPECT_EQ(At(10, 0), ColorStep(RGB(100, 100, 100), clBlack, 2, 1));
    EXPECT_EQ(At(10, 1), clBlack);
    EXPECT_EQ(At(10, 19), ColorStep(RGB(200, 200, 200), clWhite, 2, 1));
    EXPECT_EQ(At(10, 18), clWhite);
    EXPECT_EQ(At(19, 0), At(10, 19)) << "the top-right corner takes the bottom colour";
    EXPECT_EQ(At(10, 10), clYellow);
}

TEST_F(BevelDrawing, FrameOfWidthZeroOnlyFills)
{
    TQuBtnBevel button;
    button.SetWidth(0);
    TRect r(5, 5, 15, 15);
    button.DrawFrame(c(), r, true, true, clLime);
    // Without rings the rectangle comes back unchanged and the fill covers all of it, up to but
    // not including the right and bottom edges.
    EXPECT_EQ(r, Rect(5, 5, 15, 15));
    EXPECT_EQ(At(5, 5), clLime);
    EXPECT_EQ(At(14, 14), clLime);
    EXPECT_EQ(At(15, 15), clFuchsia);
}

TEST_F(BevelDrawing, ButtonBevelRaisedUsesTheHighlightRampOnTop)
{
    TQuBtnBevel button;
    TRect r(0, 0, 20, 20);
    // The third flag asks for the fill. With false the colour is ignored and the inside keeps its
    // old pixels.
    button.DrawFrame(c(), r, true, false, clNone);
    EXPECT_EQ(At(10, 0), ColorToRGB(ColorStep(RGB(210, 210, 210), clBtnHighlight, 2, 1)));
    EXPECT_EQ(At(10, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(10, 19), ColorToRGB(ColorStep(clBlack, clBtnShadow, 2, 1)));
    EXPECT_EQ(At(10, 10), clFuchsia) << "no fill asked";
}

TEST_F(BevelDrawing, SurfaceGradientCoversTheFaceInsideFrameAndLines)
{
    TQuSBevel bevel;
    bevel.SetBevelLine(blOuter);
    // Equal end colours make the gradient flat, so any face pixel can be tested without knowing
    // the gradient's direction.
    bevel.SurfaceGrad()->SetColorFrom(clRed);
    bevel.SurfaceGrad()->SetColorTo(clRed);
    bevel.SurfaceGrad()->SetVisible(true);
    TRect r(0, 0, 40, 40);
    bevel.DrawBevel(c(), r);
    // Thickness 8, Spacing 5: the face starts 3 pixels in.
    EXPECT_NE(At(20, 2), clRed);
    EXPECT_EQ(At(20, 3), clRed);
    // The face ends at 40 - 3 = 37, which is excluded, so 36 is its last pixel.
    EXPECT_EQ(At(36, 36), clRed);
    EXPECT_NE(At(37, 37), clRed);
}

// --- Round bevel ---------------------------------------------------------------------------------

TQuSBevel* MakeRound(TQuSBevel& bevel, TBevelStyle style)
{
    // Round mode has to be on before the colours are set: a later change builds the shade, and
    // switching the mode does not. White to black makes light and dark sides easy to tell apart.
    bevel.SetRoundMode(true);
    bevel.SetStyle(style);
    bevel.SetColorShadowFrom(clWhite);
    bevel.SetColorShadowTo(clBlack);
    bevel.SetColor(clAqua);
    return &bevel;
}

TEST_F(BevelDrawing, RoundShadeExistsOnlyAfterAChangeInRoundMode)
{
    TQuSBevel plain;
    // A change outside round mode builds no shade.
    plain.SetColor(clRed);
    EXPECT_EQ(plain.RoundShade(), nullptr);
    TQuSBevel round;
    round.SetRoundMode(true);
    // Turning the mode on does not build it either; the colour change that follows does.
    EXPECT_EQ(round.RoundShade(), nullptr);
    round.SetColorShadowFrom(clWhite);
    ASSERT_NE(round.RoundShade(), nullptr);
    EXPECT_EQ(round.RoundShade()->Width(), 30);
    EXPECT_EQ(round.RoundShade()->Canvas()->Pixels(0, 0), clWhite);
    EXPECT_EQ(round.RoundShade()->Canvas()->Pixels(29, 29), ColorToRGB(ColorStep(clWhite, clBtnShadow, 30, 29)))
        << "the bottom-right corner is one step before the end colour";
}

TEST_F(BevelDrawing, RoundBevelDrawsNothingWhenItCannot)
{
    const QImage before = bitmap.Image();
    // Changed but not in round mode, so there is no shade to paint with.
    TQuSBevel noMode;
    noMode.SetColor(clRed);
    TRect r(0, 0, 40, 40);
    noMode.DrawRoundBevel(c(), r, 0, 0);
    EXPECT_EQ(r, Rect(0, 0, 40, 40));
    TQuSBevel round;
    MakeRound(round, bsRaised);
    // Width 2 on both sides uses up the 4 pixels. Unlike DrawBevel, the round version then leaves
    // the rectangle alone instead of inverting it.
    TRect small(0, 0, 4, 4);
    round.DrawRoundBevel(c(), small, 0, 0);
    EXPECT_EQ(small, Rect(0, 0, 4, 4));
    EXPECT_EQ(bitmap.Image(), before);
}

TEST_F(BevelDrawing, RoundBevelShadesTheRingAndKeepsTheCorners)
{
    for (TBevelStyle style : {bsRaised, bsLowered}) {
        // Restores the fuchsia background, so the second style is not judged on pixels left by the
        // first.
        SetUp();
        TQuSBevel bevel;
        MakeRound(bevel, style);
        bevel.SetWidth(6);
        TRect r(10, 10, 71, 71);
        bevel.DrawRoundBevel(c(), r, 0, 0);
        EXPECT_EQ(r, Rect(21, 21, 60, 60)) << "Width 6 + Spacing 5";
        EXPECT_EQ(At(10, 10), clFuchsia) << "outside the circle";
        EXPECT_EQ(At(70, 70), clFuchsia);
        EXPECT_EQ(At(40, 40), clAqua) << "the face";
        // Upper-left and lower-right of the ring.
        const TColor upperLeft = At(20, 20), lowerRight = At(60, 60);
        // White to black gives equal channels, so red alone serves as brightness. Raised is
        // lighter at the upper left, and lowered must turn that round.
        const bool raisedLook = GetRValue(upperLeft) > GetRValue(lowerRight);
        EXPECT_EQ(raisedLook, style == bsRaised);
        EXPECT_EQ(c()->ClipRect(), Rect(0, 0, 80, 80)) << "back to the clip rectangle in force";
    }
}

TEST_F(BevelDrawing, RoundBevelClipsExactlyToTheCircle)
{
    // The ring reaches every pixel of the ellipse Ellipse(R) would fill, and no other.
    TBitmap reference(80, 80);
    reference.Canvas()->Brush()->SetColor(clFuchsia);
    reference.Canvas()->FillRect(Rect(0, 0, 80, 80));
    reference.Canvas()->Pen()->SetColor(clBlack);
    reference.Canvas()->Brush()->SetColor(clBlack);
    reference.Canvas()->Ellipse(10, 10, 61, 61);
    TQuSBevel bevel;
    MakeRound(bevel, bsRaised);
    TRect r(10, 10, 61, 61);
    bevel.DrawRoundBevel(c(), r, 0, 0);
    // Compares only whether a pixel was painted, not its colour. This works because none of the
    // bevel's colours is fuchsia.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            EXPECT_EQ(At(x, y) == clFuchsia, reference.Canvas()->Pixels(x, y) == clFuchsia) << x << "," << y;
}

TEST_F(BevelDrawing, RoundBevelWithSurfaceGradientStaysClippedToTheFace)
{
    TQuSBevel bevel;
    MakeRound(bevel, bsRaised);
    bevel.SurfaceGrad()->SetColorFrom(clYellow);
    bevel.SurfaceGrad()->SetColorTo(clYellow);
    bevel.SurfaceGrad()->SetVisible(true);
    TRect r(0, 0, 61, 61);
    bevel.DrawRoundBevel(c(), r, 0, 0);
    EXPECT_EQ(At(30, 30), clYellow);
    EXPECT_NE(At(30, 1), clYellow) << "the ring is not covered";
    // With a visible gradient the narrower clip is still in force when the call returns, whereas
    // the plain round bevel puts the old one back. Whoever draws next on this canvas is confined
    // to the face.
    EXPECT_EQ(c()->ClipRect(), Rect(2, 2, 59, 59)) << "clipped to the face ellipse (0,0,61,61) inset by Width";
}

} // namespace
