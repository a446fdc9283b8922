/*
 * Exercises a vertical slider by simulated mouse actions and value changes, then checks its digit,
 * its events and its picture. A press sets the digit from the mouse row and moves keep following
 * it until the release; a coupled meter and OnValueChange receive the steps, while OnValueChanged
 * comes once at the end. Positions are derived from the trench, along which digits 0 to 1000 are
 * spread from bottom to top. A subclass that counts Paint calls shows that dragging draws only
 * what moves. The closing tests cover small sizes and an empty digital range.
 */
#include "library/controls/QuVMeter.h"
#include "library/controls/QuVSlide.h"
#include "platform/forms/ClassRegistry.h"
#include "tests/library/controls/InputTestSupport.h"
#include <QMetaProperty>

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuVSlider::TVSliderOptions;

// A slider that counts its full paints.
class TCountingSlider : public TQuVSlider {
public:
    using TQuVSlider::TQuVSlider;
    // Stays unchanged while the slider draws its moving parts directly, since only Paint raises
    // it.
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        TQuVSlider::Paint();
    }
};

class VerticalSlider : public InputForm {
protected:
    // The x of the trench's middle column.
    static int TrenchX(const TQuVSlider* s) { return (s->Trench().Left + s->Trench().Right - 1) / 2; }
};

} // namespace

// --- Start values ---------------------------------------------------------------------------------

TEST(VSliderStart, StartValuesOwnedSettingsAndRegistration)
{
    // No form and no Loaded call: these are the values the constructor leaves.
    TQuVSlider s;
    EXPECT_EQ(s.Width(), 105);
    EXPECT_EQ(s.Height(), 289);
    EXPECT_EQ(s.ButtonSize(), 30);
    EXPECT_EQ(s.ColorTrench(), clGreen);
    EXPECT_EQ(s.Options(), TQuVSlider::AllOptions());
    EXPECT_TRUE(s.EnableMouseJump());
    EXPECT_FLOAT_EQ(s.Value(), 10);
    // The default scale has ten digits to one unit, so a value of 10 is digit 100.
    EXPECT_EQ(s.Digit(), 100);
    EXPECT_EQ(s.BevelOuter()->Spacing(), 5);
    EXPECT_EQ(s.BevelOuter()->BevelLine(), blOuter);
    EXPECT_EQ(s.BevelOuter()->Width(), 2);
    EXPECT_EQ(s.BevelValue()->Style(), bsLowered);
    EXPECT_EQ(s.BevelValue()->Color(), clBlack);
    EXPECT_EQ(s.BevelValue()->Spacing(), 0);
    EXPECT_EQ(s.FontValue()->Color(), clLime);
    EXPECT_EQ(s.FontValue()->Name(), "System");
    EXPECT_EQ(s.FontValue()->Size(), 10);
    EXPECT_FALSE(s.ScaleSettings()->DrawLine());
    EXPECT_EQ(s.ScaleSettings()->SubSteps(), 5);
    EXPECT_EQ(s.ScaleSettings()->Font()->Size(), 8);
    for (const char* name : {"IsEnableMouseJumpStored", "IsButtonSizeStored", "IsColorTrenchStored", "IsOptionsStored",
                             "IsDigitStored"}) {
        // Starts as the opposite of the expected answer, so a call that leaves it untouched fails
        // the test.
        bool stored = true;
        ASSERT_TRUE(QMetaObject::invokeMethod(&s, name, Q_RETURN_ARG(bool, stored))) << name;
        EXPECT_FALSE(stored) << name << ": a new slider stores only what has no default";
    }
    EXPECT_TRUE(s.IsFontStored()) << "the inputs have their own font";
    const TRegisteredClass* registered = FindComponentClass("TQuVSlider");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->MetaObject, &TQuVSlider::staticMetaObject);
}

TEST(VSliderStart, ButtonSizeIsKeptWithinMinimumAndWidth)
{
    TQuVSlider s;
    // The bounds are 18 and the width of 105: 5 and -7 rise to 18, 500 drops to 105, and 40 stays.
    const std::pair<int, int> cases[] = {{5, 18}, {500, 105}, {40, 40}, {-7, 18}};
    for (const auto& [set, stored] : cases) {
        s.SetButtonSize(set);
        EXPECT_EQ(s.ButtonSize(), stored) << set;
    }
}

