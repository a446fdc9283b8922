/*
 * Exercises TQuBinGControl, a control that reads and writes one bit of an integer word, through a
 * probe subclass that counts its hooks and events. Bit arithmetic and mode rules run on probes
 * without an owner; mouse and group tests use a form, because clicks travel through its window and
 * group members are found through their common owner. Members of a group share one word, so a
 * change to one control spreads to the others. The flashing tests replace waiting by calling the
 * dispatcher's tick directly, and measure its list against a count taken at the start, since other
 * entries may already be there.
 */
#include "library/framework/_GClass.h"
#include "library/services/QuFlashT.h"
#include <QApplication>
#include <QMetaProperty>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>

using namespace qu;

namespace {

using Journal = std::vector<std::string>;

// A binary control that records its hooks and events in a journal shared by a test.
class TProbe : public TQuBinGControl {
public:
    // The probe counts through its own event properties. A test that assigns OnStatusChanged or
    // OnStatusIntChanged therefore replaces the counting handler, and the matching counter and
    // journal entries stop unless the new handler keeps them up.
    TProbe(TComponent* owner, std::string name, Journal* journal = nullptr)
        : TQuBinGControl(owner), name_(std::move(name)), journal_(journal)
    {
        OnStatusChanged = [this](TObject* sender) {
            EXPECT_EQ(sender, this);
            ++statusChanged;
            Log("status");
        };
        OnStatusIntChanged = [this](TObject*) {
            ++statusIntChanged;
            Log("word " + std::to_string(StatusInt()));
        };
    }

