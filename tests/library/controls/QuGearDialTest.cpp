/*
 * Checks a knob whose travel can span several turns: the default RotAngle of 3600 degrees makes
 * one percent of the range 36 degrees. A drag is put together from PressAt, one or more TurnBy
 * calls and ReleaseAt, with the bearing returned by each TurnBy handed to the next call. The other
 * tests cover the square, circular window, the recess position and which changes cause a full
 * paint.
 */
#include "library/controls/QuGearDial.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/forms/ClassRegistry.h"
#include "tests/library/controls/InputTestSupport.h"
#include <cmath>

using namespace qu;
using namespace qu::testing;

namespace {

// A gear dial that counts its full paints.
class TCountingGearDial : public TQuGearDial {
public:
    using TQuGearDial::TQuGearDial;
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        TQuGearDial::Paint();
    }
};

class GearDial : public InputForm {
protected:
    static TPoint KnobCentre(const TQuRoundKnob* d)
    {
        return TPoint(d->FaceRect().Left + d->Centre().X, d->FaceRect().Top + d->Centre().Y);
    }
    static TPoint Around(const TQuRoundKnob* d, double Bearing, double Distance)
    {
        const TPoint c = KnobCentre(d);
        const double a = Bearing * M_PI / 180;
        return TPoint(c.X + static_cast<int>(std::lround(std::sin(a) * Distance)),
                      c.Y - static_cast<int>(std::lround(std::cos(a) * Distance)));
    }
    static double RecessBearing(const TQuRoundKnob* d) { return BearingOf(d->RecessCentre(), KnobCentre(d)); }

    // Moves the pressed mouse around the knob by Degrees (negative: counterclockwise) in steps of
    // ten degrees, starting at and returning the bearing At.
    double TurnBy(const TQuRoundKnob* d, double At, double Degrees)
    {
        const double r = 2.0 * d->FaceRect().Width(); // far out, where a pixel is a small angle
        const double dir = Degrees >= 0 ? 1 : -1;
        // The min cuts the last step to the exact end: 36 degrees are moved as 10, 20, 30, 36. The
        // steps have to stay small because a bearing alone cannot tell a turn of 350 degrees from
        // one of -10.
        for (double done = 10; done < std::fabs(Degrees) + 10; done += 10) {
            const TPoint p = Around(d, At + dir * std::min(done, std::fabs(Degrees)), r);
            Move(d, p.X, p.Y);
        }
        // Not reduced to 0..360, so calls can be chained over several turns; sine and cosine take
        // any angle.
        return At + Degrees;
    }
    void PressAt(const TQuRoundKnob* d, double Bearing)
    {
        const TPoint p = Around(d, Bearing, d->FaceRect().Width() / 3.0);
        Press(d, p.X, p.Y);
    }
    void ReleaseAt(const TQuRoundKnob* d, double Bearing)
    {
        // The same distance as in TurnBy, so a release at the bearing it returned adds no
        // movement.
        const TPoint p = Around(d, Bearing, 2.0 * d->FaceRect().Width());
        Release(d, p.X, p.Y);
    }
};

} // namespace

TEST(GearDialStart, StartValuesAndRegistration)
{
    TQuGearDial d;
    EXPECT_EQ(d.BoundsRect(), Rect(0, 0, 100, 100));
    EXPECT_FLOAT_EQ(d.Value(), 0);
    EXPECT_EQ(d.Digit(), 0);
    EXPECT_EQ(d.RotAngle(), 3600);
    EXPECT_EQ(d.StartAngle(), 0);
    EXPECT_TRUE(d.RoundHit());
    EXPECT_TRUE(d.BevelGearDial()->RoundMode());
    EXPECT_EQ(d.BevelGearDial()->PenColor(), clBtnShadow);
    EXPECT_EQ(d.CurrentAngle(), 0);
    EXPECT_EQ(d.LastBearing(), 0);
    const QMetaObject* meta = d.metaObject();
    for (const char* name : {"RotAngle", "StartAngle", "BevelGearDial"})
        EXPECT_GE(meta->indexOfProperty(name), 0) << name;
    EXPECT_LT(meta->indexOfProperty("Options"), 0) << "no scale, names or value box";
    EXPECT_NE(FindComponentClass("TQuGearDial"), nullptr);
}

TEST(GearDialStart, StaysSquareByGrowingTheShorterSide)
{
    TQuGearDial d;
    d.SetWidth(150);
    EXPECT_EQ(d.Width(), 150);
    EXPECT_EQ(d.Height(), 150);
    // The width is still 150, so a height of 80 is the shorter side and grows back. Below, 40 by
    // 90 becomes 90 by 90, which ends at 93 and 94.
    d.SetHeight(80);
    EXPECT_EQ(d.Height(), 150);
    EXPECT_EQ(d.Width(), 150);
    d.SetBounds(3, 4, 40, 90);
    EXPECT_EQ(d.BoundsRect(), Rect(3, 4, 93, 94));
    EXPECT_TRUE(d.WindowRegion().Contains(45, 45));
    EXPECT_FALSE(d.WindowRegion().Contains(2, 2)) << "clipped to the circle";
    EXPECT_TRUE(d.WindowRegion().Contains(88, 45));
    EXPECT_FALSE(d.WindowRegion().Contains(89, 45)) << "the elliptic region ends before the right edge";
}

