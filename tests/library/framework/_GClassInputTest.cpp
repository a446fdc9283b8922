/*
 * Tests an analog input control that keeps its value within a range and is moved by code, keys,
 * wheel and mouse drag. Value tests use a loaded probe with event counters, while interaction
 * tests put the probe on a shown form and send mouse and key input through its window. The
 * counters separate two events: OnValueChange fires as the digit changes, and OnValueChanged fires
 * once when the action ends at a release. Handlers are attached after loading, so counts start
 * from zero with the digit at 100.
 */
#include "library/framework/_GClass.h"
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace qu;

namespace {

// An input whose active area is a rectangle and whose drag maps X onto the digit (ten per pixel);
// it records the hooks.
class TInputProbe : public TQuAnalogCControl {
public:
    explicit TInputProbe(TComponent* AOwner = nullptr) : TQuAnalogCControl(AOwner)
    {
        SetBounds(0, 0, 120, 60);
        activeRect_ = TRect(10, 10, 110, 50);
    }
    using TQuAnalogCControl::activeRect_;
    using TQuAnalogCControl::roundHit_;
    // One entry per MouseSlide call, with the new position and the one before it.
    std::vector<std::string> slides;
    int valueChangedRuns = 0;
    int settingsChangedRuns = 0;

protected:
    // The inherited method runs first, then the run is counted. Tests read the counter before an
    // action and compare the difference, since loading and earlier steps may already have run it.
    void ValueChanged() override
    {
        TQuAnalogCControl::ValueChanged();
        ++valueChangedRuns;
    }
    void SettingsChanged(TObject* Sender) override
    {
        TQuAnalogCControl::SettingsChanged(Sender);
        ++settingsChangedRuns;
    }
    void MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos) override
    {
        slides.push_back(std::to_string(X) + "," + std::to_string(Y) + " from " + std::to_string(LastPos.X) + "," +
                         std::to_string(LastPos.Y));
        TQuAnalogCControl::MouseSlide(Shift, X, Y, LastPos);
        // X 20 gives 100, the start digit, so a press there changes nothing; X 110, the right edge
        // of the active area, gives 1000. Positions further out rely on SetDigit to limit the
        // result.
        SetDigit((X - 10) * 10);
    }
};

// A loaded input counting its events.
struct Counted {
    TInputProbe input;
    int changes = 0;
    int endings = 0;
    // The handlers capture this, so the object has to stay where it was constructed.
    Counted()
    {
        input.Loaded();
        input.OnValueChange = [this](TObject*) { ++changes; };
        input.OnValueChanged = [this](TObject*) { ++endings; };
    }
};

// A shown form with one loaded input on it, focused; input arrives through the window.
class InputForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 300, 200);
        form.show();
        // Window input needs a window that is really on screen, so the set-up stops here if it
        // does not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        input = new TInputProbe(&form);
        input->SetParent(&form); // a windowed control's owner does not place it
        input->SetBounds(20, 30, 120, 60);
        input->Loaded();
        // A second place for the focus, so that tests can take it away from the input and see it
        // come back.
        other = new TWinControl(&form);
        other->SetParent(&form);
        other->SetBounds(200, 30, 40, 40);
        other->SetTabStop(true);
        QApplication::processEvents();
        input->OnValueChange = [this](TObject*) { ++changes; };
        input->OnValueChanged = [this](TObject*) { ++endings; };
    }
    QWindow* Window() { return form.windowHandle(); }
    // Positions in the tests are relative to the input, which sits at (20, 30): (20, 20) becomes
    // (40, 50) on the form.
    QPoint At(int x, int y) const { return input->mapTo(&form, QPoint(x, y)); }
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Window(), button, {}, At(x, y));
    }
    void Move(int x, int y) { QTest::mouseMove(Window(), At(x, y)); }
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(Window(), button, {}, At(x, y));
    }
    // Sends a press and a release. It goes to the focused control, so tests call SetFocus first.
    void Key(Qt::Key key) { QTest::keyClick(Window(), key); }
    // Sent straight to the input, not through the window, so it needs no focus. Qt counts 120 for
    // one ordinary wheel notch.
    void Wheel(int delta)
    {
        QWheelEvent e(QPointF(50, 30), QPointF(At(50, 30)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(input, &e);
    }

    TWinControl form;
    TInputProbe* input = nullptr;
    TWinControl* other = nullptr;
    int changes = 0;
    int endings = 0;
};

} // namespace

