/*
 * Checks three settings classes that share TQuPersistent's OnChange hook: when their setters
 * notify, what they recalculate, and which input they refuse by exception or in silence.
 * TChangeLog hangs itself on OnChange, and the tests then compare the number of calls with the
 * values stored. Many expectations lean on the defaults of a fresh object, such as 0..100 for
 * values, 0..1000 for digits and 333 for the end of sector 1, so a changed default breaks tests
 * that never mention it. Each test builds its own objects, so none depends on another having run.
 */
#include "library/framework/_GClass.h"
#include "platform/rtl/Numbers.h"
#include <QMetaProperty>
#include <QVariant>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace qu;

namespace {

// Counts OnChange calls and remembers the senders.
struct TChangeLog {
    std::vector<QObject*> senders;
    // The handler captures this log by address and replaces whatever OnChange held, so the log
    // must neither move nor die while p can still notify.
    void Watch(TQuPersistent& p)
    {
        p.OnChange = [this](TObject* s) { senders.push_back(s); };
    }
    size_t Count() const { return senders.size(); }
};

// --- TQuPersistent ---------------------------------------------------------------------------

TEST(QuPersistent, ChangedAndDoChangeNameTheirSender)
{
    TSectorSettings settings;
    QObject font;
    TChangeLog log;
    settings.Changed(); // unassigned: skipped
    log.Watch(settings);
    settings.Changed();
    // DoChange passes on the sender it is given, so the second entry is the font and not the
    // settings object that owns the handler.
    settings.DoChange(&font);
    ASSERT_EQ(log.Count(), 2u);
    EXPECT_EQ(log.senders[0], &settings);
    EXPECT_EQ(log.senders[1], &font);
}

// --- TSectorSettings -------------------------------------------------------------------------

TEST(SectorSettings, SetterNotifiesOnlyOnEffectiveChange)
{
    TSectorSettings s;
    TChangeLog log;
    log.Watch(s);
    // 333 and clGreen are already the defaults. Writing an equal value must stay silent, while 400
    // and the offset 3 below differ and notify once each.
    s.SetSector1To(333);
    s.SetSector2Color(clGreen);
    EXPECT_EQ(log.Count(), 0u);
    s.SetSector1To(400);
    s.SetOffset(3);
    EXPECT_EQ(log.Count(), 2u);
}

// One row: the ends of sectors 1 and 2, the position to look up, and the expected result. Sector 3
// is not in the row and keeps its defaults.
struct TSectorCase {
    int from1, to1, from2, to2, ppt;
    bool found;
    TColor color;
};

class SectorColor : public ::testing::TestWithParam<TSectorCase> {};

TEST_P(SectorColor, FirstContainingSectorWins)
{
    const TSectorCase c = GetParam();
    TSectorSettings s;
    s.SetSector1From(c.from1);
    s.SetSector1To(c.to1);
    s.SetSector2From(c.from2);
    s.SetSector2To(c.to2);
    // Black is none of the sector colours, so a lookup that finds nothing must leave it in place,
    // as the rows for 1001 and -1 expect.
    TColor color = clBlack;
    EXPECT_EQ(s.GetSectorColor(c.ppt, color), c.found);
    EXPECT_EQ(color, c.color);
}

// Both ends of a sector belong to it: 333 is still yellow and 334 already green. 450 lies in
// 0..500 and in 400..1000, and the lower-numbered sector wins. 1000 is past sector 2 and falls to
// the default sector 3, which ends there.
INSTANTIATE_TEST_SUITE_P(Table, SectorColor,
                         ::testing::Values(TSectorCase{0, 333, 334, 666, 333, true, clYellow},
                                           TSectorCase{0, 333, 334, 666, 334, true, clGreen},
                                           TSectorCase{0, 333, 334, 666, 1000, true, clRed},
                                           TSectorCase{0, 500, 400, 1000, 450, true, clYellow},
                                           TSectorCase{0, 333, 334, 666, 1001, false, clBlack},
                                           TSectorCase{0, 333, 334, 666, -1, false, clBlack}));

TEST(SectorSettings, AssignCopiesNineSectorPropertiesNotOffsets)
{
    TSectorSettings source, dest;
    source.SetSector1Color(clBlue);
    source.SetSector2From(300);
    source.SetSector3To(900);
    source.SetOffset(5);
    source.SetWidthOffset(6);
    // Set before the log is attached, so it isn't counted. The value 1 differs from the source's
    // 5, which would reveal an offset copied by mistake.
    dest.SetOffset(1);
    TChangeLog log;
    log.Watch(dest);
    dest.Assign(&source);
    EXPECT_EQ(dest.Sector1Color(), clBlue);
    EXPECT_EQ(dest.Sector2From(), 300);
    EXPECT_EQ(dest.Sector3To(), 900);
    EXPECT_EQ(dest.Offset(), 1);
    EXPECT_EQ(dest.WidthOffset(), 0);
    EXPECT_EQ(log.Count(), 3u); // one per property that differed
}

TEST(SectorSettings, AssignFromAnotherClassRaisesAndChangesNothing)
{
    TSectorSettings dest;
    TMinMax minMax;
    TSignalSettings signal;
    EXPECT_THROW(dest.Assign(&signal), EConvertError);
    EXPECT_THROW(signal.Assign(&dest), EConvertError);
    EXPECT_THROW(minMax.Assign(&dest), EConvertError);
    EXPECT_THROW(dest.Assign(&minMax), EConvertError);
    EXPECT_EQ(dest.Sector1To(), 333);
}

// --- TMinMax ---------------------------------------------------------------------------------

TEST(MinMax, StartsWithTheSentinelsAndTheCreationTime)
{
    const TDateTime before = Now();
    TMinMax m;
    // The limits start inverted, minimum above maximum, so an ordinary reading is below the one
    // and above the other. Both numbers are exact as float, which allows the plain comparison.
    EXPECT_EQ(m.Min(), 9999999.0f);
    EXPECT_EQ(m.Max(), -9999999.0f);
    EXPECT_GE(m.MinDateTime(), before);
    // Exact equality needs one clock reading used for both stamps; two readings could differ.
    EXPECT_EQ(m.MinDateTime(), m.MaxDateTime());
}

TEST(MinMax, MinAndMaxStampTheTimeWithoutNotifying)
{
    TMinMax m;
    TChangeLog log;
    log.Watch(m);
    // Stamps of 1 and 2 lie far in the past, so the later comparisons succeed only if SetMin and
    // SetMax replaced them with a newer time.
    m.SetMinDateTime(1);
    m.SetMaxDateTime(2);
    m.SetMin(5);
    m.SetMax(7);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(m.Min(), 5.0f);
    EXPECT_GT(m.MinDateTime(), 1.0);
    EXPECT_GT(m.MaxDateTime(), 2.0);
    m.SetMinField(3);
    EXPECT_EQ(m.Min(), 3.0f);
}

TEST(MinMax, TimeStampsTheDateFunctionsCannotHandleAreRefusedWhenSet)
{
    TMinMax m;
    m.SetMaxDateTime(45000.25);
    // 3e6 and -1e6 are ordinary finite numbers, so the setters have to check the range as well as
    // NaN and infinity.
    for (double bad : {3e6, -1e6, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(m.SetMaxDateTime(bad), ERangeError) << bad;
        EXPECT_THROW(m.SetMinDateTime(bad), ERangeError) << bad;
        // Writing by property name ends in the same check, and the exception passes out through
        // setProperty.
        EXPECT_THROW(m.setProperty("MaxDateTime", bad), ERangeError) << bad;
    }
    EXPECT_EQ(m.MaxDateTime(), 45000.25);
}

TEST(SignalSettings, RangeEndsThatAreNoNumberAreRefused)
{
    TSignalSettings s;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(s.SetValueFrom(bad), EInvalidOp);
        EXPECT_THROW(s.SetValueTo(bad), EInvalidOp);
    }
    EXPECT_EQ(s.ValueFrom(), 0.0f);
    EXPECT_EQ(s.ValueTo(), 100.0f);
}

TEST(MinMax, AppearanceSettersFollowTheCommonRule)
{
    TMinMax m;
    TChangeLog log;
    log.Watch(m);
    // clAqua and true equal the defaults, hence no call. Unlike Min and Max, these properties do
    // notify once the value differs.
    m.SetMinColor(clAqua);
    m.SetUseSectorCol(true);
    EXPECT_EQ(log.Count(), 0u);
    m.SetMinColor(clRed);
    m.SetMaxVisible(false);
    EXPECT_EQ(log.Count(), 2u);
}

// --- TSignalSettings -------------------------------------------------------------------------

TEST(SignalSettings, FactorsAreZeroUntilTheFirstChange)
{
    TSignalSettings s;
    // The ranges are valid from construction, but the factors and the sample are filled in only by
    // Changed: 100 / 1000 = 0.1 value per digit and 1000 / 100 = 10 digits per value.
    EXPECT_EQ(s.ValueRange(), 100.0f);
    EXPECT_EQ(s.DigitalRange(), 1000);
    EXPECT_EQ(s.ValuePerDigit(), 0.0f);
    EXPECT_EQ(s.DigitsPerValue(), 0.0f);
    EXPECT_TRUE(s.FormatSample().isEmpty());
    s.Changed();
    EXPECT_FLOAT_EQ(s.ValuePerDigit(), 0.1f);
    EXPECT_FLOAT_EQ(s.DigitsPerValue(), 10.0f);
    EXPECT_FLOAT_EQ(s.PPTPerValue(), 10.0f);
    EXPECT_EQ(s.FormatSample(), QStringLiteral("##0.0"));
}

struct TRangeCase {
    float from, to;
    float range;
    float digitsPerValue;
};

class ValueRanges : public ::testing::TestWithParam<TRangeCase> {};

// From the computed 0..100 (DigitsPerValue 10), set ValueFrom, then ValueTo.
TEST_P(ValueRanges, FollowTheSignCases)
{
    const TRangeCase c = GetParam();
    TSignalSettings s;
    // Brings the factors to 10 first. Without it the reversed row could not show that the old
    // factor is kept, because it would still be zero.
    s.Changed();
    s.SetValueFrom(c.from);
    s.SetValueTo(c.to);
    EXPECT_EQ(s.ValueRange(), c.range);
    EXPECT_FLOAT_EQ(s.DigitsPerValue(), c.digitsPerValue);
}

// The digital range stays 1000, so a value range of 50 gives 1000 / 50 = 20. In the last row
// ValueFrom 200 already reverses the range, and ValueTo 100 equals the stored end and changes
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, ValueRanges,
                         ::testing::Values(TRangeCase{-50, 50, 100, 10},    // across zero
                                           TRangeCase{-80, -30, 50, 20},    // both negative
                                           TRangeCase{20, 70, 50, 20},      // both positive
                                           TRangeCase{200, 100, -100, 10})); // reversed: factors kept

