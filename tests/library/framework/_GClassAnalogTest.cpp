/*
 * Tests an analog indicator by driving its setters and comparing both its state and the exact
 * order of what it reports. The probe's overridden hooks and the fixture's event handlers append
 * text to one shared log; a test acts, takes the log and compares it with the expected entries. A
 * value gives an unclamped digit and a clamped position, and sectors, limits, over-range state and
 * the min/max record are updated along with them. The fixture loads the control and closes its
 * construction bracket before it attaches handlers, while tests of the start state build a bare
 * probe instead.
 */
#include "library/framework/_GClass.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/FormatFloat.h"
#include <QMetaProperty>
#include <QVariant>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace qu;

namespace {

// An indicator that records its hooks and events as text, in order.
class TIndicatorProbe : public TQuAnalogGControl {
public:
    using TQuAnalogGControl::TQuAnalogGControl;
    std::vector<std::string> log;

    // As a derived indicator does: wire, then close the construction bracket.
    void LoadedAsDerived()
    {
        Loaded();
        EndUpdate();
    }

protected:
    // The inherited hook runs before the entry is written, so an event fired inside it would be
    // logged ahead of this text. The expected logs have "OverflowChanged 1200" before "Overflow
    // 1200", which pins the event to a point after the hook has returned. LimitChanged works the
    // same way.
    void OverflowChanged(int PPT) override
    {
        TQuAnalogGControl::OverflowChanged(PPT);
        log.push_back("OverflowChanged " + std::to_string(PPT));
    }
    void LimitChanged() override
    {
        TQuAnalogGControl::LimitChanged();
        log.push_back("LimitChanged");
    }
};

std::string B(bool b) { return b ? "1" : "0"; }

class AnalogIndicator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loading comes before the handlers are attached and the log is cleared in between, so a
        // test's first Take() shows nothing from construction or loading.
        c.LoadedAsDerived();
        c.log.clear();
        c.OnMoved = [this](TObject* s) { Record(s, "Moved"); };
        c.OnSectorChange = [this](TObject* s, bool s1, bool s2, bool s3, bool enter) {
            Record(s, "Sector " + B(s1) + B(s2) + B(s3) + (enter ? " enter" : " leave"));
        };
        c.OnLimit = [this](TObject* s, bool lower, bool upper) { Record(s, "Limit " + B(lower) + B(upper)); };
        c.OnOverflow = [this](TObject* s, int ppt) { Record(s, "Overflow " + std::to_string(ppt)); };
        c.OnMinMaxChange = [this](TObject* s) { Record(s, "MinMax"); };
        c.OnValueChange = [this](TObject* s) { Record(s, "Value"); };
        c.OnSettingsChange = [this](TObject* s) { Record(s, "Settings"); };
    }
    void Record(TObject* sender, const std::string& what)
    {
        EXPECT_EQ(sender, &c) << what;
        c.log.push_back(what);
    }
    // Swapping hands over the entries and leaves the log empty, so the next comparison covers just
    // what happened since this call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(c.log);
        return out;
    }

    TIndicatorProbe c;
};

using Log = std::vector<std::string>;

// --- Construction and loading ----------------------------------------------------------------

