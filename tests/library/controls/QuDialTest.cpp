/*
 * Drives the dial with presses, moves and releases at points worked out from the knob's geometry,
 * then checks the digit, the recess position and the drawn pixels. The fixture turns bearings into
 * control coordinates, and Turn builds a whole drag from them: press on the knob, moves far
 * outside it, release. With the default range of 1000 digits the expected numbers rest on a travel
 * of 270 degrees, about 3.7 digits per degree, running clockwise from bearing 225 through 12
 * o'clock to 135.
 */
#include "library/controls/QuDial.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/forms/ClassRegistry.h"
#include "tests/library/controls/InputTestSupport.h"
#include <cmath>

using namespace qu;
using namespace qu::testing;

namespace {

using Opt = TQuDial::TDialOptions;

// A dial that counts its full paints.
class TCountingDial : public TQuDial {
public:
    using TQuDial::TQuDial;
    int paints = 0;

protected:
    void Paint() override
    {
        ++paints;
        TQuDial::Paint();
    }
};

class Dial : public InputForm {
protected:
    // The knob's centre in control coordinates.
    static TPoint KnobCentre(const TQuRoundKnob* d)
    {
        // Centre is relative to the face and FaceRect to the control, so the two are added before
        // the point can serve for the mouse or for reading pixels.
        return TPoint(d->FaceRect().Left + d->Centre().X, d->FaceRect().Top + d->Centre().Y);
    }
    // The point at Distance from the knob's centre towards Bearing (clockwise from 12 o'clock).
    static TPoint Around(const TQuRoundKnob* d, double Bearing, double Distance)
    {
        const TPoint c = KnobCentre(d);
        const double a = Bearing * M_PI / 180;
        // Screen Y grows downwards, hence the minus for the cosine: bearing 0 gives a point
        // Distance above the centre, bearing 90 one Distance to its right.
        return TPoint(c.X + static_cast<int>(std::lround(std::sin(a) * Distance)),
                      c.Y - static_cast<int>(std::lround(std::cos(a) * Distance)));
    }
    // The bearing of the recess seen from the knob's centre.
    static double RecessBearing(const TQuRoundKnob* d) { return BearingOf(d->RecessCentre(), KnobCentre(d)); }

    // A drag around the knob from bearing From to To (either way), in steps of Step degrees.
    void Turn(const TQuRoundKnob* d, double From, double To, double Step = 5)
    {
        // Pressed on the knob, then turned far out, where a pixel is a small angle.
        TPoint p = Around(d, From, d->FaceRect().Width() / 3.0);
        Press(d, p.X, p.Y);
        const double dir = To >= From ? 1 : -1;
        // The small slack keeps the last step when adding fractional steps lands a hair beyond To.
        for (double b = From + dir * Step; dir * (To - b) >= -1e-9; b += dir * Step) {
            p = Around(d, b, 150);
            Move(d, p.X, p.Y);
        }
        Release(d, p.X, p.Y);
    }
};

} // namespace

TEST(DialStart, StartValuesOwnedSettingsAndRegistration)
{
    TQuDial d;
    EXPECT_EQ(d.Width(), 113);
    EXPECT_EQ(d.Height(), 161);
    EXPECT_FLOAT_EQ(d.Value(), 10);
    EXPECT_TRUE(d.RoundHit());
    EXPECT_EQ(d.Options(), TQuDial::AllOptions());
    EXPECT_FALSE(d.IsOptionsStored());
    const TQuSBevel& b = *d.BevelDial();
    EXPECT_TRUE(b.RoundMode());
    EXPECT_NE(b.RoundShade(), nullptr);
    EXPECT_EQ(b.ColorShadowFrom(), clBtnHighlight);
    EXPECT_EQ(b.ColorShadowTo(), clBtnShadow);
    EXPECT_EQ(b.BevelLine(), blOuter);
    EXPECT_EQ(b.PenColor(), clBtnShadow);
    EXPECT_EQ(b.Spacing(), 1);
    EXPECT_EQ(d.BevelValue()->Style(), bsLowered);
    EXPECT_EQ(d.FontValue()->Name(), "System");
    EXPECT_EQ(d.ScaleSettings()->Font()->Size(), 8);
    // indexOfProperty returns -1 for an unknown name, so a negative index means that the property
    // is not published.
    EXPECT_LT(d.metaObject()->indexOfProperty("EnableMouseJump"), 0);
    EXPECT_NE(FindComponentClass("TQuDial"), nullptr);
}

struct RecessCase {
    float value;
    double bearing;
};

class RecessPlaces : public Dial, public ::testing::WithParamInterface<RecessCase> {};

