/*
 * Checks the round meters with sweeps of 270, 180 and 120 degrees, mostly by reading pixels at
 * computed points of a painted meter. The fixture turns a bearing and a radius into a point on the
 * needle or on the sector ring, so the tests can speak of angles. Value changes and flash ticks
 * redraw part of the surface without a full paint, and several tests therefore compare that result
 * with a full paint or with a meter made afresh. Flash registration and the drawing switches are
 * shared by all meters, so tests measure the one relative to its state before and put the others
 * back.
 */
#include "library/controls/QuRMeter.h"
#include "library/services/QuFlashT.h"
#include "tests/library/controls/MeterTestSupport.h"
#include <limits>

using namespace qu;
using namespace qu::testing;

namespace {

class RoundMeter : public MeterForm {
protected:
    // The needle's turning centre in control coordinates, and its length.
    static TPoint NeedleCentre(const TQuRMeter* m)
    {
        // Element 1 of the shape is the turning centre, counted from the corner of the needle
        // area; the corner has to be added to get control coordinates.
        return TPoint(m->NeedleRect().Left + m->NeedleShape()[1].X, m->NeedleRect().Top + m->NeedleShape()[1].Y);
    }
    static int NeedleLength(const TQuRMeter* m) { return m->NeedleRect().Width() / 2; }
    // The colour on the needle's axis at 60 % of its length, for a needle at Bearing.
    static QRgb OnNeedle(const TQuRMeter* m, double bearing)
    {
        // Bearings are degrees with 0 straight up, growing along the scale: a 270 meter starts at
        // 225, passes 0 in the middle and ends at 135.
        return At(m, Towards(NeedleCentre(m), bearing, 0.6 * NeedleLength(m)));
    }
    // The sector ring's box with SectorSettings.Offset 0: the scale square inset by TickLength.
    static TRect RingBox(const TQuRMeter* m)
    {
        const TRect& a = m->ScaleSettings()->ArcRect;
        return TRect(a.Left, a.Top, a.Right, a.Bottom - 1);
    }
    // A pixel in the middle of the sector ring at Bearing.
    static QRgb OnRing(const TQuRMeter* m, double bearing)
    {
        const TRect s = RingBox(m);
        // The ring is a tenth of the box wide, and half of that is taken off the outer radius to
        // hit its middle. A box 200 wide gives a ring of 20 and a radius of 100 - 10 = 90. This
        // holds for the start values of the ring's width and offset.
        const int ringWidth = s.Width() / 10;
        const TPoint c(s.Left + s.Width() / 2, s.Top + s.Height() / 2);
        return At(m, Towards(c, bearing, s.Width() / 2.0 - ringWidth / 2.0));
    }
};

// The expected bearing is the start angle plus the sweep times digit / 1000, less 360 on passing
// the top. For the 270 meter, digit 1000 gives 225 + 270 = 495, so 135; for the 120 meter it gives
// 300 + 120 = 420, so 60.
struct NeedleCase {
    const char* kind;
    int digit;
    double bearing;
};

class NeedleDirection : public RoundMeter, public ::testing::WithParamInterface<NeedleCase> {
protected:
    // Without the limit alarm, so that the needle keeps its own colour at both ends.
    TQuRMeter* MakeKind(const char* kind)
    {
        auto noLimit = [](TQuRMeter* m) {
            m->SetOptions(TQuRMeter::AllOptions() - TQuRMeter::TRMeterOptions{TQuRMeter::opLimit});
        };
        // The comparison must be on the text; comparing the char pointers would depend on where
        // the literals are stored.
        const std::string k = kind;
        if (k == "270")
            return Make<TQu270Meter>(noLimit);
        if (k == "180")
            return Make<TQu180Meter>(noLimit);
        return Make<TQu120Meter>(noLimit);
    }
};

TEST_P(NeedleDirection, PointsAtTheBearingOfThePosition)
{
    const NeedleCase c = GetParam();
    TQuRMeter* m = MakeKind(c.kind);
    m->SetDigit(c.digit);
    EXPECT_EQ(OnNeedle(m, c.bearing), Rgb(clLime)) << c.kind << " digit " << c.digit;
    EXPECT_NE(OnNeedle(m, c.bearing + 180), Rgb(clLime)) << "nothing on the opposite side";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NeedleDirection,
                         ::testing::Values(NeedleCase{"270", 0, 225}, NeedleCase{"270", 500, 0},
                                           NeedleCase{"270", 1000, 135}, NeedleCase{"180", 0, 270},
                                           NeedleCase{"180", 500, 0}, NeedleCase{"180", 1000, 90},
                                           NeedleCase{"120", 0, 300}, NeedleCase{"120", 500, 0},
                                           NeedleCase{"120", 1000, 60}));

TEST_F(RoundMeter, KindsCarryTheirConstants)
{
    // Built directly, without the helper that the painting tests use, so the sizes read here are
    // those the constructors set.
    auto* a = new TQu270Meter(&form);
    auto* b = new TQu180Meter(&form);
    auto* c = new TQu120Meter(&form);
    EXPECT_EQ(a->StartAngle(), 225);
    EXPECT_EQ(a->SweepAngle(), 270);
    EXPECT_EQ(a->ScaleSettings()->Steps(), 10);
    EXPECT_EQ(QSize(a->Width(), a->Height()), QSize(252, 252));
    EXPECT_EQ(b->StartAngle(), 270);
    EXPECT_EQ(b->ScaleSettings()->Steps(), 5);
    EXPECT_EQ(QSize(b->Width(), b->Height()), QSize(252, 174));
    EXPECT_EQ(c->StartAngle(), 300);
    EXPECT_FLOAT_EQ(c->HeightFactor(), 2.5f);
    EXPECT_EQ(QSize(c->Width(), c->Height()), QSize(252, 155));
}

TEST_F(RoundMeter, EveryShapeStandsOnItsAxis)
{
    for (int shape : {0, 1, 2, 3, 4, 5, 6, 7}) {
        auto* m = Make<TQu270Meter>([shape](TQu270Meter* m) {
            m->ArrowSettings()->SetShape(shape);
            m->ArrowSettings()->SetColorBrush(clRed);
        });
        // PPT 500 turns the needle by 135 degrees from the start: straight up.
        const TPoint c = NeedleCentre(m);
        // Multiplying before dividing keeps the precision: a length of 99 gives 297 / 4 = 74,
        // while 3 * (99 / 4) would give 72.
        EXPECT_EQ(At(m, c.X, c.Y - 3 * NeedleLength(m) / 4), Rgb(clRed)) << "shape " << shape;
        EXPECT_NE(At(m, c.X, c.Y + 3 * NeedleLength(m) / 4), Rgb(clRed)) << "shape " << shape;
    }
}

TEST_F(RoundMeter, ShapesOutsideTheTableDrawShapeZero)
{
    auto* zero = Make<TQu270Meter>();
    auto* nine = Make<TQu270Meter>([](TQu270Meter* m) { m->ArrowSettings()->SetShape(9); });
    // The shape number 9 is accepted as a setting; what falls back to shape 0 is the outline built
    // from it, and with it the picture.
    EXPECT_EQ(zero->NeedleShape(), nine->NeedleShape());
    EXPECT_EQ(zero->Surface(), nine->Surface());

    // The negative side is tried on the builder itself, where the two records must be equal in
    // full, header included.
    TShapeRecord a, b;
    BuildArrow(0, Rect(0, 0, 200, 200), a);
    BuildArrow(-1, Rect(0, 0, 200, 200), b);
    EXPECT_EQ(a, b);
}

TEST_F(RoundMeter, HeaderCarriesCountFlagsAndHubs)
{
    TShapeRecord s;
    // Point count, flags and hub radii travel inside the record next to the points and are read
    // back through their own functions.
    BuildArrow(6, Rect(0, 0, 200, 200), s); // h 100, t 10
    EXPECT_EQ(ShapePointCount(s), 5);
    EXPECT_EQ(ArrowFlags(s), ArrowFlagAlarmOutline);
    EXPECT_EQ(ArrowHubRadius1(s), 8);
    EXPECT_EQ(ArrowHubRadius2(s), 3);
    EXPECT_EQ(s[1], TPoint(100, 100));
    EXPECT_EQ(s[4], TPoint(101, 0));
    // The same record is filled a second time, so the flags of 0 below also show that nothing of
    // shape 6 is left in it.
    BuildArrow(1, Rect(0, 0, 200, 200), s);
    EXPECT_EQ(ArrowHubRadius1(s), 15); // t + t div 2
    EXPECT_EQ(ArrowFlags(s), 0);
}

TEST_F(RoundMeter, SectorsAreNinetyDegreeWedgesOnA270Meter)
{
    auto* m = Make<TQu270Meter>([](TQu270Meter* m) {
        // The marks for the lowest and highest value stand near the outer end of the needle;
        // hidden, they cannot cover a pixel that is read from the ring.
        m->MinMax()->SetMinVisible(false);
        m->MinMax()->SetMaxVisible(false);
    });
    m->SetDigit(0); // the needle at the start, away from the bearings read below
    const struct {
        // A third of 270 degrees is 90, so the borders lie at bearings 315 and 45. The values
        // nearest to a border stay 5 degrees off, which keeps rounding at the edges out of the
        // test.
        double bearing;
        TColor color;
    } cases[] = {{230, clYellow}, {270, clYellow}, {310, clYellow}, {320, clGreen}, {0, clGreen},
                 {40, clGreen},   {50, clRed},     {90, clRed},     {130, clRed}};
    for (const auto& c : cases)
        EXPECT_EQ(OnRing(m, c.bearing), Rgb(c.color)) << "bearing " << c.bearing;
    // The scale runs from 225 over the top to 135, and 180 lies in the gap at the bottom.
    EXPECT_EQ(OnRing(m, 180), Rgb(clBtnFace)) << "no ring outside the sweep";
}

TEST_F(RoundMeter, SectorOfZeroSweepIsNotDrawn)
{
    auto* m = Make<TQu120Meter>([](TQu120Meter* m) {
        TSectorSettings* s = m->SectorSettings();
        s->SetSector1To(0);
        s->SetSector2From(0);
        s->SetSector2To(0);
        // From 998 to the scale's end at 1000 are 2 thousandths of 120 degrees, about 0.24, less
        // than one whole degree. The 1100 tries an end beyond the scale at the same time.
        s->SetSector3From(998);
        s->SetSector3To(1100);
    });
    m->SetDigit(0);
    // A pie of zero sweep would fill the whole ring.
    for (double bearing : {330.0, 0.0, 30.0, 60.0})
        EXPECT_NE(OnRing(m, bearing), Rgb(clRed)) << bearing;
}

TEST_F(RoundMeter, WithoutSectorsNeitherRingNorBaseArcIsDrawn)
{
    auto* with = Make<TQu270Meter>();
    auto* without = Make<TQu270Meter>([](TQu270Meter* m) {
        m->SetOptions(TQuRMeter::AllOptions() - TQuRMeter::TRMeterOptions{TQuRMeter::opSector});
    });
    for (TQuRMeter* m : {(TQuRMeter*)with, (TQuRMeter*)without})
        m->SetDigit(0);
    // Bearing 40 lies in the second sector, and the needle at digit 0 points to 225, well away
    // from it.
    EXPECT_EQ(OnRing(with, 40), Rgb(clGreen));
    EXPECT_EQ(OnRing(without, 40), Rgb(clBtnFace));

    // The base arc between two ticks: look for its black pixels near the arc's radius.
    auto blackNearArc = [](const TQuRMeter* m) {
        const TRect& a = m->ScaleSettings()->ArcRect;
        const TPoint c(a.Left + a.Width() / 2, a.Top + a.Height() / 2);
        int black = 0;
        // Five pixels across the expected radius are tried, so a radius that rounds one pixel in
        // or out still finds the line. Ten steps over 270 degrees are 27 apart, which puts bearing
        // 7 between the main ticks at 0 and 27.
        for (int d = -2; d <= 2; ++d)
            black += At(m, Towards(c, 7, a.Width() / 2.0 + d)) == Rgb(clBlack);
        return black;
    };
    EXPECT_GT(blackNearArc(with), 0);
    EXPECT_EQ(blackNearArc(without), 0);
}

// The ring and base arc are put back from what the last paint drew while nothing they depend on
// changes: after every change the meter must look as one made with the changes from the start.
TEST_F(RoundMeter, AKeptSectorRingLooksAsARingDrawnAfresh)
{
    using Change = std::function<void(TQu270Meter*)>;
    // The changes pile up on one meter in this order. Taking the sectors away and bringing them
    // back checks that no old ring survives the gap, and the last face colour checks the ring kept
    // after that.
    const struct {
        const char* what;
        Change change;
    } changes[] = {
        {"face colour", [](TQu270Meter* m) { m->SetColor(clSilver); }},
        {"sector colour", [](TQu270Meter* m) { m->SectorSettings()->SetSector2Color(clBlue); }},
        {"sector end", [](TQu270Meter* m) { m->SectorSettings()->SetSector1To(150); }},
        {"ring width", [](TQu270Meter* m) { m->SectorSettings()->SetWidthOffset(6); }},
        {"ring offset", [](TQu270Meter* m) { m->SectorSettings()->SetOffset(-4); }},
        {"scale font", [](TQu270Meter* m) { m->ScaleSettings()->Font()->SetSize(10); }},
        {"scale colour", [](TQu270Meter* m) { m->ScaleSettings()->SetColor(clMaroon); }},
        {"no base line", [](TQu270Meter* m) { m->ScaleSettings()->SetDrawLine(false); }},
        {"size", [](TQu270Meter* m) {
             // Auto size has to be off first; with it on, the meter takes its size from the scale
             // font and would not keep 200 x 190.
             m->SetAutoSize(false);
             m->SetBounds(m->Left(), m->Top(), 200, 190);
         }},
        {"no sectors", [](TQu270Meter* m) { m->SetOptions(TQuRMeter::AllOptions() - TQuRMeter::TRMeterOptions{TQuRMeter::opSector}); }},
        {"sectors again", [](TQu270Meter* m) { m->SetOptions(TQuRMeter::AllOptions()); }},
        {"face colour again", [](TQu270Meter* m) { m->SetColor(clTeal); }},
    };
    // Classic pixels fit over any face; smooth ones only over the face they were drawn on.
    for (const bool smooth : {false, true}) {
        // Both switches act on drawing as a whole and not on one meter, so they are set before a
        // meter is made and put back at the end of the round; otherwise later tests would paint
        // differently.
        SetPictureScale(smooth ? 2 : 0);
        SetSmoothDrawing(smooth);
        auto* kept = Make<TQu270Meter>();
        std::vector<Change> sofar;
        for (const auto& c : changes) {
            sofar.push_back(c.change);
            c.change(kept);
            for (int paint = 0; paint < 2; ++paint) { // the second paint puts the ring back
                kept->Invalidate();
                PaintNow(kept);
            }
            // This meter gets all changes so far before its first paint, so it cannot hold a ring
            // drawn under earlier settings.
            auto* fresh = Make<TQu270Meter>([&](TQu270Meter* m) {
                for (const Change& f : sofar)
                    f(m);
            });
            EXPECT_EQ(kept->Surface(), fresh->Surface()) << "after: " << c.what << (smooth ? ", smooth" : "");
            delete fresh;
        }
        delete kept;
        SetSmoothDrawing(false);
        SetPictureScale(0);
    }
}

TEST_F(RoundMeter, AutoSizeFollowsTheScaleFont)
{
    auto* m = Make<TQu270Meter>();
    const int wide = m->Width();
    // Reads the label height and bevels again at each call, so the second use gives the width for
    // the new font. Each bevel counts twice, for the left and the right side.
    auto expectedWidth = [m] {
        return 10 * m->ScaleSettings()->LabelHeight + 2 * m->BevelOuter()->Thickness() + 2 * m->BevelInner()->Thickness();
    };
    EXPECT_EQ(wide, expectedWidth());
    m->ScaleSettings()->Font()->SetSize(10);
    // The new size is taken up during a paint, so one has to run before the width is read.
    PaintNow(m);
    // Makes sure the font change really had an effect; an unchanged width could otherwise satisfy
    // the next check.
    EXPECT_LT(m->Width(), wide);
    EXPECT_EQ(m->Width(), expectedWidth());
}

TEST_F(RoundMeter, ValueChangeRecomposesOnlyTheNeedleArea)
{
    auto* m = Make<TQu270Meter>();
    m->SetValue(52);
    const QImage before = m->Surface();
    m->SetValue(57);
    EXPECT_FALSE(m->PaintPending()) << "a value change never invalidates";
    const QRect changed = DifferenceBox(before, m->Surface());
    // An empty box would pass the two checks below without any needle having moved.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_TRUE(ToQRect(m->NeedleRect()).contains(changed));
    // From 52 to 57 the needle turns by 5 % of 270 degrees, 13.5 degrees, so the changed pixels
    // must fit in less than a quarter of the needle area.
    EXPECT_LT(changed.width() * changed.height(), m->NeedleRect().Width() * m->NeedleRect().Height() / 4);

    // The result equals a full paint of the same state.
    const QImage recomposed = m->Surface();
    m->Invalidate();
    PaintNow(m);
    EXPECT_EQ(m->Surface(), recomposed);
}

TEST_F(RoundMeter, MarksMoveWithTheRecordAndTakeTheSectorColour)
{
    // A white needle cannot be mistaken for the yellow and red marks read at the end.
    auto* m = Make<TQu270Meter>([](TQu270Meter* m) { m->ArrowSettings()->SetColorBrush(clWhite); });
    // 10 and 90 set the lowest and highest value on record; going back to 50 moves the needle away
    // and leaves the marks behind.
    m->SetValue(10);
    m->SetValue(90);
    m->SetValue(50);
    const QImage recomposed = m->Surface();
    m->Invalidate();
    PaintNow(m);
    EXPECT_EQ(m->Surface(), recomposed) << "marks drawn by value changes match a full paint";
    // The min mark stands at PPT 100 (sector 1, yellow), the max mark at 900 (sector 3, red),
    // near the outer end of the needle area.
    const TPoint c = NeedleCentre(m);
    const int h = NeedleLength(m);
    const int tick = m->ScaleSettings()->TickLength;
    auto markPixel = [&](int ppt, double side) {
        // 270 degrees over 1000 parts are 0.27 each: PPT 100 stands at 225 + 27 = 252 and PPT 900
        // at 225 + 243 = 468, which is 108. The 1.5 degrees of side step into the body of each
        // mark, before the lowest position and after the highest.
        const double bearing = 225 + 0.27 * ppt + side;
        return At(m, Towards(c, bearing, h - 1 - tick / 2));
    };
    EXPECT_EQ(markPixel(100, -1.5), Rgb(clYellow));
    EXPECT_EQ(markPixel(900, 1.5), Rgb(clRed));
}

TEST_F(RoundMeter, AlarmRegistersWhileOverRangeAndLeavesAfter)
{
    auto* m = Make<TQu270Meter>();
    m->SetValue(120);
    EXPECT_TRUE(m->Alarm());
    // The alarm registers the meter with the flash service under divider 4; 0 below means that it
    // has left again.
    EXPECT_EQ(FlashDividerOf(m), 4);
    m->SetValue(50);
    EXPECT_FALSE(m->Alarm());
    EXPECT_EQ(FlashDividerOf(m), 0);

    m->SetValue(95); // beyond LimitUpper
    EXPECT_TRUE(m->Alarm());
    m->SetOptions(TQuRMeter::AllOptions() - TQuRMeter::TRMeterOptions{TQuRMeter::opLimit});
    // 95 and 96 are both beyond the limit, so nothing crosses it here and the alarm raised earlier
    // stays on.
    m->SetValue(96);
    EXPECT_TRUE(m->Alarm()) << "the state is reviewed only when it changes";
    // Going back inside and out again forces a new decision, and without opLimit the value 95 no
    // longer raises the alarm.
    m->SetValue(50);
    m->SetValue(95);
    EXPECT_FALSE(m->Alarm());
}

TEST_F(RoundMeter, FlashTicksSwitchTheNeedleBetweenTheAlarmColours)
{
    auto* m = Make<TQu270Meter>();
    m->SetValue(130); // pinned at ValueTo, bearing 135
    // The phase is the last argument: -1 shows the first alarm colour, 0 the second. The tick is
    // sent directly and must paint at once, as the later check for a pending paint shows.
    m->Perform(WM_FLASHTICK, 1, -1);
    EXPECT_EQ(OnNeedle(m, 135), Rgb(clRed));
    m->Perform(WM_FLASHTICK, 2, 0);
    EXPECT_EQ(OnNeedle(m, 135), Rgb(clYellow));
    EXPECT_FALSE(m->PaintPending());
    // Ends the alarm; the needle must return to its own colour at once, without waiting for
    // another tick.
    m->SetValue(50);
    EXPECT_EQ(OnNeedle(m, 0), Rgb(clLime));
}

TEST_F(RoundMeter, TooSmallDrawsNoValueParts)
{
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(30, 30)}) {
        auto* m = Make<TQu180Meter>([size](TQu180Meter* m) {
            m->SetAutoSize(false);
            m->SetBounds(10, 10, size.width(), size.height());
        });
        if (!size.isEmpty()) { // an empty control is never painted
            EXPECT_TRUE(m->TooSmall()) << size.width();
        }
        // Neither a value over the range, which would start an alarm, nor a flash tick may touch a
        // single pixel from here on.
        const QImage before = m->Surface();
        m->SetValue(120);
        m->Perform(WM_FLASHTICK, 1, -1);
        EXPECT_EQ(m->Surface(), before);
    }
}