TEST_F(GearDial, PressInACornerDoesNotReachTheControl)
{
    auto* d = Make<TQuGearDial>();
    int downs = 0;
    d->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    // This point is about 66 pixels from the centre of a circle with a radius of 50.
    Press(d, 3, 3);
    Release(d, 3, 3);
    EXPECT_EQ(downs, 0);
    Press(d, 50, 50);
    Release(d, 50, 50);
    EXPECT_EQ(downs, 1);
}

TEST_F(GearDial, TenTurnsCoverTheRangeAndTurningBackActsAtOnce)
{
    auto* d = Make<TQuGearDial>();
    int endings = 0;
    d->OnValueChanged = [&](TObject*) { ++endings; };
    PressAt(d, 0);
    // 3420 of 3600 degrees are 95 percent; the half turn after it ends exactly at 3600.
    double at = TurnBy(d, 0, 9.5 * 360);
    EXPECT_NEAR(d->Value(), 95, 0.3);
    at = TurnBy(d, at, 180);
    EXPECT_FLOAT_EQ(d->Value(), 100);
    at = TurnBy(d, at, 720); // further on: nothing
    EXPECT_FLOAT_EQ(d->Value(), 100);
    // Counted from the end of the travel, not from where the mouse overshot to: 3600 - 36 = 3564
    // degrees, or 99 percent. Less nine full turns that leaves 324, the bearing checked below.
    at = TurnBy(d, at, -36); // back by a hundredth of the travel
    EXPECT_NEAR(d->Value(), 99, 0.15);
    ReleaseAt(d, at);
    EXPECT_EQ(endings, 1);
    EXPECT_NEAR(RecessBearing(d), 360 - 36, 3) << "99 % is a tenth of a turn before 12 o'clock";
}

TEST_F(GearDial, OneTurnRangeShowsBothEndsAtTheSamePlace)
{
    // Over 360 degrees the two ends are a whole turn apart and so coincide, while 25 percent
    // stands at 90.
    auto* d = Make<TQuGearDial>([](TQuGearDial* d) { d->SetRotAngle(360); });
    const TPoint from = d->RecessCentre();
    d->SetValue(100);
    EXPECT_EQ(d->RecessCentre(), from);
    d->SetValue(25);
    EXPECT_NEAR(RecessBearing(d), 90, 3);
}

TEST_F(GearDial, RotAngleMovesOnlyTheRecessAndStartAngleRepaints)
{
    auto* d = Make<TCountingGearDial>([](TQuGearDial* d) { d->SetValue(5); });
    const int paints = d->paints;
    EXPECT_NEAR(RecessBearing(d), 180, 3) << "half a turn at 5 %";
    // Five percent of 1800 degrees is 90, and the recess gets there without a full paint. The
    // start angle set below adds another 90 and does ask for one.
    d->SetRotAngle(1800);
    EXPECT_NEAR(RecessBearing(d), 90, 3);
    EXPECT_FALSE(d->PaintPending());
    d->SetStartAngle(90);
    EXPECT_TRUE(d->PaintPending());
    PaintNow(d);
    EXPECT_EQ(d->paints, paints + 1);
    EXPECT_NEAR(RecessBearing(d), 180, 3);
}

TEST_F(GearDial, DragDrawsOnlyTheFace)
{
    auto* d = Make<TCountingGearDial>();
    // Focused beforehand, so the press brings no change of focus colour into the comparison.
    d->SetFocus();
    const int paints = d->paints;
    const QImage before = d->Surface().copy();
    PressAt(d, 0);
    const double at = TurnBy(d, 0, 90);
    ReleaseAt(d, at);
    EXPECT_EQ(d->paints, paints);
    const TRect f = d->FaceRect();
    EXPECT_TRUE(QRect(f.Left, f.Top, f.Width(), f.Height()).contains(DifferenceBox(before, d->Surface())));
    EXPECT_EQ(At(d, d->RecessCentre()), Rgb(clLime));
}

TEST_F(GearDial, NoTravelTakesNoTurn)
{
    // Neither a zero nor a negative travel gives a mouse angle a meaning as a value, so the 30 set
    // before must survive the drag.
    for (int angle : {0, -720}) {
        auto* d = Make<TQuGearDial>([angle](TQuGearDial* d) {
            d->SetRotAngle(angle);
            d->SetValue(30);
        });
        PressAt(d, 0);
        ReleaseAt(d, TurnBy(d, 0, 200));
        EXPECT_FLOAT_EQ(d->Value(), 30) << angle;
    }
}

TEST_F(GearDial, TooSmallFaceShowsNoRecess)
{
    auto* d = Make<TQuGearDial>([](TQuGearDial* d) { d->SetBounds(d->Left(), d->Top(), 12, 12); });
    EXPECT_FALSE(d->FaceValid());
    d->SetValue(50);
    EXPECT_EQ(d->Digit(), 500);
}
