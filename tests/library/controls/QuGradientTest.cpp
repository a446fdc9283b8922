/*
 * Checks that the gradient control paints from its settings object, repaints when that object
 * changes and can fill its parent, mostly by reading single pixels.
 */
#include "library/controls/QuGradient.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

class GradientPanel : public MeterForm {};

TEST_F(GradientPanel, PaintsTheGradientEvenWhenItsSettingsSayInvisible)
{
    auto* m = Make<TQuGradient>([](TQuGradient* m) { m->SetBounds(10, 10, 60, 100); });
    ASSERT_FALSE(m->GradSettings()->Visible());
    // The first row shows the light start colour. The pixels are grey, so one channel is enough to
    // compare brightness in the last row.
    EXPECT_EQ(At(m, 30, 0), Rgb(RGB(226, 226, 226)));
    EXPECT_LT(qRed(At(m, 30, 99)), 150) << "darker towards ColorTo at the bottom";
}

TEST_F(GradientPanel, AnyGradientChangeRepaints)
{
    auto* m = Make<TQuGradient>();
    m->GradSettings()->SetVisible(true);
    EXPECT_TRUE(m->PaintPending());
    // Painting here clears the pending request, so the one seen after SetStyle at the end can only
    // come from later changes.
    PaintNow(m);
    m->GradSettings()->SetColorFrom(clRed);
    m->GradSettings()->SetColorTo(clRed);
    PaintNow(m);
    for (const TPoint p : {TPoint{0, 0}, TPoint{25, 25}, TPoint{49, 49}})
        EXPECT_EQ(At(m, p), Rgb(clRed)) << "equal colours: one plain colour";
    m->GradSettings()->SetStyle(gsVertical1);
    EXPECT_TRUE(m->PaintPending());
}

TEST_F(GradientPanel, AlignedToTheClientFillsItsParent)
{
    auto* m = Make<TQuGradient>();
    m->SetAlign(alClient);
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(form.Width(), form.Height()));
    EXPECT_TRUE(m->IsAlignStored());
}

TEST_F(GradientPanel, PublishedProperties)
{
    auto* m = new TQuGradient(&form);
    const QMetaObject* meta = m->metaObject();
    for (const char* name : {"GradSettings", "Align", "Visible"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(50, 50));
    EXPECT_EQ(m->GradSettings()->Style(), gsHorizontal1);
    EXPECT_EQ(m->UpdateCount(), 1);
}

} // namespace