TEST_F(RoundMeter, DestroyedMeterLeavesTheFlashList)
{
    auto* m = Make<TQu120Meter>();
    // The list is shared by the whole process, so the test counts relative to what is already
    // registered.
    const int before = FlashEntryCount();
    m->SetValue(120);
    EXPECT_EQ(FlashEntryCount(), before + 1);
    // The meter is deleted while its alarm is on, so its destruction has to take it off the list;
    // an entry left behind would lead the next tick to a deleted object.
    delete m;
    EXPECT_EQ(FlashEntryCount(), before);
}

TEST_F(RoundMeter, NoNeedleBeforeTheFirstPaint)
{
    // Made by hand and only loaded, so no paint has run yet; the background is still a picture one
    // pixel wide.
    auto* m = new TQu270Meter(&form);
    m->Loaded();
    EXPECT_EQ(m->Background().width(), 1);
    m->SetValue(70);
    m->Perform(WM_FLASHTICK, 1, -1);
    // The value change and the tick must neither draw over the missing background nor use up the
    // first paint, which is still to come.
    EXPECT_TRUE(m->PaintPending());
}

TEST(ArrowSettings, AssignCopiesAllFieldsWithOneNotification)
{
    TArrowSettings a, b;
    a.SetShape(5);
    a.SetColorPen(clRed);
    a.SetColorBrush(clBlue);
    a.SetColorCP1Pen(clWhite);
    a.SetColorCP1Brush(clNavy);
    a.SetColorCP2Pen(clGray);
    a.SetColorCP2Brush(clAqua);
    int changes = 0;
    b.OnChange = [&](TObject*) { ++changes; };
    b.Assign(&a);
    // Seven fields are copied, but the listener hears of it once, after which the owner can redraw
    // a single time.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(b.Shape(), 5);
    EXPECT_EQ(b.ColorPen(), clRed);
    EXPECT_EQ(b.ColorBrush(), clBlue);
    EXPECT_EQ(b.ColorCP1Pen(), clWhite);
    EXPECT_EQ(b.ColorCP1Brush(), clNavy);
    EXPECT_EQ(b.ColorCP2Pen(), clGray);
    EXPECT_EQ(b.ColorCP2Brush(), clAqua);
    b.SetShape(5);
    EXPECT_EQ(changes, 1) << "an equal value changes nothing";
    TSectorSettings other;
    // Settings of another class are refused with an exception, not copied in part.
    EXPECT_THROW(b.Assign(&other), EConvertError);
}