TEST(AnalogIndicatorStart, StartValuesAndAppearance)
{
    TIndicatorProbe c;
    EXPECT_EQ(c.Value(), 50.0f);
    EXPECT_EQ(c.Digit(), 500);
    EXPECT_EQ(c.PPT(), 500);
    EXPECT_EQ(c.LimitUpper(), 90.0f);
    EXPECT_EQ(c.LimitLower(), 10.0f);
    EXPECT_EQ(c.LimitUpperPPT(), 900);
    EXPECT_EQ(c.LimitLowerPPT(), 100);
    EXPECT_FALSE(c.UpperLimitReached()); // cleared by the construction's limit check
    EXPECT_FALSE(c.LowerLimitReached());
    EXPECT_EQ(c.HintOptions(), TQuAnalogGControl::AllHintOptions());
    // 255 is the lowest eight bits all set, so this fails if an option is added to or dropped from
    // the full set.
    EXPECT_EQ(c.HintOptions().Bits(), 255u);
    EXPECT_FALSE(c.LogScale());
    EXPECT_EQ(c.FlashColorOff(), clYellow);
    EXPECT_EQ(c.FlashColorOn(), clRed);
    EXPECT_FALSE(c.Opaque());
    EXPECT_FALSE(c.ParentFont());
    EXPECT_EQ(c.Font()->Size(), 8);
    EXPECT_EQ(c.SignalSettings()->ValuePerDigit(), 0.0f); // factors wait for the first change
    EXPECT_TRUE(c.log.empty());
}

TEST(AnalogIndicatorStart, EndUpdateAfterLoadedComputesFactorsAndDigit)
{
    TIndicatorProbe c;
    c.SetValue(25); // before loading: factors still zero, so the digit is 0
    EXPECT_EQ(c.Digit(), 0);
    c.LoadedAsDerived();
    // The range 0..100 spread over 1000 digits gives 10 digits per unit, so the value 25 stored
    // before loading now yields digit 250.
    EXPECT_FLOAT_EQ(c.SignalSettings()->DigitsPerValue(), 10.0f);
    EXPECT_EQ(c.Digit(), 250);
    EXPECT_EQ(c.MinMax()->Min(), TMinMax::NoMin); // reset by Loaded
    EXPECT_EQ(c.MinMax()->Max(), TMinMax::NoMax);
}

TEST_F(AnalogIndicator, SettingsChangesReachTheHookAfterLoaded)
{
    // The value stays at 50 and the digit is recomputed: 2000 digits over 100 units is 20 per
    // unit, hence 1000.
    c.SignalSettings()->SetDigitalTo(2000);
    EXPECT_EQ(c.Digit(), 1000);
    c.SectorSettings()->SetSector1To(300);
    c.Font()->SetSize(10);
    // Three setting changes leave three "Settings" entries and no sector or value entry: these
    // changes do not run the value pipeline, which is why the next step can still be its first
    // run.
    EXPECT_EQ(Take(), (Log{"Settings", "Settings", "Settings"}));
    c.MinMax()->SetMinColor(clRed); // the record's own change reruns the pipeline (its first run)
    EXPECT_EQ(Take(), (Log{"MinMax", "Sector 010 enter", "Value"}));
}

// --- The value pipeline ----------------------------------------------------------------------

TEST_F(AnalogIndicator, OneValueChangeFiresItsEventsInOrder)
{
    c.SetValue(40); // first run: enters sector 2; min and max recorded silently
    EXPECT_EQ(Take(), (Log{"Sector 010 enter", "Value"}));
    c.SetLeft(5);
    c.SetValue(120);
    // 120 gives digit 1200: past the end of the scale, so sector 2 is left, and above the upper
    // limit of 90. The new maximum raises "MinMax" and reruns the pipeline inside the outer run,
    // which accounts for the second "Value".
    EXPECT_EQ(Take(), (Log{"Moved", "Sector 010 leave", "LimitChanged", "Limit 01", "OverflowChanged 1200",
                           "Overflow 1200", "MinMax", "Value", "Value"}));
    // Setting the value it already has returns without running the pipeline.
    c.SetValue(120);
    EXPECT_TRUE(Take().empty());
}

struct TValueCase {
    float value;
    int digit;
    // Position in thousandths of the range, held to 0..1000 while the digit runs on: 120 gives
    // digit 1200 but position 1000, and -5 gives digit -50 but position 0.
    int ppt;
    int sector; // 0: none
    bool overflow, underflow;
};

// Every row gets a freshly loaded control from the fixture, so sector, range and min/max state do
// not carry over between rows.
class ValueTable : public AnalogIndicator, public ::testing::WithParamInterface<TValueCase> {};