// --- Knob position --------------------------------------------------------------------------------

class KnobEnds : public VerticalSlider, public ::testing::WithParamInterface<int> {};

TEST_P(KnobEnds, KnobCentreRunsFromTheBottomRowToTheTopRowOfTheTrench)
{
    const int digit = GetParam();
    auto* s = Make<TQuVSlider>([digit](TQuVSlider* s) { s->SetDigit(digit); });
    const TRect t = s->Trench();
    const TPoint c = s->KnobCentre();
    EXPECT_EQ(c.X, TrenchX(s));
    // The centre travels the whole trench height, from Bottom at 0 to Top at 1000. The drag test
    // relies on this when it converts pixels to digits.
    if (digit == 0) {
        EXPECT_EQ(c.Y, t.Bottom);
    }
    if (digit == 1000) {
        EXPECT_EQ(c.Y, t.Top);
    }
    if (digit == 500) {
        EXPECT_NEAR(c.Y, (t.Top + t.Bottom) / 2, 1);
    }
    EXPECT_EQ(At(s, c), Rgb(clGreen)) << "the knob's centre in the colour without focus";
    // With a size of 30 the outline is 12 columns right of the centre, and the face begins again
    // at 13.
    EXPECT_EQ(At(s, c.X + s->ButtonSize() / 2 - 3, c.Y), Rgb(clBlack)) << "its outline";
    EXPECT_EQ(At(s, c.X + s->ButtonSize() / 2 - 2, c.Y), Rgb(clBtnFace)) << "its face";
}

INSTANTIATE_TEST_SUITE_P(EndsAndMiddle, KnobEnds, ::testing::Values(0, 500, 1000));

TEST_F(VerticalSlider, KnobLaneIsTheActiveAreaAndCoversTheTrench)
{
    auto* s = Make<TQuVSlider>();
    const TRect lane = s->KnobLane();
    EXPECT_EQ(s->ActiveRect(), lane);
    // The lane is the button size of 30 plus one column.
    EXPECT_EQ(lane.Width(), 31);
    EXPECT_EQ(lane.Top, s->Trench().Top - 1 - s->KnobLength() / 2) << "the lane reaches half a knob beyond the trench";
    EXPECT_EQ(lane.Bottom, s->Trench().Bottom + 1 + s->KnobLength() / 2);
    EXPECT_EQ(At(s, TrenchX(s), s->Trench().Top + 5), Rgb(clGreen)) << "trench fill";
    EXPECT_EQ(At(s, s->Trench().Left - 1, s->Trench().Top + 5), Rgb(clBtnShadow)) << "trench frame";
}

// --- Mouse ----------------------------------------------------------------------------------------

TEST_F(VerticalSlider, PressBeyondTheTrenchEndsJumpsToTheEnds)
{
    auto* s = Make<TQuVSlider>();
    const TRect lane = s->KnobLane();
    // The last row of the lane lies below the trench, so the position is limited to digit 0; the
    // lane's first row is limited to 1000 in the same way.
    Press(s, TrenchX(s), lane.Bottom - 1);
    Release(s, TrenchX(s), lane.Bottom - 1);
    EXPECT_EQ(s->Digit(), 0);
    Press(s, TrenchX(s) + 10, lane.Top);
    Release(s, TrenchX(s) + 10, lane.Top);
    EXPECT_EQ(s->Digit(), 1000);
    Press(s, 3, lane.Top + 20); // beside the lane
    Release(s, 3, lane.Top + 20);
    EXPECT_EQ(s->Digit(), 1000);
}

