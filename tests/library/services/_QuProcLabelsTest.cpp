/*
 * Checks the text helpers behind scales, mostly through tables of input and expected text. The two
 * list builders write labels that each end in a semicolon, NextToken cuts such text apart, and the
 * measuring functions size it on a canvas. The measuring tests need a fixture with a canvas and a
 * font; the others work on plain strings.
 */
#include "library/services/_QuProc.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace qu {
namespace {

struct LogCase {
    int MinExp, MaxExp, Steps;
    bool Descending;
    const char* Expected;
};

TEST(ScaleLabels, LogarithmicListsRunFromEndToEndInWholeDecades)
{
    // The exponent range divided by the steps gives the increment: -1 to 3 in 2 steps moves by 2
    // and yields -1, 1, 3. For 0 to 5 in 2 steps the increment is also 2, so the list runs 0, 2, 4
    // and ends on 6, the first exponent past the end.
    const LogCase cases[] = {
        {-1, 3, 2, true, "1e3;1e1;1e-1;"},
        {-1, 3, 2, false, "1e-1;1e1;1e3;"},
        {-1, 3, 4, false, "1e-1;1e0;1e1;1e2;1e3;"},
        {2, 2, 5, true, "1e2;"},  // one exponent: a single label either way
        {2, 2, 5, false, "1e2;"},
        {0, 7, 1, true, "1e7;1e0;"},
        {0, 7, 0, false, "1e0;1e7;"}, // Steps below 1 count as 1
        {3, 1, 1, false, "1e3;"},     // reversed: the start label only
        {0, 2, 5, false, "1e0;1e1;1e2;"}, // more steps than decades: one decade per step
        {0, 5, 2, false, "1e0;1e2;1e4;1e6;"}, // an increment that does not divide overshoots
    };
    for (const LogCase& c : cases) {
        // The old text must vanish, which shows that the list replaces the result instead of being
        // appended to it.
        QString result = QStringLiteral("old");
        LogScaleLabels(c.MinExp, c.MaxExp, c.Steps, QStringLiteral("0e-0"), c.Descending, result);
        EXPECT_EQ(result, QLatin1String(c.Expected)) << c.MinExp << ".." << c.MaxExp << " / " << c.Steps;
    }
}

TEST(ScaleLabels, LogarithmicLabelsAreExactPowersOfTen)
{
    QString result;
    // Six steps from -3 to 3 give one label per decade, and the optional digits of the format let
    // 1 appear without trailing zeros.
    LogScaleLabels(-3, 3, 6, QStringLiteral("0.###"), false, result);
    EXPECT_EQ(result, QStringLiteral("0.001;0.01;0.1;1;10;100;1000;"));
}

struct LinCase {
    int Steps;
    const char* Format;
    float A, B;
    const char* Expected;
};

TEST(ScaleLabels, LinearListsRunFromBToA)
{
    // N steps give N + 1 labels, starting at B. With A = 0, B = 100 and 5 steps each label lies 20
    // below the one before; with equal ends the same label is repeated.
    const LinCase cases[] = {
        {5, "##0", 0, 100, "100;80;60;40;20;0;"},
        {5, "##0", 100, 0, "0;20;40;60;80;100;"},
        {1, "##0", 10, 20, "20;10;"},
        // The 4-byte step times 3 is a little above 1 and still reads 1.00.
        {3, "0.00", 0, 1, "1.00;0.67;0.33;0.00;"},
        {4, "0.0", -1, 1, "1.0;0.5;0.0;-0.5;-1.0;"},
        {2, "##0", 5, 5, "5;5;5;"},
    };
    for (const LinCase& c : cases) {
        QString result;
        LinScaleLabels(c.Steps, QLatin1String(c.Format), result, c.A, c.B);
        EXPECT_EQ(result, QLatin1String(c.Expected)) << c.Steps << " " << c.Format;
    }
}

TEST(ScaleLabels, LinearListWithoutStepsIsADivisionByZero)
{
    QString result = QStringLiteral("kept");
    // The range is divided by the steps: 100 / 0 raises EZeroDivide, but equal ends make it 0 / 0,
    // which raises EInvalidOp. Either way the result keeps its earlier text.
    EXPECT_THROW(LinScaleLabels(0, QStringLiteral("##0"), result, 0, 100), EZeroDivide);
    EXPECT_THROW(LinScaleLabels(0, QStringLiteral("##0"), result, 7, 7), EInvalidOp);
    EXPECT_EQ(result, QStringLiteral("kept"));
}

struct TokenCase {
    const char* Text;
    const char* Token;
    const char* Rest;
};

TEST(NextToken, CutsTheFirstTokenOff)
{
    // Text without a separator is one whole token. An empty token does not mark the end of a list,
    // since ";x" gives one and still leaves "x" to read.
    const TokenCase cases[] = {
        {"12;", "12", ""},     {"12", "12", ""},       {";x", "", "x"},
        {"a;b;c;", "a", "b;c;"}, {"", "", ""},          {";", "", ""},
    };
    for (const TokenCase& c : cases) {
        QString s = QLatin1String(c.Text);
        QString token = QStringLiteral("old");
        NextToken(s, QLatin1Char(';'), token);
        EXPECT_EQ(token, QLatin1String(c.Token)) << c.Text;
        EXPECT_EQ(s, QLatin1String(c.Rest)) << c.Text;
    }
}

// Expected sizes are measured on this same canvas, so the tests hold whatever font the machine
// puts in place of the named one.
class TextMeasure : public ::testing::Test {
protected:
    void SetUp() override
    {
        bitmap_.SetSize(10, 10);
        Canvas()->Font()->SetName(QStringLiteral("Arial"));
        Canvas()->Font()->SetSize(14);
    }
    TCanvas* Canvas() { return bitmap_.Canvas(); }

private:
    TBitmap bitmap_;
};

TEST_F(TextMeasure, LabelListSizeFindsTheWidestLabel)
{
    int width = -1, height = -1;
    LabelListSize(Canvas(), width, height, QStringLiteral("1;1000;10;"));
    EXPECT_EQ(width, Canvas()->TextWidth(QStringLiteral("1000")));
    EXPECT_EQ(height, Canvas()->TextHeight(QStringLiteral("1000")));
    EXPECT_GT(width, Canvas()->TextWidth(QStringLiteral("10")));

    // A remainder after the last separator counts as one more label.
    LabelListSize(Canvas(), width, height, QStringLiteral("1;88888"));
    EXPECT_EQ(width, Canvas()->TextWidth(QStringLiteral("88888")));

    // Empty text must reset the width left by the call before; the height is not checked here.
    LabelListSize(Canvas(), width, height, QString());
    EXPECT_EQ(width, 0);
}

TEST_F(TextMeasure, TextSizeGivesTheHalvesRoundedDown)
{
    int width = 0, height = 0;
    TPoint half;
    TextSize(Canvas(), width, height, half, QStringLiteral("Quendal 123"));
    EXPECT_EQ(width, Canvas()->TextWidth(QStringLiteral("Quendal 123")));
    EXPECT_EQ(height, Canvas()->TextHeight(QStringLiteral("Quendal 123")));
    // Integer division drops the odd pixel: a width of 15 has the half 7.
    EXPECT_EQ(half, Point(width / 2, height / 2));
    EXPECT_GT(width, 0);
}

} // namespace
} // namespace qu
