/*
 * Checks what assistive tools see of the controls and what they may change through Qt's
 * accessibility interface. A sweep over the class registry builds the library controls it finds
 * and compares role, name, value and state. The later tests act as a tool: they write values and
 * run actions through the interface, then read the result from the control itself and count its
 * edit signals. Controls get their Loaded call before being asked for an interface, and the start
 * values, 10 for the slider and 50 for the meter, are what a refused write must leave behind.
 */
#include "library/controls/QuAccessible.h"
#include "library/controls/QuCBitBt.h"
#include "library/controls/QuDial.h"
#include "library/controls/QuInputCommon.h"
#include "library/controls/QuLED.h"
#include "library/controls/QuSwitch.h"
#include "library/controls/QuVMeter.h"
#include "library/controls/QuVSlide.h"
#include "platform/forms/ClassRegistry.h"
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <memory>

using namespace qu;

namespace {

// Builds a registered class without an owner and hands it to the caller. Returns null when the
// component is not a TControl, in which case the first smart pointer still deletes it.
std::unique_ptr<TControl> Create(const TRegisteredClass& c)
{
    std::unique_ptr<TComponent> made(c.Create(nullptr));
    auto* control = dynamic_cast<TControl*>(made.get());
    if (!control)
        return nullptr;
    // Ownership moves from the component pointer to the control pointer. Without the release both
    // would delete the same object.
    made.release();
    control->Loaded();
    return std::unique_ptr<TControl>(control);
}

// Works on the meta-object alone, so classes can be filtered before any instance is built.
bool IsLibraryControl(const QMetaObject* meta)
{
    return meta->inherits(&TQuGraphicControl::staticMetaObject) || meta->inherits(&TQuCustomControl::staticMetaObject)
        || meta->inherits(&TQuBinGControl::staticMetaObject);
}

// Order matters here: the tests go from the special class to the general one, and the first match
// decides the role.
QAccessible::Role ExpectedRole(const TControl* c)
{
    // Asked before the general analog input, so a knob gets Dial even if it would also pass the
    // next test.
    if (dynamic_cast<const TQuRoundKnob*>(c))
        return QAccessible::Dial;
    if (dynamic_cast<const TQuAnalogCControl*>(c))
        return QAccessible::Slider;
    if (dynamic_cast<const TQuAnalogGControl*>(c))
        return QAccessible::Indicator;
    if (auto* b = dynamic_cast<const TQuBinGControl*>(c)) {
        switch (b->Mode()) {
        case mButton: return QAccessible::Button;
        case mSwitch: return QAccessible::CheckBox;
        case mRadioButton: return QAccessible::RadioButton;
        case mIndicator: return QAccessible::Indicator;
        }
    }
    // Reached by controls that are neither analog nor binary, and also by a binary control whose
    // mode is not among the four cases, as the switch has no default.
    return QAccessible::Graphic;
}

} // namespace

// --- Every registered control ----------------------------------------------------------------