    int paints = 0;
    int statusChanged = 0;
    int statusIntChanged = 0;
    // Stays equal to statusIntChanged between changes and runs one ahead while a change is being
    // reported, which is how StatusIntChanged checks the order of hook and event.
    int statusIntHook = 0;
    int groupIndexHook = 0;
    int settingsChanged = 0;
    TObject* settingsSender = nullptr;
    std::vector<bool> phases;

protected:
    void PaintStatus() override
    {
        ++paints;
        Log("paint");
    }
    // If the event came first, statusIntChanged would already be one higher here. The comparison
    // needs an event handler that counts, so a replaced handler on a word that changes more than
    // once must increment the counter itself.
    void StatusIntChanged() override
    {
        EXPECT_EQ(statusIntHook, statusIntChanged) << "the hook runs before the event";
        ++statusIntHook;
    }
    void GroupIndexChanged() override { ++groupIndexHook; }
    void SettingsChanged(TObject* Sender) override
    {
        ++settingsChanged;
        settingsSender = Sender;
    }
    void FlashPhase(bool LightOn) override { phases.push_back(LightOn); }

private:
    void Log(const std::string& what)
    {
        if (journal_)
            journal_->push_back(name_ + " " + what);
    }
    std::string name_;
    Journal* journal_;
};

// A shown form that owns the probes; synthetic mouse input goes through its window.
class BinaryForm : public ::testing::Test {
protected:
    // The window has to be exposed before a test sends it mouse input, so a form that does not
    // appear fails here instead of in a later state check.
    void SetUp() override
    {
        form.SetBounds(0, 0, 300, 200);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The form is owner as well as parent: ownership makes the probes candidates for one group,
    // parenthood puts them in the window that gets the mouse input. Probes are 40 wide, so tests
    // that click among several place them 50 apart; others may overlap at the default position.
    TProbe* Make(const std::string& name, int left = 10)
    {
        auto* p = new TProbe(&form, name, &journal);
        p->SetParent(&form);
        p->SetBounds(left, 10, 40, 30);
        return p;
    }
    QWindow* Handle() { return form.windowHandle(); }
    // Mouse events are sent to the window and not to the control, so the point is translated
    // first: (5, 5) in a probe at (10, 10) becomes (15, 15).
    static QPoint At(const TControl* c, int x, int y) { return c->mapTo(c->window(), QPoint(x, y)); }
    void Press(TControl* c, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(Handle(), b, {}, At(c, 5, 5)); }
    void Release(TControl* c, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(Handle(), b, {}, At(c, 5, 5)); }

    TWinControl form;
    Journal journal;
};

} // namespace

// --- Start values and published names -------------------------------------------------------

TEST(BinaryControl, StartsUncheckedAsIndicatorAtOneHertzWithTheSharedInfo)
{
    TProbe c(nullptr, "c");
    EXPECT_FALSE(c.Checked());
    EXPECT_EQ(c.Mode(), mIndicator);
    EXPECT_EQ(c.Frequency(), ff1Hz);
    EXPECT_FALSE(c.Flashing());
    EXPECT_EQ(c.StatusInt(), 0);
    EXPECT_EQ(c.StatusBit(), 0);
    EXPECT_EQ(c.GroupIndex(), 0);
    EXPECT_FALSE(c.Pressed());
    EXPECT_EQ(c.QuInfo(), SharedQuInfo());
    EXPECT_EQ(c.Parent(), nullptr) << "the base leaves the parent to the derived controls";
    const QMetaObject* meta = c.metaObject();
    // indexOfProperty returns -1 for an unknown name, so an index of 0 or more proves a property
    // is published and a negative one that it is not.
    EXPECT_GE(meta->indexOfProperty("QuInfo"), 0);
    EXPECT_FALSE(meta->property(meta->indexOfProperty("QuInfo")).isStored());
    EXPECT_GE(meta->indexOfProperty("PopupMenu"), 0);
    EXPECT_GE(meta->indexOfProperty("Visible"), 0);
    EXPECT_LT(meta->indexOfProperty("Flashing"), 0) << "status properties are published by the derived controls";
}

// --- Bit arithmetic -----------------------------------------------------------------------------

struct BitCase {
    int statusInt;
    int bit;
    bool checked;
};

class StatusBits : public ::testing::TestWithParam<BitCase> {};

TEST_P(StatusBits, CheckedMirrorsTheBitOfTheWord)
{
    const BitCase k = GetParam();
    TProbe c(nullptr, "c");
    c.SetStatusBit(k.bit);
    c.SetStatusInt(k.statusInt);
    EXPECT_EQ(c.Checked(), k.checked);
    EXPECT_EQ(c.StatusInt(), k.statusInt) << "indicator mode keeps the word as given";
}

// 5 is binary 101, so bits 2 and 0 are set and bit 1 is clear. The other rows probe the sign bit:
// INT_MIN has bit 31 alone, INT_MAX has every bit but that one, and -1 has them all.
INSTANTIATE_TEST_SUITE_P(Words, StatusBits,
                         ::testing::Values(BitCase{5, 2, true}, BitCase{5, 1, false}, BitCase{5, 0, true},
                                           BitCase{INT_MIN, 31, true}, BitCase{INT_MAX, 31, false},
                                           BitCase{-1, 31, true}, BitCase{1, 31, false}));

TEST(BinaryControl, ChangingTheBitRereadsTheWordWithoutChangingIt)
{
    TProbe c(nullptr, "c");
    c.SetStatusInt(5);
    c.SetStatusBit(2);
    EXPECT_TRUE(c.Checked());
    // In 5 (binary 101) bit 2 is set and bit 1 clear, so moving the bit flips Checked while the
    // word stays 5.
    c.SetStatusBit(1);
    EXPECT_FALSE(c.Checked());
    EXPECT_EQ(c.StatusInt(), 5);
}

TEST(BinaryControl, CheckingSetsAndUncheckingClearsOnlyTheOwnBit)
{
    TProbe c(nullptr, "c");
    c.SetMode(mSwitch);
    c.SetStatusInt(1);
    c.SetStatusBit(3);
    // Bit 3 weighs 8, so 1 becomes 9 and returns to 1. Bit 0, which belongs to somebody else, must
    // survive both steps.
    c.SetChecked(true);
    EXPECT_EQ(c.StatusInt(), 9);
    c.SetChecked(false);
    EXPECT_EQ(c.StatusInt(), 1);
}

TEST(BinaryControl, BitThirtyOneIsTheSignBit)
{
    TProbe c(nullptr, "c");
    c.SetStatusBit(31);
    c.SetChecked(true);
    EXPECT_EQ(c.StatusInt(), INT_MIN);
    c.SetChecked(false);
    EXPECT_EQ(c.StatusInt(), 0);
}

TEST(BinaryControl, OutOfRangeBitsAreIgnored)
{
    TProbe c(nullptr, "c");
    c.SetStatusBit(4);
    // -1 and 32 lie just outside the valid 0..31, and the two extremes cover far-off values. The
    // previous bit stays in force and nothing is raised.
    for (int bad : {-1, 32, INT_MIN, INT_MAX}) {
        c.SetStatusBit(bad);
        EXPECT_EQ(c.StatusBit(), 4) << bad;
    }
}

TEST(BinaryControl, CheckedSetterFiresOnceAndOnlyOnChange)
{
    TProbe c(nullptr, "c");
    c.SetChecked(true);
    c.SetChecked(true);
    EXPECT_EQ(c.statusChanged, 1);
    EXPECT_EQ(c.paints, 1);
    EXPECT_EQ(c.statusIntChanged, 1);
    EXPECT_EQ(c.statusIntHook, 1);
    // Checking bit 0 has already made the word 1, so this assignment is equal and must not notify.
    c.SetStatusInt(1);
    EXPECT_EQ(c.statusIntChanged, 1) << "an equal word changes nothing";
}

// --- Radio mode and Mode ------------------------------------------------------------------------

TEST(BinaryControl, RadioMemberBecomingCheckedForcesTheWordToItsBit)
{
    TProbe c(nullptr, "c");
    c.SetMode(mRadioButton); // word 1, checked (bit 0)
    // Forcing happens on the step from unchecked to checked, so the member, which is checked by
    // SetMode, must be unchecked first.
    c.SetStatusInt(0);
    ASSERT_FALSE(c.Checked());
    // Both counters go back together, because the hook compares them with each other.
    c.statusIntChanged = c.statusIntHook = 0;
    // The word goes from 0 to 3, which checks bit 0, and is then forced to 1: two changes, hence
    // two events.
    c.SetStatusInt(3);
    EXPECT_TRUE(c.Checked());
    EXPECT_EQ(c.StatusInt(), 1);
    EXPECT_EQ(c.statusIntChanged, 2);

    c.SetStatusInt(3); // already checked: the word stays as given
    EXPECT_EQ(c.StatusInt(), 3);
}

TEST(BinaryControl, UncheckingARadioMemberLeavesTheWord)
{
    TProbe c(nullptr, "c");
    c.SetMode(mRadioButton);
    ASSERT_TRUE(c.Checked());
    // Afterwards Checked no longer mirrors the word: bit 0 is still set in it while the control is
    // unchecked.
    c.SetChecked(false);
    EXPECT_EQ(c.StatusInt(), 1);
    EXPECT_FALSE(c.Checked());
}

TEST(BinaryControl, ModeSetterAlwaysResetsTheWord)
{
    TProbe c(nullptr, "c");
    c.SetMode(mButton);
    // mButton writes 0 and mRadioButton writes 1 into the word, so code that needs a certain word
    // must set it after the mode. The 6 is lost here although the mode is the same.
    c.SetStatusInt(6);
    c.SetMode(mButton);
    EXPECT_EQ(c.StatusInt(), 0) << "also when the mode stays";
    c.SetMode(mRadioButton);
    EXPECT_EQ(c.StatusInt(), 1);
    c.SetStatusInt(6);
    c.SetMode(mSwitch);
    EXPECT_EQ(c.StatusInt(), 6) << "switch and indicator keep the word";
}

// --- Mouse modes --------------------------------------------------------------------------------

struct MouseCase {
    const char* name;
    TMode mode;
    Qt::MouseButton button;
    bool checkedAfterPress;
    bool pressedAfterPress;
    bool checkedAfterRelease;
    int statusEvents; // OnStatusChanged over press and release
    int paints;       // PaintStatus over press and release
};

// BinaryForm is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class MouseModes : public BinaryForm, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseModes, PressAndReleaseActByMode)
{
    const MouseCase k = GetParam();
    TProbe* c = Make("c");
    c->SetMode(k.mode);
    // With bit 2 the radio row starts unchecked: SetMode leaves the word at 1, whose bit 2 is
    // clear. The counters are reset afterwards because this preparation itself changes the status.
    c->SetStatusBit(2);
    c->statusChanged = c->paints = 0;
    int downs = 0;
    c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
        EXPECT_EQ(c->statusChanged, 0) << "the platform's event comes first";
        ++downs;
    };
    Press(c, k.button);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(c->Checked(), k.checkedAfterPress);
    EXPECT_EQ(c->Pressed(), k.pressedAfterPress);
    Release(c, k.button);
    EXPECT_EQ(c->Checked(), k.checkedAfterRelease);
    EXPECT_FALSE(c->Pressed());
    EXPECT_EQ(c->statusChanged, k.statusEvents);
    EXPECT_EQ(c->paints, k.paints);
}