TEST_F(VerticalSlider, DragFollowsTheMouseEverywhereAndAnIndicatorFollowsEveryStep)
{
    auto* meter = new TQuVMeter(&form);
    meter->SetBounds(200, 10, meter->Width(), meter->Height());
    meter->Loaded();
    auto* s = Make<TQuVSlider>([](TQuVSlider* s) {
        s->SignalSettings()->SetValueFrom(-40);
        s->SignalSettings()->SetValueTo(160);
        s->SignalSettings()->SetValueUnit("bar");
    });
    // Coupling passes the slider's range and unit on to the meter, which is not given them
    // anywhere else here.
    s->SetValueIndicator(meter);
    EXPECT_FLOAT_EQ(meter->SignalSettings()->ValueFrom(), -40);
    EXPECT_EQ(meter->SignalSettings()->ValueUnit(), "bar");
    int changes = 0, endings = 0;
    bool followed = true;
    // The handler compares the two values while the event is running, so the meter has to be
    // updated before OnValueChange is raised.
    s->OnValueChange = [&](TObject*) {
        ++changes;
        followed = followed && meter->Value() == s->Value();
    };
    s->OnValueChanged = [&](TObject*) { ++endings; };

    const TRect t = s->Trench();
    const int x = TrenchX(s);
    // Digits for each row of the trench: at 200 rows one pixel is 5 digits, and a press 10 rows
    // above the bottom gives 50.
    const double perPixel = 1000.0 / t.Height();
    Press(s, x, t.Bottom - 10);
    EXPECT_EQ(s->Digit(), static_cast<int>(std::lround(10 * perPixel)));
    for (int dy = 11; dy <= 20; ++dy)
        Move(s, x, t.Bottom - dy);
    EXPECT_EQ(s->Digit(), static_cast<int>(std::lround(20 * perPixel)));
    // One change comes from the press and ten from the moves 11 to 20. This holds as long as each
    // pixel gives a new digit.
    EXPECT_EQ(changes, 11);
    Move(s, x + 150, t.Bottom - 30); // off the control, on the form
    EXPECT_EQ(s->Digit(), static_cast<int>(std::lround(30 * perPixel)));
    // Beyond the trench the digit stays limited to the end, and on the way back it follows the
    // mouse at once, with no offset kept.
    Move(s, x, -40); // above the control
    EXPECT_EQ(s->Digit(), 1000);
    Move(s, x, t.Bottom - 5); // back on the trench
    EXPECT_EQ(s->Digit(), static_cast<int>(std::lround(5 * perPixel)));
    // OnValueChanged marks the end of a drag, so none may come before the button is released.
    EXPECT_EQ(endings, 0);
    Release(s, x, t.Bottom - 5);
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(followed) << "the meter has the slider's value at every step";
    EXPECT_FLOAT_EQ(meter->Value(), s->Value());
}

TEST_F(VerticalSlider, WithoutMouseJumpOnlyTheKnobStartsADrag)
{
    auto* s = Make<TQuVSlider>([](TQuVSlider* s) {
        s->SetEnableMouseJump(false);
        s->SetValue(50);
    });
    const TPoint knob = s->KnobCentre();
    // 30 rows below the centre is still in the lane but off the knob; with jumping switched on,
    // this press would have moved the slider.
    Press(s, knob.X, knob.Y + 30); // on the lane beside the knob
    EXPECT_FALSE(s->Sliding());
    Release(s, knob.X, knob.Y + 30);
    EXPECT_EQ(s->Digit(), 500);
    Press(s, knob.X + 10, knob.Y + 2);
    EXPECT_TRUE(s->Sliding());
    Move(s, knob.X + 200, knob.Y - 20); // far outside the knob and the control
    Release(s, knob.X + 200, knob.Y - 20);
    EXPECT_GT(s->Digit(), 500);
    const TPoint moved = s->KnobCentre();
    // The press was 2 rows below the centre, yet the knob ends exactly on the mouse row: the
    // centre goes to the mouse and the grab offset is dropped.
    EXPECT_EQ(moved.Y, knob.Y - 20);
    EXPECT_EQ(s->ActiveRect().Top, moved.Y - 6) << "the active area follows the knob";
}

