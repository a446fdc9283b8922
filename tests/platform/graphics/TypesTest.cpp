#include "platform/graphics/Types.h"
#include <gtest/gtest.h>
#include <climits>

using namespace qu;

namespace {

// Rectangle arithmetic on extreme edges saturates at the coordinate reach: no wrapped, flipped
// or overflowing result (the sanitizer build checks the overflow).
TEST(Rectangles, ArithmeticSaturatesAtTheCoordinateReach)
{
    const int32_t reach = CoordinateReach;
    struct Case {
        TRect in;
        TRect out;
    };
    const Case insets[] = {
        {InsetRect(TRect(0, 0, 100, 100), 0, 0, -705494919, 0), TRect(0, 0, reach, 100)},
        {InsetRect(TRect(0, 0, 100, 100), INT_MIN, 0, 0, 0), TRect(-reach, 0, 100, 100)},
        {InsetRect(TRect(INT_MAX, INT_MIN, INT_MAX, INT_MIN), INT_MAX), TRect(reach, -1, 0, -reach)},
        {OffsetRect(TRect(10, 20, 30, 40), INT_MAX, INT_MIN), TRect(reach, -reach, reach, -reach)},
        {Bounds(INT_MAX, 0, INT_MAX, 5), TRect(INT_MAX, 0, reach, 5)},
        {InsetRect(TRect(0, 0, 100, 100), 5), TRect(5, 5, 95, 95)},
        {OffsetRect(TRect(0, 0, 100, 100), -3, 4), TRect(-3, 4, 97, 104)},
    };
    for (const Case& c : insets)
        EXPECT_EQ(c.in, c.out);

    EXPECT_EQ(TRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX).Width(), reach);
    EXPECT_EQ(TRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN).Height(), -reach);
    EXPECT_EQ(TRect(3, 4, 10, 20).Width(), 7);
}

TEST(Rectangles, QtRectanglesOfExtremeEdgesStayOrdered)
{
    // QRect computes Left + Width - 1; the far edges are pulled in so that this cannot overflow.
    const QRect q = ToQRect(TRect(INT_MIN, -5, INT_MAX, 5));
    EXPECT_LT(q.left(), 0);
    EXPECT_GT(q.right(), 0);
    EXPECT_EQ(q.top(), -5);
    EXPECT_EQ(q.bottom(), 4);
    EXPECT_EQ(ToQRect(TRect(1, 2, 4, 8)), QRect(1, 2, 3, 6));
}

TEST(Pictures, SizeIsBoundedBySideAndPixelCount)
{
    EXPECT_TRUE(PictureSizeAllowed(5120, 2880)); // a 5K screen
    EXPECT_TRUE(PictureSizeAllowed(4096, 4096));
    EXPECT_FALSE(PictureSizeAllowed(5000, 5000));
    EXPECT_TRUE(PictureSizeAllowed(MaxPictureSide, 300));
    EXPECT_FALSE(PictureSizeAllowed(MaxPictureSide + 1, 1));
    EXPECT_FALSE(PictureSizeAllowed(227412, 113877));
    EXPECT_FALSE(PictureSizeAllowed(20000, 20000)); // each side fits, the pixels do not
    EXPECT_FALSE(PictureSizeAllowed(-1, 10));
}

} // namespace