// A button is checked while held, giving two status events; switch and radio stay checked after
// the release, giving one. In these three rows there is one paint more than status events. The
// right button and the indicator still raise OnMouseDown but leave state and picture alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, MouseModes,
    ::testing::Values(MouseCase{"ButtonLeft", mButton, Qt::LeftButton, true, true, false, 2, 3},
                      MouseCase{"ButtonRight", mButton, Qt::RightButton, false, false, false, 0, 0},
                      MouseCase{"SwitchLeft", mSwitch, Qt::LeftButton, true, true, true, 1, 2},
                      MouseCase{"IndicatorLeft", mIndicator, Qt::LeftButton, false, false, false, 0, 0},
                      MouseCase{"RadioLeft", mRadioButton, Qt::LeftButton, true, true, true, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BinaryForm, SwitchModeTogglesOnEveryPress)
{
    TProbe* c = Make("c");
    c->SetMode(mSwitch);
    // Three clicks give on, off, on; the release must not toggle back, or each round would end
    // unchecked.
    for (bool expected : {true, false, true}) {
        Press(c);
        Release(c);
        EXPECT_EQ(c->Checked(), expected);
    }
}

TEST_F(BinaryForm, RadioPressSetsTheWordToTheOwnBit)
{
    TProbe* c = Make("c");
    c->SetMode(mRadioButton);
    c->SetStatusBit(2);
    // 0x13 is binary 10011, with bit 2 clear, so the press checks the member. Radio mode replaces
    // the whole word by 4, where a switch would add its bit and give 0x17.
    c->SetStatusInt(0x13);
    Press(c);
    EXPECT_EQ(c->StatusInt(), 4);
    Release(c);
}

// --- Groups -------------------------------------------------------------------------------------

TEST_F(BinaryForm, BitFieldGroupSharesOneWord)
{
    std::vector<TProbe*> leds;
    for (int bit = 0; bit < 4; ++bit) {
        leds.push_back(Make("led" + std::to_string(bit), 10 + 50 * bit));
        leds.back()->SetGroupIndex(1);
        leds.back()->SetStatusBit(bit);
    }
    // 10 is binary 1010, so the LEDs for bits 1 and 3 light up although the word was given to the
    // one for bit 2.
    leds[2]->SetStatusInt(10);
    for (int bit = 0; bit < 4; ++bit) {
        EXPECT_EQ(leds[bit]->StatusInt(), 10) << bit;
        EXPECT_EQ(leds[bit]->Checked(), bit == 1 || bit == 3) << bit;
    }
    // Sharing does not depend on a common mode: this member becomes a switch while the others stay
    // indicators. Checking it adds bit 0 to 10, and 11 reaches every LED.
    leds[0]->SetMode(mSwitch); // keeps the word
    leds[0]->SetChecked(true);
    for (TProbe* led : leds)
        EXPECT_EQ(led->StatusInt(), 11);
}

TEST_F(BinaryForm, RadioGroupPressSelectsOneMemberInOwnerOrder)
{
    std::vector<TProbe*> m;
    for (int bit = 0; bit < 3; ++bit) {
        m.push_back(Make("m" + std::to_string(bit), 10 + 50 * bit));
        m.back()->SetStatusBit(bit);
        m.back()->SetGroupIndex(1);
        m.back()->SetMode(mRadioButton);
    }
    ASSERT_TRUE(m[0]->Checked());
    ASSERT_EQ(m[2]->StatusInt(), 1);
    journal.clear();
    Press(m[2]);
    // A member whose checked state changes logs paint, status and word; m1 stays unchecked and
    // logs the word alone. The comparison comes before the release, which adds another paint, as
    // the two paints of the radio row in MouseModes show.
    EXPECT_EQ(journal, (Journal{"m2 paint", "m2 status", "m2 word 4", // the pressed member first
                                "m0 paint", "m0 status", "m0 word 4", // then the owner's order
                                "m1 word 4"}));
    Release(m[2]);
    for (int bit = 0; bit < 3; ++bit) {
        EXPECT_EQ(m[bit]->Checked(), bit == 2);
        EXPECT_EQ(m[bit]->StatusInt(), 4);
    }
}

TEST_F(BinaryForm, GroupIndexAdoptsTheWordOfTheFirstMember)
{
    TProbe* a = Make("a");
    TProbe* b = Make("b");
    TProbe* c = Make("c");
    a->SetGroupIndex(2);
    a->SetStatusInt(12);
    b->SetGroupIndex(3);
    b->SetStatusInt(5);
    c->SetStatusBit(2);
    // The newcomer takes the group's 12 instead of spreading its own 0. Since 12 is binary 1100,
    // its bit 2 is set and it becomes checked at once.
    c->SetGroupIndex(2);
    EXPECT_EQ(c->StatusInt(), 12);
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(c->groupIndexHook, 1);
    EXPECT_EQ(b->StatusInt(), 5) << "other groups are left alone";

    a->SetGroupIndex(-1);
    EXPECT_EQ(a->GroupIndex(), 2) << "negative groups are ignored";
    c->SetGroupIndex(2);
    EXPECT_EQ(c->groupIndexHook, 1) << "an equal group changes nothing";
}

TEST(BinaryControl, GroupWithoutOwnerHasNoOtherMembers)
{
    // Members are looked for among the owner's components, so a control without an owner must
    // still accept a group and a word.
    TProbe c(nullptr, "c");
    c.SetGroupIndex(1);
    c.SetStatusInt(3);
    EXPECT_EQ(c.StatusInt(), 3);
}

TEST_F(BinaryForm, MemberFreedByAnotherMembersEventIsSkipped)
{
    TProbe* a = Make("a");
    TProbe* b = Make("b");
    TProbe* c = Make("c");
    for (TProbe* p : {a, b, c})
        p->SetGroupIndex(1);
    // a comes before b in the owner's order, so b vanishes while the change that started at c is
    // still being passed on and must not be touched afterwards. Clearing b by reference keeps a
    // repeated event from deleting it twice.
    a->OnStatusIntChanged = [&](TObject*) {
        if (b) {
            delete b;
            b = nullptr;
        }
    };
    c->SetStatusInt(7);
    EXPECT_EQ(a->StatusInt(), 7);
    EXPECT_EQ(c->StatusInt(), 7);
    EXPECT_EQ(form.ComponentCount(), 2);
}

TEST_F(BinaryForm, AMemberThatRaisesDoesNotStopLaterGroups)
{
    TProbe* a = Make("a");
    TProbe* b = Make("b");
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    bool raise = true;
    // This handler replaces the probe's own, so it counts for itself; otherwise the order check in
    // the hook would fail at the second change.
    b->OnStatusIntChanged = [&](TObject*) {
        ++b->statusIntChanged;
        if (raise)
            throw Exception("member failed");
    };
    // The exception leaves through the setter of the other member. If the guard against re-entry
    // stayed set, the later word 2 would not reach b.
    EXPECT_THROW(a->SetStatusInt(1), Exception);
    raise = false;
    a->SetStatusInt(2);
    EXPECT_EQ(b->StatusInt(), 2) << "the propagation guard was released";
}

// --- Flashing -----------------------------------------------------------------------------------

class Flashing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FlashListExists()); }
    // Drives the dispatcher without waiting; the phase follows the tick count.
    static void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            FlashTimerTick();
    }
};