TEST_F(VerticalSlider, DragRedrawsOnlyKnobAndValueBoxWithoutAFullPaint)
{
    auto* s = Make<TCountingSlider>();
    const int paints = s->paints;
    const QImage before = s->Surface().copy();
    const TRect t = s->Trench();
    Press(s, TrenchX(s), t.Bottom - 40);
    for (int dy = 41; dy <= 60; dy += 3)
        Move(s, TrenchX(s), t.Bottom - dy);
    Release(s, TrenchX(s), t.Bottom - 60);
    EXPECT_EQ(s->paints, paints);
    EXPECT_FALSE(s->PaintPending());
    const QRect changed = DifferenceBox(before, s->Surface());
    const TRect lane = s->KnobLane(), box = s->ValueRect();
    // The | of two QRects is their bounding rectangle, which includes whatever lies between lane
    // and box.
    const QRect allowed = QRect(lane.Left, lane.Top, lane.Width(), lane.Height()) |
                          QRect(box.Left, box.Top, box.Width(), box.Height());
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(allowed.contains(changed)) << "changed area outside knob lane and value box";

    // What the drag drew is what a full paint draws.
    const QImage dragged = s->Surface().copy();
    PaintNow(s);
    EXPECT_TRUE(DifferenceBox(dragged, s->Surface()).isEmpty());
}

// --- Colours and texts ------------------------------------------------------------------------------

TEST_F(VerticalSlider, KnobShowsFocusAndDisabledColours)
{
    auto* s = Make<TQuVSlider>();
    // A second slider is there to take the focus away from the first.
    auto* other = Make<TQuVSlider>({}, 150);
    const TPoint c = s->KnobCentre();
    const int rim = c.X + s->ButtonSize() / 2 - 3;
    s->SetFocus();
    EXPECT_EQ(At(s, c), Rgb(clLime));
    other->SetFocus();
    EXPECT_EQ(At(s, c), Rgb(clGreen));
    // A changed colour is checked after a paint, unlike a focus change, which has to show without
    // PaintNow.
    s->SetColorNonFocus(clYellow);
    PaintNow(s);
    EXPECT_EQ(At(s, c), Rgb(clYellow));
    EXPECT_EQ(At(s, rim, c.Y), Rgb(clBlack));
    s->SetEnabled(false);
    PaintNow(s);
    EXPECT_EQ(At(s, c), Rgb(clBtnShadow));
    EXPECT_EQ(At(s, rim, c.Y), Rgb(clBtnShadow)) << "a disabled knob has no black outline";
}

TEST_F(VerticalSlider, DisabledNamesUnitAndValueAreGreyed)
{
    auto* s = Make<TQuVSlider>([](TQuVSlider* s) {
        s->SignalSettings()->SetName1("Flow");
        s->SignalSettings()->SetValueUnit("l/s");
        s->Font()->SetColor(clRed);
        s->FontValue()->SetColor(clYellow);
        s->SetValue(42.5f);
    });
    auto count = [&](QRgb colour) {
        int n = 0;
        for (int y = 0; y < s->Height(); ++y)
            for (int x = 0; x < s->Width(); ++x)
                n += At(s, x, y) == colour;
        return n;
    };
    ASSERT_GT(count(Rgb(clRed)), 0) << "names and unit in the font colour";
    ASSERT_GT(count(Rgb(clYellow)), 0) << "the value in the value font's colour";
    s->SetEnabled(false);
    PaintNow(s);
    EXPECT_EQ(count(Rgb(clRed)), 0);
    EXPECT_EQ(count(Rgb(clYellow)), 0);
}

TEST_F(VerticalSlider, ValueBoxShowsTheValueAtRunTimeAndTheSampleInDesignMode)
{
    // The box's expected picture: the text right-aligned on black in the value font.
    auto expected = [](const TQuVSlider* s, const QString& text) {
        const TRect r = s->ValueRect();
        TBitmap b(r.Width(), r.Height());
        TCanvas* c = b.Canvas();
        c->Brush()->SetColor(clBlack);
        c->FillRect(TRect(0, 0, r.Width(), r.Height()));
        c->SetFont(s->FontValue());
        c->Brush()->SetStyle(bsClear);
        c->TextOut(r.Width() - c->TextWidth(text), 0, text);
        return b.Image();
    };
    auto shown = [](const TQuVSlider* s) {
        const TRect r = s->ValueRect();
        return s->Surface().copy(r.Left, r.Top, r.Width(), r.Height()).convertToFormat(QImage::Format_RGB32);
    };
    auto* s = Make<TQuVSlider>([](TQuVSlider* s) { s->SetValue(42.5f); });
    EXPECT_TRUE(DifferenceBox(shown(s), expected(s, "42.5")).isEmpty());
    // The designing slider has a value too, but its box must show the format sample instead.
    auto* d = Make<TQuVSlider>([](TQuVSlider* s) { s->SetDesigning(true); }, 150);
    EXPECT_TRUE(DifferenceBox(shown(d), expected(d, "##0.0")).isEmpty());
}