TEST_P(ValueTable, DigitPositionSectorAndRange)
{
    const TValueCase v = GetParam();
    c.SetValue(v.value);
    EXPECT_EQ(c.Digit(), v.digit);
    EXPECT_EQ(c.DigitText(), QString::number(v.digit));
    EXPECT_EQ(c.PPT(), v.ppt);
    EXPECT_EQ(c.InSector1(), v.sector == 1);
    EXPECT_EQ(c.InSector2(), v.sector == 2);
    EXPECT_EQ(c.InSector3(), v.sector == 3);
    // Indexed by sector number; entry 0 is the colour expected when the value lies outside all
    // three sectors.
    const TColor colors[] = {TColor(0), clYellow, clGreen, clRed};
    EXPECT_EQ(c.SectorColor(), colors[v.sector == 0 ? 0 : v.sector]);
    EXPECT_EQ(c.Overflow(), v.overflow);
    EXPECT_EQ(c.Underflow(), v.underflow);
    EXPECT_EQ(c.ValueText(), FormatFloat(QStringLiteral("##0.0"), v.value));
}

// The first rows sit on both sides of the sector boundaries, 333/334 and 666/667. The ends 0 and
// 100 still belong to a sector and are not out of range; 120 and -5 are, and belong to none.
INSTANTIATE_TEST_SUITE_P(Table, ValueTable,
                         ::testing::Values(TValueCase{33.3f, 333, 333, 1, false, false},
                                           TValueCase{33.4f, 334, 334, 2, false, false},
                                           TValueCase{66.6f, 666, 666, 2, false, false},
                                           TValueCase{66.7f, 667, 667, 3, false, false},
                                           TValueCase{0, 0, 0, 1, false, false},
                                           TValueCase{100, 1000, 1000, 3, false, false},
                                           TValueCase{120, 1200, 1000, 0, true, false},
                                           TValueCase{-5, -50, 0, 0, false, true}));

TEST_F(AnalogIndicator, SectorBoundaryReportsLeaveThenEnter)
{
    c.SetValue(33.3f);
    Take();
    c.SetValue(33.4f);
    const Log log = Take();
    // An assertion that stops the test, because the lines below index the log. Sectors report in
    // number order, not leaves first: going up gives leave 1 then enter 2, whereas the drop from
    // 40 to 30 in a later test gives enter 1 then leave 2.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Sector 100 leave");
    EXPECT_EQ(log[1], "Sector 010 enter");
}

TEST_F(AnalogIndicator, OverlappingSectorsTakeTheHighestColour)
{
    // Sector 1 still ends at 333, so digits 300 to 333 now lie in both sectors; the value 32 gives
    // 320.
    c.SectorSettings()->SetSector2From(300);
    c.SetValue(32);
    EXPECT_TRUE(c.InSector1());
    EXPECT_TRUE(c.InSector2());
    EXPECT_EQ(c.SectorColor(), clGreen);
}

TEST_F(AnalogIndicator, OverRangeEnteredHeldAndLeft)
{
    c.SetValue(120);
    // Still over range, so nothing is reported although the digit moves from 1200 to 1300. Going
    // back to 50 is reported, with the digit 500.
    c.SetValue(130);
    c.SetValue(50);
    c.SetValue(-10);
    c.SetValue(150); // straight from under to over: one report
    Log overflows;
    // The search text ends in a space, which keeps the hook's "OverflowChanged ..." entries out of
    // the list.
    for (const auto& e : Take())
        if (e.rfind("Overflow ", 0) == 0)
            overflows.push_back(e);
    EXPECT_EQ(overflows, (Log{"Overflow 1200", "Overflow 500", "Overflow -100", "Overflow 1500"}));
    EXPECT_TRUE(c.Overflow());
    EXPECT_FALSE(c.Underflow());
}