TEST(SignalSettings, ReversedRangeAcrossZeroKeepsThePreviousRange)
{
    TSignalSettings s;
    s.SetValueTo(50);
    s.SetValueFrom(10);
    EXPECT_EQ(s.ValueRange(), 40.0f);
    s.SetValueTo(-10); // 10..-10: T <= 0 <= F
    EXPECT_EQ(s.ValueRange(), 40.0f);
}

TEST(SignalSettings, ReversedPositiveRangeGivesNegativeValuePerDigit)
{
    TSignalSettings s;
    s.Changed();
    s.SetValueFrom(200); // 200..100
    EXPECT_EQ(s.ValueRange(), -100.0f);
    // Only this factor takes the sign: -100 / 1000 = -0.1. The other two keep their earlier 10, so
    // ValuePerDigit and DigitsPerValue are not reciprocals for a reversed range.
    EXPECT_FLOAT_EQ(s.ValuePerDigit(), -0.1f);
    EXPECT_FLOAT_EQ(s.DigitsPerValue(), 10.0f);
    EXPECT_FLOAT_EQ(s.PPTPerValue(), 10.0f);
}

TEST(SignalSettings, DigitalRangeCasesAndReversal)
{
    TSignalSettings s;
    s.SetDigitalFrom(-500);
    EXPECT_EQ(s.DigitalRange(), 1500);
    s.SetDigitalTo(0);
    EXPECT_EQ(s.DigitalRange(), 500);
    s.SetDigitalFrom(1000); // 1000..0: reversed across zero, the range is kept
    EXPECT_EQ(s.DigitalRange(), 500);
}