TEST(Accessible, EveryControlHasItsRoleNameAndValue)
{
    int covered = 0;
    for (const TRegisteredClass& c : RegisteredComponentClasses()) {
        if (!IsLibraryControl(c.MetaObject))
            continue;
        SCOPED_TRACE(c.Name.toStdString());
        // A fresh instance for each class keeps names, values and checked states from leaking into
        // the next round.
        std::unique_ptr<TControl> control = Create(c);
        ASSERT_TRUE(control);
        control->SetName(QStringLiteral("Part7"));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control.get());
        ASSERT_NE(a, nullptr);
        ++covered;
        EXPECT_EQ(a->role(), ExpectedRole(control.get()));
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());

        auto* analogIn = dynamic_cast<TQuAnalogCControl*>(control.get());
        auto* analogOut = dynamic_cast<TQuAnalogGControl*>(control.get());
        // Null for a control that is neither kind of analog control; such a control goes on to the
        // binary branch or straight to the own-name check.
        TSignalSettings* S = analogIn ? analogIn->SignalSettings() : analogOut ? analogOut->SignalSettings() : nullptr;
        if (S) {
            S->SetName1(QStringLiteral("Level"));
            S->SetName2(QStringLiteral("Tank 2"));
            S->SetValueUnit(QStringLiteral("m"));
            // The range from -5 to 20 holds 12.5, so the value is not limited. All three numbers
            // are exact as floats, which is why plain equality works below.
            S->SetValueFrom(-5);
            S->SetValueTo(20);
            // Set by property name because the input and the indicator are reached through
            // different classes, and this one call serves both.
            control->setProperty("Value", 12.5f);
            EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Level, Tank 2"));
            // The text is the value with one decimal, a space and the unit.
            EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("12.5 m"));
            QAccessibleValueInterface* v = a->valueInterface();
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->currentValue().toFloat(), 12.5f);
            EXPECT_EQ(v->minimumValue().toFloat(), -5.0f);
            EXPECT_EQ(v->maximumValue().toFloat(), 20.0f);
            EXPECT_EQ(a->state().readOnly, analogIn == nullptr);
            EXPECT_EQ(a->state().focusable, analogIn != nullptr) << "inputs take the focus, indicators not";
        } else if (auto* binary = dynamic_cast<TQuBinGControl*>(control.get())) {
            control->SetCaption(QStringLiteral("Pump"));
            EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Pump"));
            EXPECT_FALSE(a->state().checked);
            binary->SetChecked(true);
            // A checked push button does not report the checked state, while a switch, a radio
            // button and an indicator do.
            EXPECT_EQ(a->state().checked, binary->Mode() != mButton);
        }
        // Set last, when the control already has a name from its signal settings or caption, so
        // the check proves which one takes precedence.
        control->setAccessibleName(QStringLiteral("Own name"));
        EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Own name")) << "Qt's own name wins";
    }
    // Guards against an empty sweep: if the registry or the filter yielded nothing, the loop would
    // pass without checking anything.
    EXPECT_GE(covered, 30);
}

// --- Inputs take values from a tool ----------------------------------------------------------

class AccessibleInput : public ::testing::Test {
protected:
    // Gives the tests a loaded slider at its start value 10 in a range of 0 to 100 percent. A
    // failed assertion here makes GoogleTest skip the test body, so the tests can use the
    // interface without a null check.
    void SetUp() override
    {
        slider = std::make_unique<TQuVSlider>();
        slider->Loaded();
        a = QAccessible::queryAccessibleInterface(slider.get());
        ASSERT_NE(a, nullptr);
    }
    std::unique_ptr<TQuVSlider> slider;
    // Not owned: Qt keeps accessible interfaces in its own cache, so the fixture must not delete
    // it.
    QAccessibleInterface* a = nullptr;
};

TEST_F(AccessibleInput, SetValueIsTheUsersEdit)
{
    // The spy must exist before the write, or the signal would be missed. One write has to give
    // exactly one edit, just as if the user had moved the slider.
    QSignalSpy edited(slider.get(), &TQuAnalogCControl::valueEdited);
    a->valueInterface()->setCurrentValue(75.0);
    EXPECT_EQ(slider->Value(), 75.0f);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("75.0 %"));
}

struct ToolValueCase {
    const char* name;
    QVariant value;
    float expected;
};

// WithParamInterface rather than TestWithParam, because the fixture already derives from Test and
// a second Test base would clash.
class ToolValues : public AccessibleInput, public ::testing::WithParamInterface<ToolValueCase> {};

TEST_P(ToolValues, UntrustedValuesAreLimitedOrIgnored)
{
    const ToolValueCase k = GetParam();
    a->valueInterface()->setCurrentValue(k.value);
    EXPECT_EQ(slider->Value(), k.expected);
}