TEST_F(AnalogIndicator, DigitIsNotClamped)
{
    c.SetDigit(2000);
    EXPECT_EQ(c.Value(), 200.0f);
    EXPECT_TRUE(c.Overflow());
    EXPECT_EQ(c.PPT(), 1000);
}

TEST_F(AnalogIndicator, LimitsAreStrict)
{
    // A value equal to the limit does not reach it; 90.1 does, and so does 9.9 at the lower end.
    // Of the four values set here, 90 reports nothing, 90.1 gives "Limit 01", 10 gives "Limit 00"
    // as the upper limit is left, and 9.9 gives "Limit 10".
    c.SetValue(90);
    EXPECT_FALSE(c.UpperLimitReached());
    c.SetValue(90.1f);
    EXPECT_TRUE(c.UpperLimitReached());
    c.SetValue(10);
    EXPECT_FALSE(c.LowerLimitReached());
    c.SetValue(9.9f);
    EXPECT_TRUE(c.LowerLimitReached());
    Log limits;
    for (const auto& e : Take())
        if (e.rfind("Limit ", 0) == 0)
            limits.push_back(e);
    EXPECT_EQ(limits, (Log{"Limit 01", "Limit 00", "Limit 10"}));
}

TEST_F(AnalogIndicator, LimitSettersComputeTheirPositionOnce)
{
    c.SetLimitUpper(80);
    EXPECT_EQ(c.LimitUpperPPT(), 800);
    c.SetLimitUpper(90);
    // With 0..200 the limit of 90 would sit at 450, yet its stored position stays at 900. Setting
    // 100 then computes it against the new range: 100 of 200 is 500.
    c.SignalSettings()->SetValueTo(200);
    EXPECT_EQ(c.LimitUpperPPT(), 900); // unchanged until the limit is set again
    c.SetLimitUpper(100);
    EXPECT_EQ(c.LimitUpperPPT(), 500);
}