TEST(SignalSettings, DigitalRangeBeyondIntegerRaisesOverflow)
{
    TSignalSettings s;
    s.SetDigitalTo(2000000000);
    // The range would be 2000000000 + 2000000000 = 4000000000, above the 32-bit limit of
    // 2147483647.
    EXPECT_THROW(s.SetDigitalFrom(-2000000000), EOverflow);
    EXPECT_EQ(s.DigitalFrom(), 0); // refused, not stored: later recomputations still work
    EXPECT_NO_THROW(s.SetValueTo(500));
    s.SetDigitalFrom(0); // usable again
    EXPECT_EQ(s.DigitalRange(), 2000000000);
}

TEST(SignalSettings, EndEqualToTheOtherEndIsRefusedSilently)
{
    TSignalSettings s;
    TChangeLog log;
    log.Watch(s);
    // 100 is the current ValueTo. Accepting it would make the range zero and leave the factors
    // nothing to divide by. The next call is the mirror case, and the last one repeats the stored
    // value.
    s.SetValueFrom(100);
    s.SetValueTo(0);
    s.SetValueFrom(0);
    EXPECT_EQ(s.ValueFrom(), 0.0f);
    EXPECT_EQ(s.ValueTo(), 100.0f);
    EXPECT_EQ(log.Count(), 0u);
}

