/*
 * Checks the decade rounding and the logarithm and power functions under it, including which
 * arguments raise and which fall back to a default.
 */
#include "library/services/_QuProc.h"
#include "platform/rtl/Exceptions.h"
#include <gtest/gtest.h>
#include <limits>

using namespace qu;

namespace {

struct TDecadeCase {
    double x;
    int exponent;
    double decade;
};

class RoundToDecadeTable : public ::testing::TestWithParam<TDecadeCase> {};

TEST_P(RoundToDecadeTable, SwitchesAtTheGeometricMiddle)
{
    const TDecadeCase c = GetParam();
    // A start value that no case expects shows that the exponent is written even when the result
    // is 0.
    int exponent = 99;
    const double decade = RoundToDecade(exponent, c.x);
    EXPECT_EQ(exponent, c.exponent);
    EXPECT_DOUBLE_EQ(decade, c.decade);
}

// The switch lies at the square root of 10, about 3.16228: 3.1622 goes down to 1 and 3.1623 up to
// 10. Zero, negative numbers and NaN give exponent 0 and decade 1.
INSTANTIATE_TEST_SUITE_P(Table, RoundToDecadeTable,
                         ::testing::Values(TDecadeCase{3, 0, 1}, TDecadeCase{4, 1, 10}, TDecadeCase{0.02, -2, 0.01},
                                           TDecadeCase{0, 0, 1}, TDecadeCase{-5, 0, 1}, TDecadeCase{999, 3, 1000},
                                           TDecadeCase{3.1622, 0, 1}, TDecadeCase{3.1623, 1, 10},
                                           TDecadeCase{std::numeric_limits<double>::quiet_NaN(), 0, 1}));

TEST(NumericPrimitives, Log10AndPower)
{
    EXPECT_NEAR(double(Log10(1000)), 3.0, 1e-15);
    EXPECT_NEAR(double(Log10(0.5)), -0.30103, 1e-5);
    EXPECT_NEAR(double(Power(10, 2)), 100.0, 1e-13);
    EXPECT_NEAR(double(Power(2, 0.5)), 1.41421356, 1e-8);
    EXPECT_EQ(float(Power(10, -3)), 0.001f);
}

TEST(NumericPrimitives, NonPositiveArgumentsRaise)
{
    EXPECT_THROW(Log10(0), EZeroDivide);
    EXPECT_THROW(Log10(-1), EInvalidOp);
    EXPECT_THROW(Power(0, 2), EZeroDivide);
    // A negative base raises even with a whole exponent, where the square would be 4.
    EXPECT_THROW(Power(-2, 2), EInvalidOp);
    int exponent = 0;
    EXPECT_THROW(RoundToDecade(exponent, std::numeric_limits<double>::infinity()), EInvalidOp);
}

} // namespace
