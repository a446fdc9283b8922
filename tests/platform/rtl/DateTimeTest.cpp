/*
 * Pins down the date serial: whole days counted from 30 December 1899, with the time of day as the
 * fraction. Serials are taken through calendar parts, texts and QDateTime, and the edges are
 * tested: negative serials, rounding at midnight, the first and last supported day, and values
 * that are not finite.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include <QDateTime>
#include <gtest/gtest.h>
#include <limits>

using namespace qu;

namespace {

struct TDateCase {
    int year, month, day;
    double serial;
};

class DateSerials : public ::testing::TestWithParam<TDateCase> {};

TEST_P(DateSerials, EncodeAndDecodeAgree)
{
    const TDateCase c = GetParam();
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial);
    int y, m, d;
    DecodeDate(c.serial, y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
}

// Day 0 is 30 December 1899, so 1 January 1900 is 2. 29 February 2000 is 59 days after 1 January:
// 36526 + 59 = 36585. The last two rows are the ends of the supported range.
INSTANTIATE_TEST_SUITE_P(Table, DateSerials,
                         ::testing::Values(TDateCase{1899, 12, 30, 0}, TDateCase{1899, 12, 29, -1},
                                           TDateCase{1900, 1, 1, 2}, TDateCase{2000, 1, 1, 36526},
                                           TDateCase{2000, 2, 29, 36585}, TDateCase{1, 1, 1, -693593},
                                           TDateCase{9999, 12, 31, 2958465}));

TEST(DateTime, TimeOfDayIsTheFraction)
{
    int h, n, s, ms;
    // Most times have no exact binary fraction, so decoding has to round to the millisecond;
    // cutting off could give 249.
    DecodeTime(EncodeTime(13, 5, 9, 250), h, n, s, ms);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(s, 9);
    EXPECT_EQ(ms, 250);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

// The whole part picks the day and the size of the fraction counts forward from its midnight.
// Rounding -1.25 down to -2 would give 18:00 on 28 December instead.
TEST(DateTime, NegativeSerialKeepsTheTimePositive)
{
    // -1.25: 29 December 1899, 06:00.
    EXPECT_EQ(DateToStr(-1.25), QStringLiteral("29/12/1899"));
    EXPECT_EQ(TimeToStr(-1.25), QStringLiteral("06:00:00"));
}

TEST(DateTime, ShortDateAndLongTimeTexts)
{
    const TDateTime t = EncodeDate(2026, 12, 5) + EncodeTime(9, 7, 3, 0);
    EXPECT_EQ(DateToStr(t), QStringLiteral("05/12/2026"));
    EXPECT_EQ(TimeToStr(t), QStringLiteral("09:07:03"));
}

TEST(DateTime, FormatLettersAndSeparators)
{
    TFormatSettings s;
    s.DateSeparator = QLatin1Char('.');
    s.TimeSeparator = QLatin1Char('-');
    const TDateTime t = EncodeDate(2026, 3, 4) + EncodeTime(7, 8, 9, 45);
    // In a format, / and : stand for the configured separators, while - and . are copied as they
    // are. Single letters are not padded: z gives 45, zzz gives 045.
    EXPECT_EQ(FormatDateTime(QStringLiteral("d/m/yy h:n:s z"), t, s), QStringLiteral("4.3.26 7-8-9 45"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), t, s),
              QStringLiteral("2026-03-04 07-08-09.045"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("'at' hh\"h\""), t, s), QStringLiteral("at 07h"));
    // A quote left open runs to the end of the format and raises no error.
    EXPECT_EQ(FormatDateTime(QStringLiteral("'unclosed"), t, s), QStringLiteral("unclosed"));
}

TEST(DateTime, MillisecondRoundingCarriesIntoTheNextDay)
{
    // This is about 9 microseconds before midnight, which rounds up to 00:00:00. The date must
    // carry too, or the two texts would be a day apart.
    const TDateTime almostMidnight = EncodeDate(2026, 12, 31) + 0.9999999999;
    EXPECT_EQ(DateToStr(almostMidnight), QStringLiteral("01/01/2027"));
    EXPECT_EQ(TimeToStr(almostMidnight), QStringLiteral("00:00:00"));
}

TEST(DateTime, InvalidInputRaises)
{
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeDate(2023, 13, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(DateToStr(1e10), EConvertError);
    EXPECT_THROW(TimeToStr(-1e10), EConvertError);
    // Values that are not finite raise EInvalidOp, unlike finite ones out of range, which raise
    // EConvertError.
    EXPECT_THROW(DateToStr(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(TimeToStr(std::numeric_limits<double>::infinity()), EInvalidOp);
}

TEST(DateTime, NowIsTheLocalClock)
{
    const TDateTime before = DateTimeFromQDateTime(QDateTime::currentDateTime());
    const TDateTime now = Now();
    const TDateTime after = DateTimeFromQDateTime(QDateTime::currentDateTime());
    // Equality is allowed because all three readings can fall in the same millisecond.
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(DateTime, QtRoundTrip)
{
    const QDateTime q(QDate(2026, 12, 15), QTime(11, 30, 15, 500));
    EXPECT_EQ(DateTimeToQDateTime(DateTimeFromQDateTime(q)), q);
}

TEST(DateTime, ValidStampsAreTheOnesTheDateFunctionsHandle)
{
    const TDateTime firstDay = EncodeDate(1, 1, 1), lastDay = EncodeDate(9999, 12, 31);
    struct Case {
        TDateTime value;
        bool valid;
    };
    // The last day is valid up to, but not including, lastDay + 1, so lastDay + 0.99 passes.
    const Case cases[] = {{0, true},           {46000.5, true},       {firstDay, true},
                          {lastDay + 0.99, true}, {3e6, false},        {-1e6, false},
                          {lastDay + 1, false},  {firstDay - 1, false}, {std::numeric_limits<double>::quiet_NaN(), false},
                          {std::numeric_limits<double>::infinity(), false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidDateTime(c.value), c.valid) << c.value;
        if (c.valid)
            EXPECT_NO_THROW(DateToStr(c.value)) << c.value;
        else
            EXPECT_ANY_THROW(DateToStr(c.value)) << c.value;
    }
}

} // namespace