struct TDecadeCase {
    bool setFrom;
    float value;
    float stored;
};

class LogScaleEnds : public ::testing::TestWithParam<TDecadeCase> {};

TEST_P(LogScaleEnds, AreRoundedToTheirDecade)
{
    const TDecadeCase c = GetParam();
    TSignalSettings s;
    // The ends are powers of ten far outside the table's values, so no rounded result meets the
    // opposite end and gets refused as equal to it.
    s.SetValueTo(10000);
    s.SetValueFrom(0.001f);
    s.SetLogScale(true);
    if (c.setFrom) {
        s.SetValueFrom(c.value);
        EXPECT_EQ(s.ValueFrom(), c.stored);
    } else {
        s.SetValueTo(c.value);
        EXPECT_EQ(s.ValueTo(), c.stored);
    }
}

// The exponent is rounded, not the value: log10 of 450 is about 2.65 and goes up to 1000, while
// 300 has about 2.48 and goes down to 100. -3 has no logarithm and ends as 1.
INSTANTIATE_TEST_SUITE_P(Table, LogScaleEnds,
                         ::testing::Values(TDecadeCase{true, 0.5f, 1.0f}, TDecadeCase{false, 450, 1000},
                                           TDecadeCase{false, 300, 100}, TDecadeCase{true, -3, 1.0f},
                                           TDecadeCase{true, 0.02f, 0.01f}));

TEST(SignalSettings, LogScaleEndThatChangesNotifiesTwice)
{
    TSignalSettings s;
    s.SetLogScale(true);
    // Attached after SetLogScale so that only the calls caused by SetValueTo are counted.
    TChangeLog log;
    log.Watch(s);
    s.SetValueTo(450); // stored 450, then the inner call stores 1000
    EXPECT_EQ(s.ValueTo(), 1000.0f);
    EXPECT_EQ(log.Count(), 2u);
    s.SetValueTo(1000); // equal: nothing
    s.SetValueTo(999); // stored 999, then its decade again: two more notifications
    EXPECT_EQ(s.ValueTo(), 1000.0f);
    EXPECT_EQ(log.Count(), 4u);
}

struct TSampleCase {
    const char* format;
    const char* sample;
};

class FormatSamples : public ::testing::TestWithParam<TSampleCase> {};

