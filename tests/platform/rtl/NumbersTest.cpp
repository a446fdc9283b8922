/*
 * Pins down the numeric helpers that raise platform exceptions where plain floating-point code
 * would return NaN, infinity or a meaningless integer. Rounding and truncation are checked in 32
 * and 64 bits from one table, then at the limits of their ranges. The other helpers are checked
 * first with ordinary values and then with inputs that must raise EZeroDivide, EInvalidOp or
 * EOverflow.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace qu;

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct TRoundCase {
    long double x;
    int32_t round;
    int32_t trunc;
};

class RoundAndTrunc : public ::testing::TestWithParam<TRoundCase> {};

TEST_P(RoundAndTrunc, GiveTheNearestEvenAndTheTruncatedInteger)
{
    const TRoundCase c = GetParam();
    EXPECT_EQ(Round(c.x), c.round);
    EXPECT_EQ(Trunc(c.x), c.trunc);
    // The 32-bit expectations serve the 64-bit versions too, since each value in the table fits
    // both.
    EXPECT_EQ(Round64(c.x), c.round);
    EXPECT_EQ(Trunc64(c.x), c.trunc);
}

// Ties go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. That is why
// -2147483648.5 still fits 32 bits: its even neighbour is the minimum itself.
INSTANTIATE_TEST_SUITE_P(Table, RoundAndTrunc,
                         ::testing::Values(TRoundCase{0.5L, 0, 0}, TRoundCase{1.5L, 2, 1},
                                           TRoundCase{2.5L, 2, 2}, TRoundCase{3.5L, 4, 3},
                                           TRoundCase{-0.5L, 0, 0}, TRoundCase{-1.5L, -2, -1},
                                           TRoundCase{-2.5L, -2, -2}, TRoundCase{2.4999L, 2, 2},
                                           TRoundCase{-2.9L, -3, -2}, TRoundCase{1e-300L, 0, 0},
                                           TRoundCase{2147483647.4L, 2147483647, 2147483647},
                                           TRoundCase{-2147483648.5L, -2147483648, -2147483648}));

TEST(RoundAndTruncErrors, NotFiniteOrOutOfRangeRaiseInvalidOp)
{
    for (long double x : {kNaN, kInf, -kInf}) {
        EXPECT_THROW(Round(x), EInvalidOp);
        EXPECT_THROW(Trunc(x), EInvalidOp);
        EXPECT_THROW(Round64(x), EInvalidOp);
        EXPECT_THROW(Trunc64(x), EInvalidOp);
    }
    EXPECT_THROW(Round(2147483647.5L), EInvalidOp); // rounds to 2^31
    EXPECT_THROW(Round(-2147483649.0L), EInvalidOp);
    EXPECT_THROW(Trunc(2147483648.0L), EInvalidOp);
    // The range applies to the truncated result, not to the input, so a fraction beyond either
    // limit is still accepted.
    EXPECT_EQ(Trunc(2147483647.9L), 2147483647);
    EXPECT_EQ(Trunc(-2147483648.9L), -2147483648);
    // 2^63 is one past the largest int64_t, while -2^63 is exactly the smallest.
    EXPECT_THROW(Round64(9223372036854775808.0L), EInvalidOp);
    EXPECT_EQ(Round64(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Round64(5e15L), 5000000000000000LL);
    EXPECT_THROW(Trunc64(1e19L), EInvalidOp);
}

TEST(RoundAndTruncErrors, AreMathErrorsOfThePlatform)
{
    try {
        Round(kNaN);
        // Reached only if Round returns instead of throwing.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const EMathError*>(&e), nullptr);
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

TEST(CheckedHelpers, ComputeOrdinaryValues)
{
    EXPECT_DOUBLE_EQ(double(Divide(1, 4)), 0.25);
    EXPECT_DOUBLE_EQ(double(Ln(std::exp(1.0L))), 1.0);
    EXPECT_NEAR(double(Log10Checked(1000)), 3.0, 1e-15);
    EXPECT_NEAR(double(Log10Checked(0.01L)), -2.0, 1e-15);
    EXPECT_DOUBLE_EQ(double(Exp(0)), 1.0);
    EXPECT_EQ(Exp(-100000), 0); // underflow is not an error
    EXPECT_NEAR(double(PowerChecked(10, 3)), 1000.0, 1e-12);
    EXPECT_NEAR(double(PowerChecked(10, -2)), 0.01, 1e-17);
    EXPECT_EQ(CheckFinite(2.5L), 2.5L);
}

TEST(CheckedHelpers, ToSingleRaisesBeyondTheSingleRange)
{
    constexpr float largest = std::numeric_limits<float>::max();
    EXPECT_EQ(CheckedSingle(0.1L), 0.1f);
    EXPECT_EQ(CheckedSingle(largest), largest);
    // Neighbouring floats here differ by about 6e-8 of their value, so an excess of 1e-9 rounds
    // back to the largest one. A plain comparison with the maximum before converting would wrongly
    // raise.
    EXPECT_EQ(CheckedSingle(static_cast<long double>(largest) * (1 + 1e-9L)), largest); // rounds down
    EXPECT_THROW(CheckedSingle(static_cast<long double>(largest) * 2), EOverflow);
    EXPECT_THROW(CheckedSingle(-1e39L), EOverflow);
    // NaN and infinity pass through unchanged; only a finite value that becomes too large raises.
    EXPECT_TRUE(std::isnan(CheckedSingle(kNaN)));
    EXPECT_TRUE(std::isinf(CheckedSingle(-kInf)));
    EXPECT_EQ(CheckedSingle(1e-50L), 0.0f); // underflow is not an error
}

TEST(CheckedHelpers, RaiseTheMatchingError)
{
    EXPECT_THROW(Divide(1, 0), EZeroDivide);
    EXPECT_THROW(Divide(-1, 0), EZeroDivide);
    EXPECT_THROW(Divide(0, 0), EInvalidOp);
    EXPECT_THROW(Divide(kNaN, 1), EInvalidOp);
    // The quotient would be a finite 0, but an infinite operand is refused by itself.
    EXPECT_THROW(Divide(1, kInf), EInvalidOp);
    EXPECT_THROW(Divide(std::numeric_limits<long double>::max(), 0.5L), EOverflow);
    EXPECT_THROW(Ln(0), EZeroDivide);
    EXPECT_THROW(Ln(-1), EInvalidOp);
    EXPECT_THROW(Ln(kNaN), EInvalidOp);
    EXPECT_THROW(Log10Checked(0), EZeroDivide);
    EXPECT_THROW(Log10Checked(-5), EInvalidOp);
    EXPECT_THROW(Exp(100000), EOverflow);
    EXPECT_THROW(Exp(kInf), EInvalidOp);
    // A zero base raises even with a positive exponent, and a negative base is refused as Ln
    // refuses it. Callers that need 0 squared must handle zero themselves.
    EXPECT_THROW(PowerChecked(0, 2), EZeroDivide);
    EXPECT_THROW(PowerChecked(-8, 1.0L / 3), EInvalidOp);
    EXPECT_THROW(PowerChecked(10, 100000), EOverflow);
    EXPECT_THROW(CheckFinite(kNaN), EInvalidOp);
    EXPECT_THROW(CheckFinite(-kInf), EInvalidOp);
}

} // namespace