TEST_F(Flashing, ListedExactlyWhileCheckedAndFlashing)
{
    TProbe c(nullptr, "c");
    // The list is shared, so tests compare against this count instead of assuming it is empty.
    const int before = FlashEntryCount();
    c.SetFlashing(true);
    EXPECT_EQ(FlashDividerOf(&c), 0) << "unchecked: nothing to blink";
    c.SetChecked(true);
    // A divider is the number of ticks per phase, and 0 means the control is not listed. The
    // dividers tested here follow 8 divided by the frequency: 8 at 1 Hz, 4 at 2 Hz, 16 at 0.5 Hz.
    EXPECT_EQ(FlashDividerOf(&c), 8);
    EXPECT_EQ(FlashEntryCount(), before + 1);
    c.SetChecked(false);
    EXPECT_EQ(FlashDividerOf(&c), 0);
    c.SetChecked(true);
    c.SetFlashing(false);
    EXPECT_EQ(FlashDividerOf(&c), 0);
    EXPECT_EQ(FlashEntryCount(), before);
}

TEST_F(Flashing, PhasesAlternateAndStoppingRepaintsTheSteadyLook)
{
    TProbe c(nullptr, "c");
    c.SetFrequency(ff8Hz); // divider 1: a phase on every tick
    c.SetChecked(true);
    c.SetFlashing(true);
    Ticks(5); // the first tick after registering may or may not change the phase
    ASSERT_GE(c.phases.size(), 4u);
    for (size_t i = 1; i < c.phases.size(); ++i)
        EXPECT_NE(c.phases[i], c.phases[i - 1]);
    const int paints = c.paints;
    // Unchecking must paint exactly once, so that a control stopped in a dark phase does not keep
    // that look.
    c.SetChecked(false);
    EXPECT_EQ(c.paints, paints + 1);
    const size_t phases = c.phases.size();
    Ticks(3);
    EXPECT_EQ(c.phases.size(), phases) << "no more phases once unchecked";
}

