/*
 * Checks the horizontal slider by putting one on a form, sending it mouse events and reading back
 * its digit, geometry and painted pixels. Positions are digits from 0 to 1000, and the tests tie
 * them to the columns of the trench in both directions: a set digit places the knob, and a press
 * or drag gives a digit. Rectangles have an exclusive Right and Bottom, which explains the - 1 in
 * many expectations.
 */
#include "library/controls/QuHSlide.h"
#include "platform/forms/ClassRegistry.h"
#include "tests/library/controls/InputTestSupport.h"
#include <QMetaProperty>

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuHSlider::THSliderOptions;

class HorizontalSlider : public InputForm {
protected:
    // The y of the trench's middle row.
    static int TrenchY(const TQuHSlider* s) { return (s->Trench().Top + s->Trench().Bottom - 1) / 2; }
};

} // namespace

TEST(HSliderStart, StartValuesAndWhatIsAlwaysStored)
{
    TQuHSlider s;
    EXPECT_EQ(s.Width(), 313);
    EXPECT_EQ(s.Height(), 105);
    EXPECT_EQ(s.ButtonSize(), 30);
    EXPECT_EQ(s.ColorTrench(), clGreen);
    EXPECT_EQ(s.Options(), TQuHSlider::AllOptions());
    EXPECT_TRUE(s.EnableMouseJump());
    EXPECT_FALSE(s.IsEnableMouseJumpStored());
    s.SetEnableMouseJump(false);
    EXPECT_TRUE(s.IsEnableMouseJumpStored()) << "a form keeps a switched-off jump";
    const QMetaObject* meta = s.metaObject();
    for (const char* name : {"ButtonSize", "ColorTrench", "Options"}) {
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
        // indexOfMethod gives a negative index for an unknown signature, so the property must have
        // no such query method at all.
        EXPECT_LT(meta->indexOfMethod(QByteArray("Is") + name + "Stored()"), 0) << name << " is always stored";
    }
    EXPECT_LT(meta->indexOfProperty("BevelValue"), 0) << "no value box";
    EXPECT_NE(FindComponentClass("TQuHSlider"), nullptr);
}

class HKnobEnds : public HorizontalSlider, public ::testing::WithParamInterface<int> {};

TEST_P(HKnobEnds, KnobCentreRunsAlongTheTrench)
{
    const int digit = GetParam();
    auto* s = Make<TQuHSlider>([digit](TQuHSlider* s) { s->SetDigit(digit); });
    const TRect t = s->Trench();
    const TPoint c = s->KnobCentre();
    EXPECT_EQ(c.Y, TrenchY(s));
    // Digit 0 stands one column before the trench and digit 1000 on its last column, so the full
    // range covers exactly t.Width() steps.
    if (digit == 0) {
        EXPECT_EQ(c.X, t.Left - 1) << "the trench's frame column";
    }
    if (digit == 1000) {
        EXPECT_EQ(c.X, t.Right - 1) << "the trench's last column";
    }
    EXPECT_EQ(At(s, c), Rgb(clGreen));
    EXPECT_EQ(At(s, c.X, c.Y - s->ButtonSize() / 2 + 3), Rgb(clBlack)) << "the knob stands upright";
}

INSTANTIATE_TEST_SUITE_P(EndsAndMiddle, HKnobEnds, ::testing::Values(0, 500, 1000));