TEST_F(AnalogIndicator, LimitLowerZeroIsStoredAsTenThousandth)
{
    c.SetLimitLower(0);
    EXPECT_EQ(c.LimitLower(), 0.0001f);
    // 0.0001 of a range of 100 is a thousandth of one position step, which rounds to 0.
    EXPECT_EQ(c.LimitLowerPPT(), 0);
    Take();
    c.SetLimitLower(0); // compares with 0.0001: runs again
    EXPECT_EQ(Take(), (Log{"Value"}));
    // This equals the stored number, so the setter returns without running the pipeline.
    c.SetLimitLower(0.0001f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AnalogIndicator, MinMaxRecordedSilentlyFirstThenReportedWithANestedRun)
{
    c.SetValue(40);
    EXPECT_EQ(c.MinMax()->Min(), 40.0f);
    EXPECT_EQ(c.MinMax()->Max(), 40.0f);
    EXPECT_EQ(Take(), (Log{"Sector 010 enter", "Value"}));
    float minSeenByInnerRun = 0;
    int runs = 0;
    // Replaces the fixture's handler, so it has to write the "Value" entry itself. The nested run
    // finishes before the outer one, so the first call comes from the inner run; that it already
    // sees 30 shows the new minimum is stored before the rerun starts.
    c.OnValueChange = [&](TObject*) {
        if (runs++ == 0)
            minSeenByInnerRun = c.MinMax()->Min();
        c.log.push_back("Value");
    };
    c.SetValue(30);
    EXPECT_EQ(Take(), (Log{"Sector 100 enter", "Sector 010 leave", "MinMax", "Value", "Value"}));
    EXPECT_EQ(minSeenByInnerRun, 30.0f);
    EXPECT_EQ(c.MinPPT(), 300);
    EXPECT_EQ(c.MaxPPT(), 400);
    EXPECT_EQ(c.MinMax()->Max(), 40.0f);
}

TEST_F(AnalogIndicator, MinMaxStampsTheTimeOfTheRecord)
{
    c.MinMax()->SetMinDateTime(1);
    const TDateTime before = Now();
    c.SetValue(20);
    // Not strictly greater, since both clock readings may fall on the same tick.
    EXPECT_GE(c.MinMax()->MinDateTime(), before);
}

// --- Hint ------------------------------------------------------------------------------------

TEST_F(AnalogIndicator, HintOfValueOnly)
{
    // All options are on at the start, so the automatic hint has to be switched off before the
    // next call can switch it on.
    c.SetHintOptions({});
    c.SetHintOptions({hoAutoHint, hoValue}); // switching the hint on rebuilds it at once
    EXPECT_EQ(c.Hint(), QStringLiteral("Value= 50.0 %"));
}

TEST_F(AnalogIndicator, FullHintJoinsLinesWithCarriageReturns)
{
    c.SetValue(40);
    // The record's times are set after SetValue, which stamps them with the current time. A day
    // above 12 shows that the day comes first, and the single-digit parts of both dates show the
    // zero padding.
    const TDateTime minTime = EncodeDate(2026, 12, 15) + EncodeTime(13, 5, 9, 0);
    const TDateTime maxTime = EncodeDate(2026, 1, 2) + EncodeTime(7, 0, 30, 0);
    c.MinMax()->SetMinDateTime(minTime);
    c.MinMax()->SetMaxDateTime(maxTime);
    c.SetHintOptions({});
    c.SetHintOptions(TQuAnalogGControl::AllHintOptions());
    // Lines are separated by character 13 alone, with no line feed and none after the last line.
    const QString cr(QChar(13));
    EXPECT_EQ(c.Hint(), QStringLiteral("Value= 40.0 %") + cr + QStringLiteral("MIN= 40.0 % 15/12/2026 13:05:09") + cr +
                            QStringLiteral("MAX= 40.0 % 02/01/2026 07:00:30") + cr + QStringLiteral("SignalName1") + cr +
                            QStringLiteral("SignalName2"));
}

TEST_F(AnalogIndicator, HintWithoutAutoHintIsLeftAlone)
{
    c.SetHint(QStringLiteral("mine"));
    // Without hoAutoHint the control no longer writes the hint, even though other hint options are
    // chosen and the value changes.
    c.SetHintOptions({hoValue, hoMin});
    c.SetValue(42);
    EXPECT_EQ(c.Hint(), QStringLiteral("mine"));
    c.SetHintOptions({hoAutoHint});
    EXPECT_EQ(c.Hint(), QString()); // auto hint with no lines: empty
}

// --- Log scale -------------------------------------------------------------------------------

TEST_F(AnalogIndicator, SwitchingToLogScaleFromZeroUsesAThousandth)
{
    c.SetLogScale(true);
    TSignalSettings* s = c.SignalSettings();
    EXPECT_EQ(s->ValueFrom(), 0.001f);
    EXPECT_EQ(s->ValueTo(), 100.0f);
    EXPECT_TRUE(s->LogScale());
    EXPECT_EQ(c.Value(), 50.0f);
    // 0.001 to 100 spans five decades, so 1000 digits give 200 per decade; the offset of 3 is
    // -log10(0.001). The digit for 50 is then 4.699 * 200 = 939.8, rounded to 940.
    EXPECT_NEAR(c.DigitsPerDecade(), 200.0, 1e-4);
    EXPECT_NEAR(c.LogOffset(), 3.0, 1e-6);
    EXPECT_EQ(c.Digit(), 940); // log10(50 / 0.001) = 4.699 decades
    c.SetDigit(1000);
    EXPECT_NEAR(c.Value(), 100.0f, 1e-3);
    c.SetValue(0); // refused on a log scale
    c.SetValue(-1);
    EXPECT_NEAR(c.Value(), 100.0f, 1e-3);
    c.SetLogScale(false); // the range stays
    EXPECT_EQ(s->ValueFrom(), 0.001f);
    EXPECT_EQ(c.Digit(), 1000);
}

TEST_F(AnalogIndicator, SwitchingToLogScaleRoundsEndsAndNonPositiveValue)
{
    c.SignalSettings()->SetValueTo(450);
    c.SignalSettings()->SetValueFrom(2);
    c.SetValue(-3);
    c.SetLogScale(true);
    // The ends move outwards to whole decades: 2 goes down to 1 and 450 goes up to 1000.
    EXPECT_EQ(c.SignalSettings()->ValueFrom(), 1.0f);
    EXPECT_EQ(c.SignalSettings()->ValueTo(), 1000.0f);
    // A value of zero or less has no logarithm, so -3 is replaced by 0.001. Three decades share
    // 1000 digits, and three decades below the start is therefore -1000.
    EXPECT_EQ(c.Value(), 0.001f);
    EXPECT_EQ(c.Digit(), -1000); // three decades below ValueFrom
}

// --- Errors ----------------------------------------------------------------------------------

TEST_F(AnalogIndicator, ZeroDigitalRangeRaisesZeroDivideThenRecovers)
{
    c.SignalSettings()->SetDigitalFrom(5);
    c.SignalSettings()->SetDigitalTo(5);
    EXPECT_EQ(c.SignalSettings()->DigitalRange(), 0);
    // The empty range itself was accepted above; the error comes with the value change.
    EXPECT_THROW(c.SetValue(60), EZeroDivide);
    c.SignalSettings()->SetDigitalFrom(0);
    c.SignalSettings()->SetDigitalTo(1000);
    c.SetValue(70);
    EXPECT_EQ(c.PPT(), 700);
}

// A range the value cannot follow is refused as a whole: once its end stayed stored, and every
// later settings change raised again while storing its own value.
TEST_F(AnalogIndicator, RangeTheValueCannotFollowIsRefusedAsAWhole)
{
    c.SetValue(50);
    Take();
    EXPECT_THROW(c.SignalSettings()->SetValueFrom(1e30f), EInvalidOp);
    // The start, the range and the digit are all as before the refused call, and no event was
    // fired.
    EXPECT_EQ(c.SignalSettings()->ValueFrom(), 0.0f);
    EXPECT_EQ(c.SignalSettings()->ValueRange(), 100.0f);
    EXPECT_EQ(c.Digit(), 500);
    EXPECT_TRUE(Take().empty());
    EXPECT_NO_THROW(c.SectorSettings()->SetSector1To(300));
    EXPECT_NO_THROW(c.SignalSettings()->SetValueTo(200));
    EXPECT_EQ(c.Digit(), 250);
}

// An empty digital range is accepted (a form passes through it); the pipeline shows the range's
// start, and a value change is refused without changing anything.
TEST_F(AnalogIndicator, EmptyDigitalRangeShowsTheStartAndRefusesValueChanges)
{
    // DigitalTo starts at 1000, so this makes the digital range empty, and the digit moves to its
    // one remaining position, 1000.
    c.SignalSettings()->SetDigitalFrom(1000);
    EXPECT_NO_THROW(c.SetLimitUpper(95)); // runs the pipeline
    EXPECT_EQ(c.PPT(), 0);
    EXPECT_THROW(c.SetValue(-1), EZeroDivide);
    EXPECT_EQ(c.Value(), 50.0f);
    EXPECT_THROW(c.SetDigit(7), EZeroDivide);
    EXPECT_EQ(c.Digit(), 1000);
}

TEST_F(AnalogIndicator, ZeroDigitsPerDecadeRaisesZeroDivide)
{
    c.SetLogScale(true);
    c.SignalSettings()->SetDigitalFrom(1000); // 1000..1000: no digital range, no digits per decade
    EXPECT_EQ(c.DigitsPerDecade(), 0.0);
    // With no digits per decade, a digit cannot be turned back into a value.
    EXPECT_THROW(c.SetDigit(500), EZeroDivide);
}

TEST_F(AnalogIndicator, UnrepresentableValuesRaiseInvalidOpAndChangeNothing)
{
    c.SetValue(42);
    Take();
    // 1e30 is a valid float, but at 10 digits per unit its digit would be far beyond an int. All
    // three must fail before anything is stored.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f}) {
        EXPECT_THROW(c.SetValue(bad), EInvalidOp);
        EXPECT_EQ(c.Value(), 42.0f);
        EXPECT_EQ(c.Digit(), 420);
    }
    EXPECT_TRUE(Take().empty());
    c.SetValue(43);
    EXPECT_EQ(c.Digit(), 430);
}