TEST_F(Flashing, FrequencyChangesTheRateInPlace)
{
    TProbe c(nullptr, "c");
    const int before = FlashEntryCount();
    c.SetChecked(true);
    c.SetFlashing(true);
    // The existing entry gets the new divider; the count of before + 1 below would expose a second
    // registration.
    c.SetFrequency(ff2Hz);
    EXPECT_EQ(FlashDividerOf(&c), 4);
    c.SetFrequency(ff05Hz);
    EXPECT_EQ(FlashDividerOf(&c), 16);
    EXPECT_EQ(FlashEntryCount(), before + 1);
    c.SetChecked(false);
    c.SetFrequency(ff4Hz);
    EXPECT_EQ(FlashDividerOf(&c), 0) << "not flashing: the rate is only stored";
    EXPECT_EQ(c.Frequency(), ff4Hz);
}

TEST_F(Flashing, FlashMessageGivesThePhase)
{
    TProbe c(nullptr, "c");
    // The recorded phases match the last argument read as a boolean: -1 and 35 give light on, 0
    // gives light off.
    c.Perform(WM_FLASHTICK, 7, -1);
    c.Perform(WM_FLASHTICK, 8, 0);
    c.Perform(WM_FLASHTICK, 9, 35);
    EXPECT_EQ(c.phases, (std::vector<bool>{true, false, true}));
}

