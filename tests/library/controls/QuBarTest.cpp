/*
 * Checks the layout and painting of the plain bar by setting values and reading back pixels, the
 * bar rectangle and the texts. The tests take their form and helpers from the shared meter
 * fixture, and most build the bar through Make with a lambda for its settings. BarRect links the
 * two halves: painting fills it in, and the tests derive their sample points from it. Two tests
 * create the bar directly instead, to look at it before it is loaded.
 */
#include "library/controls/QuBar.h"
#include "tests/library/controls/MeterTestSupport.h"

using namespace qu;
using namespace qu::testing;

namespace {

class PlainBar : public MeterForm {};

TEST_F(PlainBar, GrowsToTheRoomItsBevelsAndBarNeed)
{
    auto* m = Make<TQuBar>([](TQuBar* m) { m->SetBounds(10, 10, 20, 10); });
    EXPECT_EQ(m->BevelOuter()->Thickness(), 7);
    EXPECT_EQ(m->BarSettings()->Bevel()->Thickness(), 1);
    // The height is twice the outer bevel 7 plus the bar's bevel 1, and 12 rows for the bar
    // itself: 16 + 12 = 28.
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(39, 28));
    auto* big = Make<TQuBar>([](TQuBar* m) { m->SetBounds(10, 10, 300, 60); });
    EXPECT_EQ(QSize(big->Width(), big->Height()), QSize(300, 60)) << "only grows";
}

TEST_F(PlainBar, FillsToTheValueWithTheTextInside)
{
    auto* m = Make<TQuBar>();
    m->SetValue(25);
    const TRect r = m->BarSettings()->BarRect;
    // The bar starts 7 + 1 = 8 pixels in from the edge of the 164 x 28 control and ends 8 pixels
    // before the other side.
    EXPECT_EQ(r, TRect(8, 8, 156, 20));
    const int y = r.Top + 1;
    EXPECT_EQ(At(m, r.Left, y), Rgb(clLime));
    // 25 % of the 148 pixel wide bar is 37 pixels, so offset 36 is the last lit column and 37 the
    // first dark one.
    EXPECT_EQ(At(m, r.Left + 36, y), Rgb(clLime));
    EXPECT_EQ(At(m, r.Left + 37, y), Rgb(clBlack));
    EXPECT_EQ(At(m, r.Right - 1, y), Rgb(clBlack));
    EXPECT_EQ(m->BarSettings()->BarText, QStringLiteral("25.0"));
    EXPECT_EQ(m->BarSettings()->UnitText, QStringLiteral("%"));
    EXPECT_FALSE(m->PaintPending());
}

// Sector limits count in thousandths of the range. A value of 75 is 750 and falls into sector 2
// from 700 to 800; 50 is 500 and lies in the gap between sectors 1 and 2.
TEST_F(PlainBar, SectorColourOnlyInsideASector)
{
    auto* m = Make<TQuBar>([](TQuBar* m) {
        m->BarSettings()->SetOptions({TBarSettings::opUseSectorCol});
        m->SectorSettings()->SetSector1To(100);
        m->SectorSettings()->SetSector2From(700);
        m->SectorSettings()->SetSector2To(800);
        m->SectorSettings()->SetSector3From(900);
    });
    const int y = m->BarSettings()->BarRect.Top + 1, x = m->BarSettings()->BarRect.Left;
    m->SetValue(75);
    EXPECT_EQ(At(m, x, y), Rgb(clGreen));
    m->SetValue(50);
    EXPECT_EQ(At(m, x, y), Rgb(clLime)) << "outside every sector: the bar's own colour";
}

TEST_F(PlainBar, TallBarFillsUpward)
{
    auto* m = Make<TQuBar>([](TQuBar* m) {
        // No direction is set anywhere: bounds taller than wide are what make the bar fill from
        // the bottom.
        m->SetBounds(10, 10, 40, 200);
        m->BarSettings()->SetOptions({});
    });
    m->SetValue(50);
    const TRect r = m->BarSettings()->BarRect;
    const int x = (r.Left + r.Right) / 2;
    EXPECT_EQ(At(m, x, r.Bottom - 1), Rgb(clLime));
    EXPECT_EQ(At(m, x, r.Top), Rgb(clBlack));
}

TEST_F(PlainBar, NeverPaintsBeforeLoaded)
{
    // Created without Make and never loaded. Neither a forced paint nor a new value may lay out
    // the bar, which shows in BarRect staying empty.
    auto* m = new TQuBar(&form);
    m->SetBounds(10, 10, m->Width(), m->Height());
    PaintNow(m);
    EXPECT_TRUE(m->BarSettings()->BarRect.IsEmpty());
    m->SetValue(70);
    EXPECT_TRUE(m->BarSettings()->BarRect.IsEmpty());
}

TEST_F(PlainBar, BidirectionalZeroPointFollowsTheRange)
{
    auto* m = Make<TQuBar>([](TQuBar* m) {
        m->SignalSettings()->SetValueFrom(-100);
        m->BarSettings()->SetOptions({TBarSettings::opBidir});
    });
    // With a range from -100 to 100, zero lies in the middle, at 500 thousandths.
    EXPECT_EQ(m->BarSettings()->ZeroPPT, 500);
    m->SetValue(-50);
    const TRect r = m->BarSettings()->BarRect;
    const int y = r.Top + 1, w = r.Width();
    // -50 is a quarter of the way along the range, so the lit part runs from w / 4 to the zero
    // point at w / 2. The samples keep 2 pixels away from both ends, so rounding cannot decide the
    // result.
    EXPECT_EQ(At(m, r.Left + w / 4 - 2, y), Rgb(clBlack));
    EXPECT_EQ(At(m, r.Left + w / 4 + 2, y), Rgb(clLime));
    EXPECT_EQ(At(m, r.Left + w / 2 + 2, y), Rgb(clBlack));
}

TEST_F(PlainBar, PublishedProperties)
{
    auto* m = new TQuBar(&form);
    const QMetaObject* meta = m->metaObject();
    // Looked up by name in the meta-object, where indexOfProperty gives -1 for a name it does not
    // know.
    for (const char* name : {"Align", "LogScale", "BarSettings", "BevelOuter", "Value"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_EQ(QSize(m->Width(), m->Height()), QSize(164, 28));
    EXPECT_EQ(m->BarSettings()->minWidth(), 25);
    EXPECT_EQ(m->BarSettings()->minHeight(), 12);
    EXPECT_EQ(m->BevelOuter()->BevelLine(), blNone);
    EXPECT_FALSE(m->IsAlignStored());
    m->setProperty("Align", QVariant::fromValue(alClient));
    EXPECT_EQ(m->Align(), alClient);
    // The cast forces a value outside the enumeration; the setter must keep the alignment set just
    // before.
    m->SetAlign(static_cast<TAlign>(99));
    EXPECT_EQ(m->Align(), alClient) << "a number the enumeration does not name is refused";
}

} // namespace