TEST(ArrowSettings, StoredOnlyWhenDifferentFromTheStart)
{
    TArrowSettings a;
    EXPECT_FALSE(a.IsShapeStored());
    EXPECT_FALSE(a.IsColorBrushStored());
    EXPECT_FALSE(a.IsColorCP2BrushStored());
    // Black differs from the start colour, so the value now has to be written with the form.
    a.SetColorCP2Brush(clBlack);
    EXPECT_TRUE(a.IsColorCP2BrushStored());
}

} // namespace

// --- Device pixel ratio and smooth look ----------------------------------------------------------

TEST_F(RoundMeter, AtRatioTwoAValueChangeShowsWhatAFullPaintShows)
{
    for (const bool smooth : {false, true}) {
        SetPictureScale(2);
        SetSmoothDrawing(smooth);
        auto* m = Make<TQu270Meter>();
        // The surface is kept in device pixels, while Width and Height stay in control
        // coordinates, so ratio 2 doubles both sides.
        EXPECT_EQ(m->Surface().size(), QSize(2 * m->Width(), 2 * m->Height()));
        m->SetValue(30);
        m->SetValue(70);
        // Keeps the picture left by the two value changes, to be compared with the full paint that
        // follows; the needle drawn in parts must not differ from it by a single pixel, smooth
        // edges included.
        const QImage changed = m->Surface().copy();
        m->Repaint();
        EXPECT_EQ(m->Surface(), changed) << (smooth ? "smooth" : "classic");
        SetSmoothDrawing(false);
        SetPictureScale(0);
        delete m;
    }
}