TEST_F(Flashing, DestroyedControlLeavesTheList)
{
    const int before = FlashEntryCount();
    {
        TProbe c(nullptr, "c");
        c.SetChecked(true);
        c.SetFlashing(true);
        EXPECT_EQ(FlashEntryCount(), before + 1);
    }
    EXPECT_EQ(FlashEntryCount(), before);
    // Ticking after the destructor has run would reach the dead control if its entry were still
    // listed.
    Ticks(2);
}

// Frees itself from inside its first flash message, as an event handler of a form might.
class TSelfFreeing : public TQuBinGControl {
protected:
    // Deleting itself requires that the object was made with new and has no other owner to free it
    // again, as in the test below.
    void FlashPhase(bool) override { delete this; }
};

TEST_F(Flashing, AControlFreedByItsOwnPhaseIsSafe)
{
    const int before = FlashEntryCount();
    auto* doomed = new TSelfFreeing;
    TProbe survivor(nullptr, "survivor");
    // The doomed control registers first, so its entry disappears in mid-dispatch with the
    // survivor still to be served. The casts give both pointers the one type the braced list
    // needs.
    for (TQuBinGControl* p : {static_cast<TQuBinGControl*>(doomed), static_cast<TQuBinGControl*>(&survivor)}) {
        p->SetFrequency(ff8Hz);
        p->SetChecked(true);
        p->SetFlashing(true);
    }
    Ticks(6); // the served ones settle into a phase per tick after the list shrank
    EXPECT_GE(survivor.phases.size(), 2u) << "the entry after the freed one is still served";
    EXPECT_EQ(FlashEntryCount(), before + 1);
}

// --- Caption ------------------------------------------------------------------------------------

TEST(BinaryControl, CaptionChangeReachesSettingsChangedWithTheControl)
{
    TProbe c(nullptr, "c");
    c.SetCaption("On air");
    EXPECT_EQ(c.settingsChanged, 1);
    EXPECT_EQ(c.settingsSender, &c);
    c.SetCaption("On air");
    EXPECT_EQ(c.settingsChanged, 1);
}
