/*
 * Checks that a number cast to an enumeration is accepted only if the enumeration names it:
 * IsNamedValue answers, while CheckedEnum returns the value or throws ERangeError. The pen and
 * brush setters must refuse such values too and keep their old style.
 */
#include "platform/graphics/PenBrush.h"
#include "platform/rtl/Enums.h"
#include <gtest/gtest.h>
#include <climits>

using namespace qu;

namespace {

TEST(Enums, OnlyTheNamedValuesOfAnEnumerationPass)
{
    struct Case {
        int value;
        bool named;
    };
    // 6 is named and 7 is not, so this pair pins the upper edge.
    const Case cases[] = {{0, true}, {6, true}, {7, false}, {99, false}, {-1, false}, {INT_MAX, false}, {INT_MIN, false}};
    for (const Case& c : cases) {
        const auto style = static_cast<TPen::TPenStyle>(c.value);
        EXPECT_EQ(IsNamedValue(style), c.named) << c.value;
        if (c.named)
            EXPECT_EQ(CheckedEnum(style), style);
        else
            EXPECT_THROW(CheckedEnum(style), ERangeError) << c.value;
    }
    // An enumeration without meta-object (colours) takes any value.
    EXPECT_TRUE(IsNamedValue(static_cast<TColor>(0x7FFFFFFF)));
}

TEST(Enums, PenAndBrushRefuseUnnamedStylesAndStayAsTheyWere)
{
    TPen pen;
    pen.SetStyle(psDot);
    EXPECT_THROW(pen.SetStyle(static_cast<TPen::TPenStyle>(99)), ERangeError);
    // Setting by property name must meet the same refusal as the direct setter.
    EXPECT_THROW(pen.setProperty("Style", -1), ERangeError);
    EXPECT_EQ(pen.Style(), psDot);
    TBrush brush;
    EXPECT_THROW(brush.SetStyle(static_cast<TBrush::TBrushStyle>(2)), ERangeError);
    EXPECT_EQ(brush.Style(), bsSolid);
}

} // namespace