TEST_P(RecessPlaces, RecessStandsAtTheAngleOfTheValue)
{
    const RecessCase k = GetParam();
    auto* d = Make<TQuDial>([&](TQuDial* d) { d->SetValue(k.value); });
    ASSERT_TRUE(d->FaceValid());
    EXPECT_NEAR(RecessBearing(d), k.bearing, 3);
    EXPECT_EQ(At(d, d->RecessCentre()), Rgb(clGreen));
    const double distance = std::hypot(d->RecessCentre().X - KnobCentre(d).X, d->RecessCentre().Y - KnobCentre(d).Y);
    // The recess centre lies one recess radius inside the rim; the tolerance takes up the rounding
    // to whole pixels.
    EXPECT_NEAR(distance, d->FaceRect().Width() / 2 - d->RecessRadius(), 1.5) << "the recess touches the rim";
}

// The bearing is 225 + 2.7 * value, less 360 from 12 o'clock on: 25 gives 292.5, 50 gives 360 or
// 0, and 100 gives 495 or 135. The arc from 135 to 225 at the bottom is not part of the travel.
INSTANTIATE_TEST_SUITE_P(Clock, RecessPlaces,
                         ::testing::Values(RecessCase{0, 225}, RecessCase{50, 0}, RecessCase{100, 135},
                                           RecessCase{25, 292.5}));

TEST_F(Dial, TurningClockwiseRaisesAndCounterclockwiseLowers)
{
    auto* d = Make<TQuDial>([](TQuDial* d) { d->SetValue(50); });
    // One counter follows the steps during a drag, the other its end, so a complete Turn must
    // raise endings by exactly one.
    int changes = 0, endings = 0;
    d->OnValueChange = [&](TObject*) { ++changes; };
    d->OnValueChanged = [&](TObject*) { ++endings; };
    Turn(d, 30, 84); // 54 degrees: a fifth of the travel
    EXPECT_NEAR(d->Digit(), 700, 12);
    EXPECT_GT(changes, 5);
    EXPECT_EQ(endings, 1);
    Turn(d, 200, 92); // back by 108 degrees
    EXPECT_NEAR(d->Digit(), 300, 15);
    EXPECT_EQ(endings, 2);
}

// A knob that jumped to the pressed bearing would read about 833 after a press at 90 degrees; here
// the digit has to stay at 500 wherever the press lands.
TEST_F(Dial, APressDoesNotTurnTheKnob)
{
    auto* d = Make<TQuDial>([](TQuDial* d) { d->SetValue(50); });
    for (double bearing : {0.0, 90.0, 200.0, 300.0}) {
        const TPoint p = Around(d, bearing, d->FaceRect().Width() / 3.0);
        Press(d, p.X, p.Y);
        Release(d, p.X, p.Y);
        EXPECT_EQ(d->Digit(), 500) << bearing;
    }
    EXPECT_TRUE(d->Focused());
}

// Six o'clock lies in the arc outside the travel, where a knob that took its value from the
// absolute mouse bearing would leap from one end to the other. Only the change of bearing may
// count.
TEST_F(Dial, TurnAcrossSixOClockIsSmooth)
{
    auto* d = Make<TQuDial>([](TQuDial* d) { d->SetValue(50); });
    std::vector<int> digits;
    d->OnValueChange = [&](TObject*) { digits.push_back(d->Digit()); };
    Turn(d, 160, 200, 2);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(digits.empty());
    for (size_t i = 1; i < digits.size(); ++i)
        EXPECT_LT(std::abs(digits[i] - digits[i - 1]), 12) << "a jump at step " << i; // 2 degrees: 7.4
    EXPECT_NEAR(d->Digit(), 500 + 40 * 1000 / 270, 10);
}

TEST_F(Dial, TurningPastAnEndStopsThereAndTurnsBackAtOnce)
{
    auto* d = Make<TQuDial>([](TQuDial* d) { d->SetValue(90); });
    const double r = d->FaceRect().Width() / 3.0;
    TPoint p = Around(d, 0, r);
    Press(d, p.X, p.Y);
    // From digit 900 only 27 degrees remain to the end, so the other 143 must be dropped, not
    // remembered.
    for (double b = 10; b <= 180; b += 10) { // 170 degrees clockwise: far past the end
        p = Around(d, b, r);
        Move(d, p.X, p.Y);
    }
    EXPECT_EQ(d->Digit(), 1000);
    EXPECT_NEAR(RecessBearing(d), 135, 3);
    // Ten degrees are worth 37 digits, so about 963 is due at once; with a stored overshoot the
    // digit would still be 1000.
    p = Around(d, 170, r); // ten degrees back
    Move(d, p.X, p.Y);
    Release(d, p.X, p.Y);
    EXPECT_NEAR(d->Digit(), 1000 - 10 * 1000 / 270, 3);
}

