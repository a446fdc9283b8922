/*
 * Checks how FormatFloat turns a number and a picture string into text, and how FloatToStr writes
 * a number without a picture. Most of the knowledge sits in one table of pictures, values and
 * exact results, run row by row through a parameterised test. Separate tests cover the separators,
 * which come from a settings record passed by the caller or from the process-wide one, then
 * malformed pictures with extreme values, and numbers outside the range of a double.
 */
#include "platform/rtl/FormatFloat.h"
#include <gtest/gtest.h>
#include <limits>

using namespace qu;

namespace {

struct TFormatCase {
    const char* feature;
    const char* format;
    // The literal's own type matters. 2.675 without the L suffix is a double slightly below 2.675,
    // yet "0.00" must give 2.68, because rounding starts from the 15-digit value 2.67500000000000.
    // In the same way 33.3f widens to about 33.2999992 and must still print as 33.3.
    long double value;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFormatCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const TFormatCase& c, std::ostream* os) { *os << c.feature << " [" << c.format << "]"; }

class FormatFloatTable : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatFloatTable, WritesTheKnownText)
{
    const TFormatCase c = GetParam();
    // The conversion to std::string makes this a comparison of contents, not of pointers.
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value).toStdString(), c.expected);
}

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    PictureLanguage, FormatFloatTable,
    ::testing::Values(
        // digits
        TFormatCase{"zero placeholder pads", "000", 7, "007"},
        TFormatCase{"hash drops leading zero", "#", 0.0L, ""},
        TFormatCase{"hash before point", "#.##", 0.5L, ".5"},
        TFormatCase{"leading zeros from the first 0", "#0#", 5, "05"},
        TFormatCase{"more digits than placeholders", "##0", 12345, "12345"},
        TFormatCase{"literal between digits", "00-00", 1234, "12-34"},
        TFormatCase{"optional decimals trimmed", "0.##", 1.2L, "1.2"},
        TFormatCase{"no decimals left, no separator", "0.##", 1, "1"},
        TFormatCase{"fixed decimals kept", "##0.0", 50, "50.0"},
        TFormatCase{"decimals from a Single", "##0.0", 33.3f, "33.3"},
        TFormatCase{"no integer placeholder", ".00", 12.5L, "12.50"},
        // rounding: half away from zero on the 15-digit value
        TFormatCase{"half rounds up", "0", 0.5L, "1"},
        TFormatCase{"half of 2 rounds up", "0", 2.5L, "3"},
        TFormatCase{"negative half rounds away", "0", -2.5L, "-3"},
        TFormatCase{"below half rounds down", "0", 0.49L, "0"},
        TFormatCase{"decimal half away", "0.00", 2.675, "2.68"},
        TFormatCase{"carry into a new digit", "0.0", 9.96L, "10.0"},
        // sign and sections
        TFormatCase{"minus from the first section", "0.0", -1.25L, "-1.3"},
        TFormatCase{"negative section carries no sign", "0.00;(0.00)", -1.5L, "(1.50)"},
        TFormatCase{"positive section", "0.00;(0.00)", 1.5L, "1.50"},
        TFormatCase{"zero section", "0;-0;\"zero\"", 0.0L, "zero"},
        TFormatCase{"rounded to zero takes zero section", "0;-0;\"zero\"", -0.4L, "zero"},
        TFormatCase{"rounded to zero without zero section", "0.0;(0.0)", -0.04L, "0.0"},
        TFormatCase{"empty negative section falls back", "0;;\"zero\"", -3, "-3"},
        TFormatCase{"empty zero section falls back", "0.0;-0.0;", 0.0L, "0.0"},
        TFormatCase{"negative section as text", "0;\"neg\"", -5, "neg"},
        TFormatCase{"negative zero is zero", "0;-0;\"z\"", -0.0L, "z"},
        // thousands
        TFormatCase{"thousands", "#,##0", 1234567, "1,234,567"},
        TFormatCase{"thousands with decimals", "#,##0.00", -1234.5L, "-1,234.50"},
        TFormatCase{"comma placement is irrelevant", "0,", 1000, "1,000"},
        TFormatCase{"thousands in padded zeros", "0,000", 5, "0,005"},
        TFormatCase{"no separator under a thousand", "#,##0", 999, "999"},
        // scientific
        TFormatCase{"e- with thousand", "0e-0", 1000, "1e3"},
        TFormatCase{"e- with negative exponent", "0e-0", 0.01L, "1e-2"},
        TFormatCase{"E+ always signs", "0.00E+00", 12345, "1.23E+04"},
        TFormatCase{"E+ rounds half away", "0.00E+00", 12355, "1.24E+04"},
        TFormatCase{"minimum exponent digits", "0E-000", 0.00012L, "1E-004"},
        TFormatCase{"two integer digits", "00.0E+0", 12345, "12.3E+3"},
        TFormatCase{"scientific zero", "0e+0", 0.0L, "0e+0"},
        TFormatCase{"scientific carry", "0.0E+0", 9.96L, "1.0E+1"},
        TFormatCase{"negative scientific", "0.0E+0", -0.25L, "-2.5E-1"},
        TFormatCase{"E without sign is text", "0E", 5, "5E"},
        // literals
        TFormatCase{"double quoted text", "\"Value: \"0", 5, "Value: 5"},
        TFormatCase{"single quoted text", "'x'0", 5, "x5"},
        TFormatCase{"placeholders inside quotes", "\"0#.,\"0", 1, "0#.,1"},
        TFormatCase{"semicolon inside quotes", "\"a;b\"0", 5, "a;b5"},
        TFormatCase{"unquoted text", "0 kg", 5, "5 kg"},
        TFormatCase{"unclosed quote runs to the end", "0\"abc", 5, "5abc"},
        // general form
        TFormatCase{"empty format", "", 1.5L, "1.5"},
        TFormatCase{"empty format 15 digits", "", 1.0L / 3, "0.333333333333333"},
        TFormatCase{"empty format large", "", 1e20L, "1E20"},
        TFormatCase{"empty format small", "", -1e-7L, "-1E-7"},
        TFormatCase{"empty format smallest fixed", "", 0.00001L, "0.00001"},
        TFormatCase{"empty first section", ";0", 5, "5"},
        TFormatCase{"fixed picture at 1e18", "0", 1e18L, "1E18"},
        TFormatCase{"below 1e18 stays fixed", "0", 1e17L, "100000000000000000"},
        TFormatCase{"NaN", "0.0", kNaN, "NAN"},
        TFormatCase{"infinity", "0.0", kInf, "INF"},
        TFormatCase{"negative infinity", "0.0", -kInf, "-INF"}));