TEST_P(FormatSamples, TakeTheLongerSection)
{
    TSignalSettings s;
    // The sample is empty until the first Changed, so a row whose format equals the stored one
    // would otherwise find none: its setter call has no effect.
    s.Changed();
    s.SetValueFormat(QString::fromLatin1(GetParam().format));
    EXPECT_EQ(s.FormatSample(), QString::fromLatin1(GetParam().sample));
}

// The format is split at the first semicolon only, so "0;(0);zero" compares "0" with "(0);zero"
// and yields the latter whole, its own semicolon included.
INSTANTIATE_TEST_SUITE_P(Table, FormatSamples,
                         ::testing::Values(TSampleCase{"##0.0", "##0.0"}, TSampleCase{"0.00;-0.00", "-0.00"},
                                           TSampleCase{"##0.000;0", "##0.000"}, TSampleCase{"0;0", "0"},
                                           TSampleCase{"0;(0);zero", "(0);zero"}, TSampleCase{"", ""}));

TEST(SignalSettings, ValueToPPTIsNotClamped)
{
    TSignalSettings s;
    // The conversion uses the factor of 10 that Changed computes; before that the factors are
    // zero.
    s.Changed();
    EXPECT_EQ(s.ValueToPPT(90), 900);
    EXPECT_EQ(s.ValueToPPT(-5), -50);
    EXPECT_EQ(s.ValueToPPT(120), 1200);
    EXPECT_EQ(s.ValueToPPT(0.25f), 2); // 2.5 rounds to even
    EXPECT_THROW(s.ValueToPPT(std::numeric_limits<float>::quiet_NaN()), EInvalidOp);
}

TEST(SignalSettings, AssignCopiesInOrderAndRefusesLikeTheSetters)
{
    TSignalSettings source, dest;
    // ValueTo has to go first: with the default end still at 100, SetValueFrom(100) would be
    // refused.
    source.SetValueTo(200);
    source.SetValueFrom(100);
    source.SetValueUnit(QStringLiteral("bar"));
    source.SetName1(QStringLiteral("P1"));
    source.SetDigitalTo(4095);
    // Assign runs through the destination's setters with ValueFrom ahead of ValueTo, so the copy
    // ends as 0..200 although the source holds 100..200.
    dest.Assign(&source);
    // ValueFrom 100 equals the destination's ValueTo at that moment: refused.
    EXPECT_EQ(dest.ValueFrom(), 0.0f);
    EXPECT_EQ(dest.ValueTo(), 200.0f);
    EXPECT_EQ(dest.ValueUnit(), QStringLiteral("bar"));
    EXPECT_EQ(dest.Name1(), QStringLiteral("P1"));
    EXPECT_EQ(dest.DigitalTo(), 4095);
    EXPECT_FALSE(dest.LogScale());
}

TEST(SignalSettings, PublishedPropertiesAndStoredDefaults)
{
    TSignalSettings s;
    const QMetaObject* mo = s.metaObject();
    // Indexes count from propertyOffset, past the inherited properties, and follow declaration
    // order. Reordering the declarations or inserting one among them fails here.
    const char* names[] = {"DigitalFrom", "DigitalTo", "Name1", "Name2", "ValueFormat", "ValueFrom", "ValueTo", "ValueUnit"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(mo->property(mo->propertyOffset() + i).name(), names[i]);
    // Starts as the opposite of the expected answer, so a call that never reaches the method is
    // noticed. The second call likewise starts from false and expects true.
    bool stored = true;
    QMetaObject::invokeMethod(&s, "IsDigitalToStored", Q_RETURN_ARG(bool, stored));
    EXPECT_FALSE(stored);
    s.SetDigitalTo(10);
    QMetaObject::invokeMethod(&s, "IsDigitalToStored", Q_RETURN_ARG(bool, stored));
    EXPECT_TRUE(stored);
    // setProperty returns true only for a declared property; an unknown name would create a
    // dynamic one and return false.
    EXPECT_TRUE(s.setProperty("ValueUnit", QStringLiteral("V")));
    EXPECT_EQ(s.ValueUnit(), QStringLiteral("V"));

    TMinMax m;
    const int maxIndex = m.metaObject()->indexOfProperty("Max");
    EXPECT_FALSE(m.metaObject()->property(maxIndex).isStored());
}

} // namespace