// --- Design time -----------------------------------------------------------------------------

TEST_F(AnalogIndicator, DesignTimeTakesTheSettingsPath)
{
    c.SetDesigning(true);
    // Emptied so that the last check can tell whether a design-time run writes an automatic hint;
    // all hint options are still on.
    c.SetHint(QString());
    c.SetValue(70);
    // A value change at design time reports as a settings change and fires no sector, min/max or
    // value event, though the digit still follows.
    EXPECT_EQ(Take(), (Log{"Settings"}));
    EXPECT_EQ(c.Digit(), 700);
    EXPECT_EQ(c.MinMax()->Max(), TMinMax::NoMax);
    c.SetLimitUpper(95); // limits run the pipeline, which only mirrors PPT into the marks
    EXPECT_EQ(c.MinPPT(), 700);
    EXPECT_EQ(c.MaxPPT(), 700);
    EXPECT_EQ(c.MinMax()->Min(), TMinMax::NoMin);
    EXPECT_TRUE(c.Hint().isEmpty());
}

// --- Published properties --------------------------------------------------------------------

TEST(AnalogIndicatorProperties, PublishedInOrderWithTheirStoredRules)
{
    TIndicatorProbe c;
    const QMetaObject* mo = c.metaObject();
    const char* names[] = {"Digit", "LimitUpper", "LimitLower", "HintOptions", "SectorSettings", "SignalSettings", "MinMax", "Value"};
    int previous = -1;
    for (const char* name : names) {
        const int index = mo->indexOfProperty(name);
        // Stops here on a missing name, because -1 must not be used as an index below. The order
        // check allows other properties in between.
        ASSERT_GE(index, 0) << name;
        EXPECT_GT(index, previous) << name;
        EXPECT_TRUE(mo->property(index).isStored()) << name;
        previous = index;
    }
    EXPECT_FALSE(mo->property(mo->indexOfProperty("SignalSettings")).isWritable()); // a sub-object
    // Starts as the opposite of the expected answer, so a failed invokeMethod, which would leave
    // it untouched, is caught. The second call relies on the false left by the first in the same
    // way.
    bool stored = true;
    QMetaObject::invokeMethod(&c, "IsHintOptionsStored", Q_RETURN_ARG(bool, stored));
    EXPECT_FALSE(stored);
    EXPECT_TRUE(c.setProperty("HintOptions", QVariant::fromValue(THintOptions{hoAutoHint})));
    EXPECT_EQ(c.HintOptions(), THintOptions{hoAutoHint});
    QMetaObject::invokeMethod(&c, "IsHintOptionsStored", Q_RETURN_ARG(bool, stored));
    EXPECT_TRUE(stored);
    EXPECT_TRUE(c.setProperty("Value", 12.5f));
    EXPECT_EQ(c.Value(), 12.5f);
    const QMetaEnum e = QMetaEnum::fromType<THintOption>();
    // The name lookup works because the enum is registered with Qt's meta-object system.
    EXPECT_STREQ(e.valueToKey(hoMinMaxTime), "hoMinMaxTime");
}

} // namespace