// Finite numbers are limited to the range: 250 gives 100 and -3 gives 0. 1e300 is finite as a
// double but too large for a float, and still has to end at 100. NaN, infinity and text without a
// number are dropped, so the start value 10 stays; note that minus infinity does not become 0.
// Text that converts, such as "33", counts as its number.
INSTANTIATE_TEST_SUITE_P(
    Values, ToolValues,
    ::testing::Values(ToolValueCase{"AboveRange", QVariant(250.0), 100.0f},
                      ToolValueCase{"BelowRange", QVariant(-3.0), 0.0f},
                      ToolValueCase{"Huge", QVariant(1e300), 100.0f},
                      ToolValueCase{"NaN", QVariant(std::numeric_limits<double>::quiet_NaN()), 10.0f},
                      ToolValueCase{"Infinite", QVariant(-std::numeric_limits<double>::infinity()), 10.0f},
                      ToolValueCase{"NotANumber", QVariant(QStringLiteral("high")), 10.0f},
                      ToolValueCase{"NumberText", QVariant(QStringLiteral("33")), 33.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessibleInput, IncreaseAndDecreaseStepLikeTheArrowKeys)
{
    QAccessibleActionInterface* actions = a->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    // The step is counted in digits. From the start digit 100, one increase gives 105 and two
    // decreases give 95.
    slider->SetChangeSmall(5);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(slider->Digit(), 105);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(slider->Digit(), 95);
}

TEST_F(AccessibleInput, DisabledInputRefusesTools)
{
    slider->SetEnabled(false);
    a->valueInterface()->setCurrentValue(60.0);
    EXPECT_EQ(slider->Value(), 10.0f);
    // A disabled input no longer lists the action at all, so a tool can tell beforehand that it
    // has no effect.
    EXPECT_FALSE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
}

// A meter has a value interface for reading, but writing 80 through it must leave the start value
// 50 in place.
TEST(AccessibleIndicator, ToolsCannotMoveAMeter)
{
    TQuVMeter meter;
    meter.Loaded();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&meter);
    ASSERT_NE(a, nullptr);
    a->valueInterface()->setCurrentValue(80.0);
    EXPECT_EQ(meter.Value(), 50.0f);
    EXPECT_FALSE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
}

// --- Binary controls: actions follow the mouse mode ------------------------------------------

struct BinaryCase {
    const char* name;
    TMode mode;
    bool startChecked;
    // A pointer to Qt's static function, so the action name is fetched when the test runs and not
    // when the table is built.
    const QString& (*action)();
    bool checkedAfter;
    // Number of checkedEdited signals the action must cause. A push button counts two, one for
    // going down and one for coming up.
    int edits;
};

class BinaryActions : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryActions, ActionActsAsAPress)
{
    const BinaryCase k = GetParam();
    TQuRockerSwitch s;
    s.Loaded();
    s.SetMode(k.mode);
    s.SetChecked(k.startChecked);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&s);
    ASSERT_NE(a, nullptr);
    // Created after SetMode and SetChecked, so the count holds nothing but the effect of the
    // action.
    QSignalSpy edited(&s, &TQuBinGControl::checkedEdited);
    a->actionInterface()->doAction(k.action());
    EXPECT_EQ(s.Checked(), k.checkedAfter);
    EXPECT_EQ(edited.count(), k.edits);
}

// A switch changes over on toggle and on press. A button ends unchecked after its two edits, and a
// radio button can be checked by a press but does not react to toggle. An indicator ignores the
// press and sends no signal.
INSTANTIATE_TEST_SUITE_P(
    Modes, BinaryActions,
    ::testing::Values(BinaryCase{"SwitchToggleOn", mSwitch, false, &QAccessibleActionInterface::toggleAction, true, 1},
                      BinaryCase{"SwitchPressOff", mSwitch, true, &QAccessibleActionInterface::pressAction, false, 1},
                      BinaryCase{"ButtonPressAndRelease", mButton, false, &QAccessibleActionInterface::pressAction, false, 2},
                      BinaryCase{"RadioPressChecks", mRadioButton, false, &QAccessibleActionInterface::pressAction, true, 1},
                      BinaryCase{"RadioToggleIsNoAction", mRadioButton, false, &QAccessibleActionInterface::toggleAction, false, 0},
                      BinaryCase{"IndicatorIgnoresPress", mIndicator, false, &QAccessibleActionInterface::pressAction, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Tools see the focus (the knob shows it in ColorFocus).
TEST(AccessibleFocus, FocusedInputSaysSo)
{
    TWinControl form;
    form.SetBounds(0, 0, 200, 200);
    auto* first = new TQuVSlider(&form);
    auto* second = new TQuVSlider(&form);
    first->SetParent(&form);
    second->SetParent(&form);
    second->SetLeft(100);
    first->Loaded();
    second->Loaded();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Qt reports keyboard focus for widgets in the active window, so the form is exposed and
    // activated before the focus is set.
    QApplication::setActiveWindow(&form);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(second);
    // Focus goes to the other slider first, so the test also shows that the state is not simply
    // always set.
    first->SetFocus();
    EXPECT_FALSE(a->state().focused);
    second->SetFocus();
    EXPECT_TRUE(a->state().focused);
}