TEST_F(Dial, DragFollowsTheMouseNotTheDigits)
{
    // Many tiny moves: the knob must not run ahead of the mouse.
    auto* d = Make<TQuDial>([](TQuDial* d) {
        d->SignalSettings()->SetDigitalTo(30); // 9 degrees per digit
        d->SetValue(0);
    });
    // Each move is worth a ninth of a digit. Rounding every move up would overshoot and dropping
    // the fractions would leave the knob at 0; the 90 degrees together must give 10.
    Turn(d, 0, 90, 1);
    EXPECT_EQ(d->Digit(), 10);
}

TEST_F(Dial, DragRedrawsOnlyTheFaceAndTheValueBox)
{
    auto* d = Make<TCountingDial>();
    // Focus changes the recess colour, so it is set before the reference image is taken.
    d->SetFocus();
    const int paints = d->paints;
    const QImage before = d->Surface().copy();
    Turn(d, 300, 340);
    EXPECT_EQ(d->paints, paints);
    EXPECT_FALSE(d->PaintPending());
    const QRect changed = DifferenceBox(before, d->Surface());
    const TRect f = d->FaceRect(), v = d->ValueRect();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE((QRect(f.Left, f.Top, f.Width(), f.Height()) | QRect(v.Left, v.Top, v.Width(), v.Height())).contains(changed));
    const QImage turned = d->Surface().copy();
    PaintNow(d);
    EXPECT_TRUE(DifferenceBox(turned, d->Surface()).isEmpty()) << "the drag drew what a full paint draws";
}

TEST_F(Dial, PressOutsideTheCircleDoesNotStartADrag)
{
    auto* d = Make<TQuDial>();
    const TRect a = d->ActiveRect();
    Press(d, a.Left + 1, a.Top + 1);
    EXPECT_FALSE(d->Sliding());
    Release(d, a.Left + 1, a.Top + 1);
}

TEST_F(Dial, WithoutScaleTheKnobFillsTheWidthBelowTheValueBox)
{
    auto* d = Make<TQuDial>([](TQuDial* d) { d->SetOptions(TQuDial::AllOptions() - Opt{TQuDial::opScale}); });
    const int inside = d->BevelOuter()->Thickness();
    const TRect a = d->ActiveRect();
    EXPECT_EQ(a.Left, inside);
    EXPECT_EQ(a.Right, d->Width() - inside);
    EXPECT_EQ(a.Height(), a.Width());
    EXPECT_EQ(a.Top, d->ValueRect().Bottom + d->BevelValue()->Thickness() + d->BevelOuter()->Spacing());
}

TEST_F(Dial, TinyFaceShowsNoRecessAndLeavesTheValueBox)
{
    auto* d = Make<TQuDial>([](TQuDial* d) {
        d->SetOptions(TQuDial::AllOptions() - Opt{TQuDial::opScale, TQuDial::opBevelOuter, TQuDial::opUnit});
        d->SetBounds(d->Left(), d->Top(), 60, 161);
        d->BevelDial()->SetWidth(23); // a ring of 25 on each side leaves a face of 10
    });
    // The value box must have room of its own, otherwise the unchanged image below would say
    // nothing about the tiny face.
    ASSERT_FALSE(d->ValueRect().IsEmpty());
    EXPECT_EQ(d->FaceRect().Width(), 10);
    EXPECT_FALSE(d->FaceValid());
    const QImage before = d->Surface().copy();
    d->SetValue(77);
    EXPECT_EQ(d->Digit(), 770);
    EXPECT_TRUE(DifferenceBox(before, d->Surface()).isEmpty()) << "neither recess nor value box drawn";
}

TEST_F(Dial, RecessShowsFocusAndDisabledColours)
{
    auto* d = Make<TQuDial>();
    d->SetFocus();
    EXPECT_EQ(At(d, d->RecessCentre()), Rgb(clLime));
    d->SetEnabled(false);
    PaintNow(d);
    EXPECT_EQ(At(d, d->RecessCentre()), Rgb(clBtnShadow));
}

TEST_F(Dial, EmptyDigitalRangeTakesNoTurn)
{
    auto* d = Make<TQuDial>([](TQuDial* d) {
        // With both ends at 7 there is no span to divide by, and the 0 set afterwards ends up as
        // 7.
        d->SignalSettings()->SetDigitalFrom(7);
        d->SignalSettings()->SetDigitalTo(7);
        d->SetDigit(0);
    });
    Turn(d, 0, 60);
    EXPECT_EQ(d->Digit(), 7);
}
