/*
 * Checks TSet, which keeps enumeration members as bits of one integer, through its operators, its
 * chained Include and Exclude, and its refusal of members that have no bit.
 */
#include "platform/rtl/Sets.h"
#include <gtest/gtest.h>

using namespace qu;

namespace {

enum TColorPart { cpRed, cpGreen, cpBlue, cpAlpha };
using TColorParts = TSet<TColorPart>;
// An enumeration with members that a 32-bit set cannot hold.
enum TWide { wdNegative = -1, wdFirst = 0, wdBeyond = 32 };

TEST(Sets, MemberIsBitOfItsOrdinal)
{
    const TColorParts s{cpRed, cpBlue};
    // Ordinals 0 and 2 set bits 0 and 2, giving 5.
    EXPECT_EQ(s.Bits(), 0b101u);
    EXPECT_TRUE(In(cpRed, s));
    EXPECT_FALSE(In(cpGreen, s));
    EXPECT_EQ(TColorParts::FromBits(0b101u), s);
}

TEST(Sets, UnionDifferenceIntersection)
{
    TColorParts s{cpRed, cpGreen};
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(s + TColorParts{cpAlpha}, (TColorParts{cpRed, cpGreen, cpAlpha}));
    EXPECT_EQ(s - TColorParts{cpRed}, TColorParts{cpGreen});
    EXPECT_EQ(s * (TColorParts{cpGreen, cpBlue}), TColorParts{cpGreen});
    s.Include(cpBlue).Exclude(cpRed);
    EXPECT_EQ(s, (TColorParts{cpGreen, cpBlue}));
    s -= s;
    EXPECT_TRUE(s.Empty());
}

TEST(Sets, MemberOutsideTheBitsRaisesInsteadOfShifting)
{
    TSet<TWide> s{wdFirst};
    // Shifting a 32-bit value by 32 or -1 is undefined, so the ordinal must be checked first.
    EXPECT_THROW(s.Include(wdBeyond), EInvalidOp);
    EXPECT_THROW(s.Contains(wdNegative), EInvalidOp);
    EXPECT_EQ(s.Bits(), 1u);
}

} // namespace
