/*
 * Paints a bevel and a shape on a form and reads single pixels back, then checks that their
 * setters throw ERangeError for numbers outside the enumerations. The pixel checks depend on
 * order: parent and bounds first, then Show and grab, which makes the widgets paint before Surface
 * is read.
 */
#include "platform/forms/ExtControls.h"

#include "platform/forms/Form.h"
#include <gtest/gtest.h>

namespace qu {
namespace {

TEST(ExtControls, BevelLinesAndShapeOutlineSitWhereTheirShapeSays)
{
    TForm form;
    auto* bevel = new TBevel(&form);
    bevel->SetParent(&form);
    bevel->SetBounds(0, 0, 20, 9);
    bevel->SetShape(TBevel::bsTopLine);
    auto* shape = new TShape(&form);
    shape->SetParent(&form);
    shape->SetBounds(30, 0, 10, 8);
    form.Show();
    form.grab();
    const QImage& b = bevel->Surface();
    EXPECT_EQ(b.pixel(5, 0), ToQRgb(clBtnShadow));
    EXPECT_EQ(b.pixel(5, 1), ToQRgb(clBtnHighlight));
    EXPECT_EQ(qAlpha(b.pixel(5, 4)), 0); // the parent shows below the line
    const QImage& s = shape->Surface();
    EXPECT_EQ(s.pixel(0, 0), ToQRgb(clBlack));
    // A 10 by 8 shape has its last pixel at (9, 7), so the outline lies inside the bounds.
    EXPECT_EQ(s.pixel(9, 7), ToQRgb(clBlack));
    EXPECT_EQ(s.pixel(5, 4), ToQRgb(clWhite));
}

TEST(ExtControls, SettersRefuseEnumerationValuesWithoutAName)
{
    TShape shape;
    TBevel bevel;
    for (int bad : {-1, 99, 2147483647}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(shape.SetShape(TShape::TShapeType(bad)), ERangeError);
        EXPECT_THROW(bevel.SetShape(TBevel::TBevelShape(bad)), ERangeError);
        EXPECT_THROW(bevel.SetStyle(BevelKinds::TBevelStyle(bad)), ERangeError);
    }
    // A refused value leaves the old one in place.
    EXPECT_EQ(shape.Shape(), TShape::stRectangle);
    EXPECT_EQ(bevel.Shape(), TBevel::bsBox);
}

} // namespace
} // namespace qu