// --- Start values and loading ---------------------------------------------------------------------

TEST(AnalogInputStart, StartValuesAndAppearance)
{
    TInputProbe c;
    EXPECT_EQ(c.UpdateCount(), 1) << "the constructor's bracket stays open until Loaded";
    EXPECT_EQ(c.Digit(), 100);
    EXPECT_FLOAT_EQ(c.Value(), 10);
    EXPECT_EQ(c.ChangeLarge(), 10);
    EXPECT_EQ(c.ChangeSmall(), 1);
    EXPECT_EQ(c.ColorFocus(), clLime);
    EXPECT_EQ(c.ColorNonFocus(), clGreen);
    EXPECT_EQ(c.CursorSlide(), 5);
    EXPECT_TRUE(c.EnableKeyboard());
    EXPECT_FALSE(c.EnableMouseJump());
    EXPECT_TRUE(c.TabStop());
    EXPECT_FALSE(c.ParentFont());
    EXPECT_EQ(c.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(c.Font()->Size(), 10);
    EXPECT_FALSE(c.RoundHit());
    EXPECT_EQ(c.ValueIndicator(), nullptr);
    EXPECT_EQ(c.QuInfo(), SharedQuInfo());
    // This control closes its construction bracket in Loaded itself, unlike the indicator, which
    // needs an EndUpdate after it.
    c.Loaded();
    EXPECT_EQ(c.UpdateCount(), 0);
    EXPECT_TRUE(c.PaintPending()) << "closing the bracket invalidates";
    // 100 units over 1000 digits.
    EXPECT_FLOAT_EQ(c.SignalSettings()->ValuePerDigit(), 0.1f);
}

TEST(AnalogInputStart, ValuesSetWhileAFormIsReadSurviveLoaded)
{
    TInputProbe c;
    c.SetLoading(true);
    c.SetDigit(500);
    EXPECT_FLOAT_EQ(c.Value(), 50);
    // Widening the range to 0..200 changes the digit of a given value: the 42 set next must read
    // 210 after loading, not 420.
    c.SignalSettings()->SetValueTo(200);
    c.SetValue(42);
    c.Loaded();
    EXPECT_FLOAT_EQ(c.Value(), 42);
    EXPECT_EQ(c.Digit(), 210);
}

TEST(AnalogInputStart, PublishedPropertiesAndStoredDefaults)
{
    TInputProbe c;
    const QMetaObject* meta = c.metaObject();
    for (const char* name : {"Digit", "ChangeLarge", "ChangeSmall", "SignalSettings", "Value", "ColorFocus",
                             "ColorNonFocus", "CursorSlide", "EnableKeyboard", "ValueIndicator", "ParentFont", "Enabled",
                             "TabStop", "TabOrder", "Visible", "QuInfo", "PopupMenu"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_LT(meta->indexOfProperty("EnableMouseJump"), 0) << "published by the sliders only";
    // The start values are reported as not stored; the two properties changed below switch to
    // stored.
    EXPECT_FALSE(c.IsDigitStored());
    EXPECT_FALSE(c.IsColorFocusStored());
    EXPECT_FALSE(c.IsTabStopStored());
    c.SetChangeLarge(25);
    c.SetEnableKeyboard(false);
    EXPECT_TRUE(c.IsChangeLargeStored());
    EXPECT_TRUE(c.IsEnableKeyboardStored());
}

TEST(AnalogInputStart, SignalChangesReachTheHookOnlyAfterLoaded)
{
    TInputProbe c;
    c.SignalSettings()->SetValueUnit("bar");
    EXPECT_EQ(c.settingsChangedRuns, 0);
    c.Loaded();
    c.SignalSettings()->SetValueUnit("kPa");
    EXPECT_EQ(c.settingsChangedRuns, 1);
}

// --- Value model ------------------------------------------------------------------------------------

struct ValueCase {
    const char* name;
    float value;
    int digit;
    // The value read back is the one that was set, limited to the range, not one recomputed from
    // the digit: 10.04 stays 10.04 although its digit is 100.
    float stored;
};

class ValueLimits : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueLimits, ValueIsKeptInTheRangeAndGivesTheDigit)
{
    const ValueCase k = GetParam();
    Counted c;
    c.input.SetValue(k.value);
    EXPECT_EQ(c.input.Digit(), k.digit);
    EXPECT_FLOAT_EQ(c.input.Value(), k.stored);
    // 100 is the start digit, so a row that ends there must fire nothing.
    EXPECT_EQ(c.changes, k.digit == 100 ? 0 : 1);
}

// Infinity is limited to the top of the range here, where the indicator raises an error.
INSTANTIATE_TEST_SUITE_P(Table, ValueLimits,
                         ::testing::Values(ValueCase{"Above", 150, 1000, 100}, ValueCase{"Below", -5, 0, 0},
                                           ValueCase{"Inside", 33.3f, 333, 33.3f},
                                           ValueCase{"Infinite", std::numeric_limits<float>::infinity(), 1000, 100},
                                           ValueCase{"SameDigit", 10.04f, 100, 10.04f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalogInput, ValueGivingTheCurrentDigitIsKeptAndFiresNothing)
{
    Counted c;
    c.input.SetValue(50);
    c.changes = 0;
    const int runs = c.input.valueChangedRuns;
    // 50.04 gives 500.4, which rounds to the current digit 500, so the new value is kept without a
    // redraw or an event.
    c.input.SetValue(50.04f);
    EXPECT_FLOAT_EQ(c.input.Value(), 50.04f);
    EXPECT_EQ(c.input.Digit(), 500);
    EXPECT_EQ(c.changes, 0);
    EXPECT_EQ(c.input.valueChangedRuns, runs);
}

TEST(AnalogInput, NaNRaisesAndChangesNothing)
{
    Counted c;
    // NaN compares false with both ends of the range, so limiting cannot catch it as it catches
    // infinity; it is refused instead.
    EXPECT_THROW(c.input.SetValue(std::nanf("")), EInvalidOp);
    EXPECT_FLOAT_EQ(c.input.Value(), 10);
    EXPECT_EQ(c.input.Digit(), 100);
    EXPECT_EQ(c.changes, 0);
}

TEST(AnalogInput, DigitIsLimitedAfterTheEqualityTest)
{
    Counted c;
    c.input.SetDigit(1200);
    EXPECT_EQ(c.input.Digit(), 1000);
    EXPECT_FLOAT_EQ(c.input.Value(), 100);
    EXPECT_EQ(c.changes, 1);
    c.input.SetDigit(1200); // 1200 differs from 1000: the setter runs and limits again
    EXPECT_EQ(c.changes, 2);
    // Equals the current digit, so the setter returns before doing anything.
    c.input.SetDigit(1000);
    EXPECT_EQ(c.changes, 2);
    c.input.SetDigit(std::numeric_limits<int>::min());
    EXPECT_EQ(c.input.Digit(), 0);
    EXPECT_EQ(c.input.DigitText(), "0");
    EXPECT_EQ(c.input.ValueText(), "0.0");
}

TEST(AnalogInput, NoValueChangeEventWhileLoading)
{
    Counted c;
    c.input.SetLoading(true);
    c.input.SetDigit(300);
    EXPECT_EQ(c.changes, 0);
    // The event is held back during loading, but the change is still marked as pending.
    EXPECT_TRUE(c.input.ValueChangedPending());
}

// The result is start + up - down, limited to the range. A negative up is ignored, while a
// negative down moves up.
struct StepCase {
    const char* name;
    int start;
    int up, down;
    int result;
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, StepDigitMovesWithinTheRange)
{
    const StepCase k = GetParam();
    Counted c;
    c.input.SetDigit(k.start);
    c.input.StepDigit(k.up, k.down);
    EXPECT_EQ(c.input.Digit(), k.result);
}

// The huge rows would overflow plain int arithmetic: 500 plus the largest int does not fit, and
// the smallest int has no positive counterpart. They must still end at the limits.
INSTANTIATE_TEST_SUITE_P(
    Table, Steps,
    ::testing::Values(StepCase{"UpToTheTop", 995, 10, 0, 1000}, StepCase{"Down", 500, 0, 10, 490},
                      StepCase{"DownToTheBottom", 5, 0, 10, 0}, StepCase{"NegativeUpDoesNothing", 500, -5, 0, 500},
                      StepCase{"NegativeDownMovesUp", 500, 0, -5, 505},
                      StepCase{"HugeUp", 500, std::numeric_limits<int>::max(), 0, 1000},
                      StepCase{"HugeDown", 500, 0, std::numeric_limits<int>::max(), 0},
                      StepCase{"HugeNegativeDown", 500, 0, std::numeric_limits<int>::min(), 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalogInput, FocusColoursRunTheSettingsHookWhenTheyChange)
{
    Counted c;
    const int runs = c.input.settingsChangedRuns;
    // clLime is already the focus colour, so the hook must not run.
    c.input.SetColorFocus(clLime);
    EXPECT_EQ(c.input.settingsChangedRuns, runs);
    c.input.SetColorFocus(clRed);
    c.input.SetColorNonFocus(clNavy);
    EXPECT_EQ(c.input.settingsChangedRuns, runs + 2);
}

// --- Value indicator ----------------------------------------------------------------------------------

TEST(AnalogInput, IndicatorTakesRangeUnitFormatAndValue)
{
    TWinControl form;
    auto* input = new TInputProbe(&form);
    input->Loaded();
    auto* meter = new TQuAnalogGControl(&form);
    meter->Loaded();
    // The meter needs this second call to close its construction bracket; the input closed its own
    // in Loaded.
    meter->EndUpdate();
    input->SignalSettings()->SetValueFrom(-20);
    input->SignalSettings()->SetValueTo(60);
    input->SignalSettings()->SetValueUnit("°C");
    input->SignalSettings()->SetValueFormat("0.00");
    input->SetValue(25);
    // Making the link copies the range, unit, format and value set so far; nothing has to change
    // afterwards to bring the meter up to date.
    input->SetValueIndicator(meter);
    EXPECT_FLOAT_EQ(meter->SignalSettings()->ValueFrom(), -20);
    EXPECT_FLOAT_EQ(meter->SignalSettings()->ValueTo(), 60);
    EXPECT_EQ(meter->SignalSettings()->ValueUnit(), "°C");
    EXPECT_EQ(meter->SignalSettings()->ValueFormat(), "0.00");
    EXPECT_FLOAT_EQ(meter->Value(), input->Value());
    input->StepDigit(1, 0);
    // Compared with the input instead of a fixed number, because a step of one digit is now 80 /
    // 1000 = 0.08 units.
    EXPECT_FLOAT_EQ(meter->Value(), input->Value());
    input->SignalSettings()->SetName1("Oven");
    EXPECT_EQ(meter->SignalSettings()->Name1(), "Oven") << "later settings follow";

    delete meter;
    EXPECT_EQ(input->ValueIndicator(), nullptr) << "the removal notice clears the link";
    input->StepDigit(1, 0); // nothing left to reach
}

// --- Keys ------------------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    Qt::Key key;
    int result; // from Digit 500
};

class Keys : public InputForm, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, KeyStepsAndReleaseEndsTheAction)
{
    const KeyCase k = GetParam();
    input->SetDigit(500);
    input->SetFocus();
    Key(Qt::Key_Shift); // ends the action of the code change above
    changes = endings = 0;
    Key(k.key);
    EXPECT_EQ(input->Digit(), k.result);
    // One change comes from the press and one ending from the release.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(endings, 1);
}

// From 500, the page keys move by ChangeLarge (10) and the arrows by ChangeSmall (1), while Home
// and End go to the ends of the range.
INSTANTIATE_TEST_SUITE_P(Table, Keys,
                         ::testing::Values(KeyCase{"PageUp", Qt::Key_PageUp, 510},
                                           KeyCase{"PageDown", Qt::Key_PageDown, 490},
                                           KeyCase{"End", Qt::Key_End, 1000}, KeyCase{"Home", Qt::Key_Home, 0},
                                           KeyCase{"Left", Qt::Key_Left, 499}, KeyCase{"Down", Qt::Key_Down, 499},
                                           KeyCase{"Up", Qt::Key_Up, 501}, KeyCase{"Right", Qt::Key_Right, 501}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputForm, KeysStayWithTheInputAndOnlyAChangeEndsWithAnEvent)
{
    input->SetFocus();
    Key(Qt::Key_Shift);
    endings = 0;
    Key(Qt::Key_A);
    EXPECT_EQ(endings, 0) << "a release without a change reports nothing";
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right);
    EXPECT_TRUE(input->Focused()) << "the arrows do not move the focus";
    EXPECT_EQ(input->Digit(), 103);
    // Three key clicks are three releases after a change, so three endings.
    EXPECT_EQ(endings, 3);
}

TEST_F(InputForm, WithoutKeyboardTheKeysDoNothingButTheWheelSteps)
{
    input->SetEnableKeyboard(false);
    input->SetFocus();
    Key(Qt::Key_PageUp);
    Key(Qt::Key_Home);
    EXPECT_EQ(input->Digit(), 100);
    // The wheel is not covered by EnableKeyboard.
    Wheel(120);
    EXPECT_EQ(input->Digit(), 101);
}

TEST_F(InputForm, KeyHandlerThatTakesTheKeyStopsTheStep)
{
    input->SetFocus();
    // The key is passed by reference; setting it to 0 tells the control that it has been dealt
    // with.
    input->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) { key = 0; };
    Key(Qt::Key_PageUp);
    EXPECT_EQ(input->Digit(), 100);
}

TEST_F(InputForm, ChangeFromCodeIsReportedAtTheNextRelease)
{
    input->SetDigit(300);
    EXPECT_EQ(endings, 0);
    input->SetFocus();
    // Shift moves nothing, but its release ends the pending action and reports the change made by
    // code. The second click finds nothing pending.
    Key(Qt::Key_Shift);
    EXPECT_EQ(endings, 1);
    Key(Qt::Key_Shift);
    EXPECT_EQ(endings, 1);
}

// --- Wheel -------------------------------------------------------------------------------------------------

struct WheelCase {
    const char* name;
    std::vector<int> deltas;
    int result; // from Digit 100
};

class WheelDeltas : public InputForm, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelDeltas, OneStepPerNotchCollectedInEitherDirection)
{
    const WheelCase k = GetParam();
    for (int delta : k.deltas)
        Wheel(delta);
    EXPECT_EQ(input->Digit(), k.result);
    // Several notches in one event are still reported digit by digit: a delta of 240 from 100
    // gives 101 and 102, two changes.
    EXPECT_EQ(changes, std::abs(k.result - 100));
}

// Deltas add up until they reach 120. Five times 24 is one step, four times 24 is 96 and gives
// none, and 60 - 60 + 60 leaves 60 and gives none. Four times -40 gives one step down. The largest
// int holds millions of notches, but the digit stops at 1000 after 900 changes.
INSTANTIATE_TEST_SUITE_P(
    Table, WheelDeltas,
    ::testing::Values(WheelCase{"NotchAway", {120}, 101}, WheelCase{"NotchTowards", {-120}, 99},
                      WheelCase{"ThreeNotches", {120, 120, 120}, 103}, WheelCase{"FineSteps", {24, 24, 24, 24, 24}, 101},
                      WheelCase{"FineStepsShort", {24, 24, 24, 24}, 100}, WheelCase{"BackAndForth", {60, -60, 60}, 100},
                      WheelCase{"TwoNotchesAtOnce", {240}, 102}, WheelCase{"FineDownwards", {-40, -40, -40, -40}, 99},
                      WheelCase{"Flood", {std::numeric_limits<int>::max()}, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputForm, WheelIsIgnoredAtDesignTimeAndWhenTheHandlerTakesIt)
{
    bool take = true;
    // The handler reads take by reference, so the test can stop it claiming the event without
    // replacing it.
    input->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) { handled = take; };
    Wheel(120);
    EXPECT_EQ(input->Digit(), 100);
    take = false;
    input->SetDesigning(true);
    Wheel(120);
    EXPECT_EQ(input->Digit(), 100);
    input->SetDesigning(false);
    input->SetChangeSmall(5);
    Wheel(120);
    // One step of 5: the two ignored notches were not saved up, or the digit would have moved
    // further.
    EXPECT_EQ(input->Digit(), 105);
}

// --- Press and drag -------------------------------------------------------------------------------------

TEST_F(InputForm, DragReportsEveryDigitAndOneEndAtTheRelease)
{
    Press(20, 20);
    EXPECT_TRUE(input->Sliding());
    EXPECT_TRUE(input->Focused()) << "a press takes the focus";
    EXPECT_EQ(input->Digit(), 100);
    Move(21, 20);
    Move(25, 22);
    EXPECT_EQ(input->Digit(), 150);
    // 21 gives 110 and 25 gives 150; the press at 20 matched the current digit and did not count.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(endings, 0);
    Release(25, 22);
    EXPECT_FALSE(input->Sliding());
    EXPECT_EQ(endings, 1);
    // The press itself slides once, with (0,0) as its previous position, and the release adds no
    // slide. The test stops here if entries are missing, since the next lines index them.
    ASSERT_EQ(input->slides.size(), 3u);
    EXPECT_EQ(input->slides[0], "20,20 from 0,0");
    EXPECT_EQ(input->slides[1], "21,20 from 20,20");
    EXPECT_EQ(input->slides[2], "25,22 from 21,20");
}

TEST_F(InputForm, DragFollowsTheMouseOutsideTheControlAndBack)
{
    Press(50, 20);
    // Whether the point is in the active area matters for the press alone; once started, the drag
    // goes on outside it.
    Move(50, -25); // above the control
    Move(200, 20); // right of it, on the form
    EXPECT_EQ(input->Digit(), 1000) << "limited to the range";
    Move(30, 20);
    EXPECT_EQ(input->Digit(), 200);
    Release(30, 20);
    EXPECT_EQ(endings, 1);
    // Would give 500 if the drag were still going on.
    Move(60, 20);
    EXPECT_EQ(input->Digit(), 200) << "no drag after the release";
}

TEST_F(InputForm, PressOutsideTheActiveAreaTakesTheFocusOnly)
{
    other->SetFocus();
    // Inside the control but outside the active area, which starts at (10, 10).
    Press(5, 5);
    EXPECT_TRUE(input->Focused());
    EXPECT_FALSE(input->Sliding());
    EXPECT_FALSE(input->InActiveArea());
    EXPECT_TRUE(input->slides.empty());
    Release(5, 5);
    EXPECT_EQ(endings, 0);
}

TEST_F(InputForm, RightPressFocusesWithoutSliding)
{
    other->SetFocus();
    Press(50, 20, Qt::RightButton);
    EXPECT_TRUE(input->Focused());
    EXPECT_FALSE(input->Sliding());
    Release(50, 20, Qt::RightButton);
}

TEST_F(InputForm, RoundActiveAreaIsTheCircleAcrossItsWidth)
{
    // The circle has its centre at (30, 30) and a radius of 20. (12, 12) is about 25.5 away and
    // misses; (30, 12) is 18 away and hits.
    input->activeRect_ = TRect(10, 10, 50, 50);
    input->roundHit_ = true;
    Press(12, 12); // corner of the square, outside the circle
    EXPECT_FALSE(input->Sliding());
    Release(12, 12);
    Press(30, 12);
    EXPECT_TRUE(input->Sliding());
    Release(30, 12);
}

TEST_F(InputForm, CursorShowsTheSlideCursorOverTheActiveArea)
{
    input->SetCursor(crCross);
    input->SignalSettings()->SetName1("any"); // the settings hook takes the normal cursor
    Move(50, 20);
    EXPECT_EQ(input->Cursor(), 5);
    // The hook that remembers the normal cursor runs here while the slide cursor is on show; it
    // must not take that one for the normal cursor.
    input->SetColorFocus(clRed); // a settings change while the slide cursor shows
    Move(5, 5);
    EXPECT_EQ(input->Cursor(), crCross) << "the cursor of the control comes back, not the slide cursor";
    input->SetCursorSlide(crIBeam);
    Move(50, 20);
    EXPECT_EQ(input->Cursor(), crIBeam);
}

// --- Focus and enabled -------------------------------------------------------------------------------

TEST_F(InputForm, FocusChangesAndEnabledRedrawTheValueParts)
{
    int runs = input->valueChangedRuns;
    input->SetFocus();
    // Raising the baseline inside the comparison demands exactly one more run for each step:
    // gaining the focus, losing it and being disabled.
    EXPECT_EQ(input->valueChangedRuns, ++runs);
    other->SetFocus();
    EXPECT_EQ(input->valueChangedRuns, ++runs);
    input->SetEnabled(false);
    EXPECT_EQ(input->valueChangedRuns, ++runs);
}