TEST(FormatFloatSettings, SeparatorsComeFromTheSettingsRecord)
{
    TFormatSettings german;
    german.DecimalSeparator = QLatin1Char(',');
    german.ThousandSeparator = QLatin1Char('.');
    // The picture itself keeps '.' and ',' as its symbols whatever the settings say; only the
    // output changes, so "#,##0.00" gives 1.234,50 here.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5L, german), QStringLiteral("1.234,50"));
    EXPECT_EQ(FloatToStr(2.5L, german), QStringLiteral("2,5"));
}

TEST(FormatFloatSettings, ProcessWideRecordIsUsedByDefault)
{
    TFormatSettings& settings = FormatSettings();
    // This has to be a copy: a reference would change along with the record and restore nothing.
    const TFormatSettings saved = settings;
    settings.DecimalSeparator = QLatin1Char(',');
    const QString text = FormatFloat(QStringLiteral("0.0"), 1.5L);
    // The record is shared by the whole process, so it is put back before the comparisons; the
    // last one proves that the default point has returned.
    settings = saved;
    EXPECT_EQ(text, QStringLiteral("1,5"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), 1.5L), QStringLiteral("1.5"));
}

TEST(FormatFloatOddInput, NeverCrashesAndWritesSomething)
{
    const char* formats[] = {";;;;", "0;", ";", "\"", "'", "E-", "E+0", ".", ",", "#,", "0.0.0",
                             "0E+0E+0", "e+", "0.e-", "\"\"\"", "0;0;0;0", "#.#e+#", "0000000000000000000000.0000000000000000000000"};
    // 1e4000 is beyond a double and denorm_min is the smallest positive long double, so the digit
    // code is driven to both ends of its exponent range.
    const long double values[] = {0, 1, -1, 0.5L, 123456.789L, -1e-30L, 1e300L, 1e4000L,
                                  std::numeric_limits<long double>::denorm_min()};
    // Each picture meets each value, and only the absence of an exception is checked here. The
    // exact texts of two odd pictures follow below.
    for (const char* f : formats)
        for (long double v : values)
            EXPECT_NO_THROW(FormatFloat(QString::fromLatin1(f), v)) << f;
    // A second point is skipped, and the placeholder after it still counts as a decimal: two
    // decimals, 1.25.
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0.0"), 1.25L), QStringLiteral("1.25"));
    // Far more placeholders than the 15 significant digits must be filled with zeros on both
    // sides.
    EXPECT_EQ(FormatFloat(QStringLiteral("0000000000000000000000.0000000000000000000000"), 1),
              QStringLiteral("0000000000000000000001.0000000000000000000000"));
}

TEST(FloatToStrDigits, ValuesADoubleCannotHoldKeepTheirDigits)
{
    struct Case {
        long double value;
        const char* expected;
    };
    // A detour through double would spoil the first three rows. Near 1.2e-320 doubles lie about
    // 5e-324 apart, which leaves only three or four correct digits; 1e-4000 would become zero and
    // 1e4000 infinity. The last two rows show that ordinary values keep the 15-digit form with
    // trailing zeros dropped.
    const Case cases[] = {
        {1.23456789012345e-320L, "1.23456789012345E-320"}, // below the smallest normal double
        {1.23456789012345e-4000L, "1.23456789012345E-4000"},
        {1.23456789012345e+4000L, "1.23456789012345E4000"},
        {1.0L / 3, "0.333333333333333"},
        {2.5L, "2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value).toStdString(), c.expected);
}

} // namespace