TEST_F(HorizontalSlider, PressesAndDragMapTheTrench)
{
    auto* s = Make<TQuHSlider>();
    const TRect t = s->Trench(), lane = s->KnobLane();
    EXPECT_EQ(s->ActiveRect(), lane);
    const int y = TrenchY(s);
    Press(s, lane.Left, y);
    Release(s, lane.Left, y);
    EXPECT_EQ(s->Digit(), 0);
    // Ten rows below the middle give the same kind of result, since the row of a press within the
    // lane does not matter.
    Press(s, lane.Right - 1, y + 10);
    Release(s, lane.Right - 1, y + 10);
    EXPECT_EQ(s->Digit(), 1000);

    int changes = 0, endings = 0;
    s->OnValueChange = [&](TObject*) { ++changes; };
    s->OnValueChanged = [&](TObject*) { ++endings; };
    // The digits one trench column is worth; a mouse at t.Left + 30 must give 30 times this,
    // rounded.
    const double perPixel = 1000.0 / t.Width();
    Press(s, t.Left + 20, y);
    for (int dx = 21; dx <= 30; ++dx)
        Move(s, t.Left + dx, y);
    EXPECT_EQ(s->Digit(), static_cast<int>(std::lround(30 * perPixel)));
    Move(s, t.Left + 40, y + 200); // below the control
    EXPECT_EQ(s->Digit(), static_cast<int>(std::lround(40 * perPixel)));
    Move(s, -50, y);
    EXPECT_EQ(s->Digit(), 0);
    Release(s, -50, y);
    // One change for the press at 20, ten for the moves from 21 to 30, one for 40 and one for the
    // clamped 0 make 13; the release adds none.
    EXPECT_EQ(changes, 13);
    EXPECT_EQ(endings, 1);
}

TEST_F(HorizontalSlider, WithoutMouseJumpTheActiveAreaIsTheKnob)
{
    auto* s = Make<TQuHSlider>([](TQuHSlider* s) { s->SetEnableMouseJump(false); });
    s->SetValue(50);
    const TPoint c = s->KnobCentre();
    const TRect a = s->ActiveRect();
    EXPECT_EQ(a.Left, c.X - 6 + 1);
    // Thirteen columns, from c.X - 5 to c.X + 7, so the press at c.X + 30 misses the knob and must
    // leave digit 500.
    EXPECT_EQ(a.Right, a.Left + 12 + 1);
    EXPECT_EQ(a.Top, s->KnobLane().Top);
    Press(s, c.X + 30, c.Y);
    Release(s, c.X + 30, c.Y);
    EXPECT_EQ(s->Digit(), 500);
    Press(s, c.X, c.Y);
    Move(s, c.X + 25, c.Y + 60);
    Release(s, c.X + 25, c.Y + 60);
    // The mouse column is rounded to a digit and the digit back to a column, which can cost one
    // pixel.
    EXPECT_NEAR(s->KnobCentre().X, c.X + 25, 1) << "the drag follows the mouse beyond the knob";
}

TEST_F(HorizontalSlider, WithoutScaleTextTheTrenchMovesUp)
{
    auto* text = Make<TQuHSlider>();
    auto* plain = Make<TQuHSlider>([](TQuHSlider* s) { s->SetOptions(TQuHSlider::AllOptions() - Opt{TQuHSlider::opScaleText}); },
                                   10, 150);
    const TScaleSettings& sc = *text->ScaleSettings();
    EXPECT_TRUE(plain->ScaleSettings()->Labels.isEmpty());
    // Each division truncates by itself, so the terms must not be merged: a height of 11 gives 3 +
    // 5 = 8, while 5 * 11 / 6 gives 9.
    EXPECT_EQ(text->Trench().Top - plain->Trench().Top, sc.LabelHeight / 3 + sc.LabelHeight / 2 + sc.LabelGap);
    EXPECT_EQ(text->Trench().Left - plain->Trench().Left, sc.LabelWidth / 2 - plain->KnobLength() / 2);
}

TEST_F(HorizontalSlider, TooSmallPaintsTheFaceOnly)
{
    auto* s = Make<TQuHSlider>([](TQuHSlider* s) { s->SetBounds(s->Left(), s->Top(), 60, 30); });
    EXPECT_TRUE(s->TooSmall());
    // A slider too small to show its parts still has to take and keep a value.
    s->SetValue(80);
    EXPECT_EQ(s->Digit(), 800);
}