TEST_F(VerticalSlider, WithoutScaleTextTheMarginsAreHalfTheKnob)
{
    // At size 24 a third of the label is taller than half the knob, so the labels decide the
    // margin; the assertion below guards this.
    auto big = [](TQuVSlider* s) { s->ScaleSettings()->Font()->SetSize(24); };
    auto* withText = Make<TQuVSlider>(big);
    auto* without = Make<TQuVSlider>(
        [&](TQuVSlider* s) {
            big(s);
            s->SetOptions(TQuVSlider::AllOptions() - Opt{TQuVSlider::opScaleText});
        },
        150);
    EXPECT_TRUE(without->ScaleSettings()->Labels.isEmpty());
    const int label = withText->ScaleSettings()->LabelHeight;
    ASSERT_GT(label / 3, withText->KnobLength() / 2);
    // With labels the margin is a third of a label, without them half a knob. For a label of 36
    // and a knob of 12 that is 6 - 12, so the trench begins 6 rows higher.
    EXPECT_EQ(without->Trench().Top - withText->Trench().Top, without->KnobLength() / 2 - label / 3);
}

// --- Limits ---------------------------------------------------------------------------------------

TEST_F(VerticalSlider, TooSmallPaintsTheFaceOnlyAndStillTakesValues)
{
    auto* s = Make<TQuVSlider>([](TQuVSlider* s) { s->SetBounds(s->Left(), s->Top(), 40, 40); });
    EXPECT_TRUE(s->TooSmall());
    EXPECT_EQ(s->ButtonSize(), 30);
    const QImage before = s->Surface().copy();
    s->SetValue(70);
    EXPECT_EQ(s->Digit(), 700);
    EXPECT_TRUE(DifferenceBox(before, s->Surface()).isEmpty()) << "nothing drawn";
    for (int x = 1; x < 39; ++x) // inside the bevel's outer line
        EXPECT_NE(At(s, x, 20), Rgb(clBlack)) << "no value box squeezed over the face at " << x;
}

TEST_F(VerticalSlider, EmptyDigitalRangeNeitherMovesTheKnobNorTakesTheMouse)
{
    auto* s = Make<TQuVSlider>([](TQuVSlider* s) {
        // From and To are both 5, so the range is 0 and SetDigit(0) is limited to 5. Placing the
        // knob as a fraction of that range would divide by zero, so this case needs an answer of
        // its own: the bottom of the trench.
        s->SignalSettings()->SetDigitalFrom(5);
        s->SignalSettings()->SetDigitalTo(5);
        s->SetDigit(0); // limited to the one digit there is
    });
    EXPECT_EQ(s->SignalSettings()->DigitalRange(), 0);
    const TRect t = s->Trench();
    Press(s, TrenchX(s), t.Top + 3);
    Move(s, TrenchX(s), t.Top + 30);
    Release(s, TrenchX(s), t.Top + 30);
    EXPECT_EQ(s->Digit(), 5);
    EXPECT_EQ(s->KnobCentre().Y, t.Bottom);
}

TEST_F(VerticalSlider, NarrowSliderStillGetsTheSmallestKnob)
{
    auto* s = Make<TQuVSlider>([](TQuVSlider* s) {
        s->SetOptions(Opt{TQuVSlider::opScaleText});
        // A width of 12 is below the smallest knob of 18, so the minimum wins over the limit set
        // by the width. The lane of 19 is then wider than the control.
        s->SetBounds(s->Left(), s->Top(), 12, 289);
    });
    ASSERT_FALSE(s->TooSmall());
    EXPECT_EQ(s->ButtonSize(), 18);
    EXPECT_EQ(s->KnobLane().Width(), 19);
}
