/*
 * Measures and draws linear and logarithmic scales with ticks and labels, as upright, level or
 * round scales. A Measure call comes first: it turns the value range into a label list and derives
 * label, tick and gap sizes from the font, and the matching Draw call reads these fields. Drawing
 * takes the labels one after another from a copy of the list, so one measurement can serve several
 * drawings. It leaves the end points of the scale, or its centre and arc, in fields for later use.
 * The setters only report a change, so new settings need a new measurement before the next
 * drawing.
 */
#include "library/framework/_GClass.h"

#include "library/drawing/_QuProcDrawing.h"
#include "library/services/_QuProc.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Numbers.h"

namespace qu {

namespace {

constexpr int MaxSteps = 20;
constexpr int MaxSubSteps = 10;
const QChar LabelSeparator = QLatin1Char(';');

// Label anchors of DrawAnchoredText.
constexpr int AnchorTopCentre = 1;
constexpr int AnchorLeftMiddle = 3;
constexpr int AnchorCentre = 4;
constexpr int AnchorRightMiddle = 5;

// Cuts the next label off the drawing copy of the label list.
QString NextLabel(QString& rest)
{
    // Each call shortens rest, so labels must be asked for in the order in which they stand on the
    // scale.
    QString label;
    NextToken(rest, LabelSeparator, label);
    return label;
}

void Line(TCanvas* canvas, int x1, int y1, int x2, int y2)
{
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

void Line(TCanvas* canvas, const TPoint& from, const TPoint& to) { Line(canvas, from.X, from.Y, to.X, to.Y); }

// Minor intervals as 4-byte floats: the pixel (or degree) length of one minor and one major step.
struct TStepSizes {
    float Sub;
    float Step;
};

// The major step is built from the rounded minor one, so subSteps minors make exactly one major.
// Length 200 with 5 intervals of 4 gives Sub 10 and Step 40.
TStepSizes StepSizes(long double length, int intervals, int subSteps)
{
    const float sub = static_cast<float>(Divide(length, static_cast<long double>(intervals) * subSteps));
    return {sub, static_cast<float>(subSteps * static_cast<long double>(sub))};
}

} // namespace

TScaleSettings::TScaleSettings(QObject* parent) : TQuPersistent(parent), font_(std::make_unique<TFont>())
{
    font_->SetName(QStringLiteral("Arial"));
    font_->SetSize(14);
    // Catches edits made directly on the font object, which do not pass through SetFont.
    connect(font_.get(), &TFont::changed, this, [this] { Changed(); });
}

TScaleSettings::~TScaleSettings() = default;

void TScaleSettings::SetColor(TColor Value)
{
    if (Value == color_)
        return;
    color_ = Value;
    Changed();
}

void TScaleSettings::SetPointerColor(TColor Value)
{
    if (Value == pointerColor_)
        return;
    pointerColor_ = Value;
    Changed();
}

void TScaleSettings::SetDrawLine(bool Value)
{
    // Reported even when the value is the same, unlike the colour setters.
    drawLine_ = Value;
    Changed();
}

void TScaleSettings::SetFont(const TFont* Value)
{
    font_->Assign(Value);
    Changed();
}

void TScaleSettings::SetPosLeftTop(bool Value)
{
    if (Value == posLeftTop_)
        return;
    posLeftTop_ = Value;
    Changed();
}

void TScaleSettings::SetSteps(int Value)
{
    // Out-of-range counts are ignored. Zero must never get in, since the step sizes are found by
    // dividing by this count.
    if (Value < 1 || Value > MaxSteps)
        return;
    steps_ = Value;
    Changed();
}

void TScaleSettings::SetSubSteps(int Value)
{
    // At least 1 for the same reason: both the minor step and the logarithmic tick spacing divide
    // by it.
    if (Value < 1 || Value > MaxSubSteps)
        return;
    subSteps_ = Value;
    Changed();
}

void TScaleSettings::SetValueFormat(const QString& Value)
{
    if (Value == valueFormat_)
        return;
    valueFormat_ = Value;
    Changed();
}

void TScaleSettings::SetValueFormatLog(const QString& Value)
{
    if (Value == valueFormatLog_)
        return;
    valueFormatLog_ = Value;
    Changed();
}

void TScaleSettings::AssignTo(TPersistent* Dest) const
{
    auto* dest = dynamic_cast<TScaleSettings*>(Dest);
    if (!dest) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    // Copied through the setters, so the destination may report several changes during one
    // assignment.
    dest->SetColor(color_);
    dest->SetDrawLine(drawLine_);
    dest->SetFont(font_.get());
    dest->SetPointerColor(pointerColor_);
    dest->SetPosLeftTop(posLeftTop_);
    dest->SetSteps(steps_);
    dest->SetSubSteps(subSteps_);
    dest->SetValueFormat(valueFormat_);
    dest->SetValueFormatLog(valueFormatLog_);
}

// Finds the largest number of intervals, up to Steps, that divides the decades evenly, so that
// each label falls on a whole power of ten. Steps 5 and Range 6 give 3 intervals of two decades
// each.
int TScaleSettings::LogStepCount(int Steps, int Range)
{
    if (Steps < 1)
        Steps = 1;
    // Zero is divisible by every count, so without this test an empty range would get the full
    // number of steps.
    if (Range == 0)
        return 1;
    for (int c = Steps; c >= 2; --c)
        if (Range % c == 0)
            return c;
    return 1;
}

// --- Measuring -------------------------------------------------------------------------------

void TScaleSettings::PrepareCanvas(TCanvas* Canvas) const
{
    // Used for measuring and for drawing alike, so the text comes out in the font its sizes were
    // taken from.
    Canvas->SetFont(font_.get());
    Canvas->Pen()->SetColor(color_);
}

void TScaleSettings::MeasureCommon(TCanvas* Canvas, float ValueFrom, float ValueTo, bool Vertical)
{
    PrepareCanvas(Canvas);
    if (LogScale) {
        // The limits are rounded to whole decades and must be positive to have a logarithm. A
        // range of 1 to 1000 gives exponents 0 and 3, and with 5 steps wanted LogStepCount settles
        // on 3.
        MinExp = Round(Log10(ValueFrom));
        MaxExp = Round(Log10(ValueTo));
        LogSteps = LogStepCount(steps_, MaxExp - MinExp);
        LogScaleLabels(MinExp, MaxExp, LogSteps, valueFormatLog_, Vertical, Labels);
    } else if (Vertical) {
        // Labels are used up from the top on an upright scale, where the highest value stands, but
        // from the lowest value on the others. Swapping the limits builds the list in the matching
        // direction.
        LinScaleLabels(steps_, valueFormat_, Labels, ValueFrom, ValueTo);
    } else {
        LinScaleLabels(steps_, valueFormat_, Labels, ValueTo, ValueFrom);
    }
    LabelListSize(Canvas, LabelWidth, LabelHeight, Labels);
    // Line width grows with the font: a label height of 14 gives 1 pixel, 28 gives 2. Everything
    // below that depends on TickWidth has to follow this line.
    TickWidth = Round(LabelHeight / 14.0L);
    PointerGap = TickWidth / 2 + 3;
}

void TScaleSettings::MeasureLinearTicks()
{
    TickLength = Round(LabelHeight / 1.4L);
    // A label height of 14 gives major ticks of 10 and minor ones of 5; with 28 they are 20 and
    // 14.
    SubTickLength = TickWidth == 1 ? TickLength / 2 : Round(TickLength / 1.4L);
}

void TScaleSettings::MeasureVertical(TCanvas* Canvas, float ValueFrom, float ValueTo)
{
    MeasureCommon(Canvas, ValueFrom, ValueTo, true);
    LabelGap = LabelHeight / 3;
    MeasureLinearTicks();
    ScaleWidth = LabelWidth + TickLength + LabelGap;
    // Each interval gets 1.4 label heights, which keeps neighbouring labels apart: height 14 with
    // 5 intervals needs 98 pixels.
    ScaleHeight = Round(static_cast<long double>(LabelHeight) * Intervals() * 1.4L);
}

void TScaleSettings::MeasureHorizontal(TCanvas* Canvas, float ValueFrom, float ValueTo)
{
    MeasureCommon(Canvas, ValueFrom, ValueTo, false);
    LabelGap = LabelHeight / 5;
    MeasureLinearTicks();
    ScaleWidth = Round(static_cast<long double>(LabelWidth) * Intervals() * 1.4L);
    // The same sum places the base line in DrawHorizontal when the labels are above, so the two
    // must change together.
    ScaleHeight = LabelHeight / 2 + TickLength + LabelGap;
}

void TScaleSettings::MeasureRound(TCanvas* Canvas, float ValueFrom, float ValueTo)
{
    MeasureCommon(Canvas, ValueFrom, ValueTo, false);
    // Half the larger side of a label plus one pixel, so ticks stay clear of a label at any angle:
    // 30 by 14 gives 16. Tick lengths are missing here because they depend on the radius, which
    // only the drawing knows.
    LabelGap = (LabelWidth < LabelHeight ? LabelHeight / 2 : LabelWidth / 2) + 1;
}

// --- Linear scales ---------------------------------------------------------------------------

void TScaleSettings::DrawVertical(TCanvas* Canvas, const TRect& R)
{
    PrepareCanvas(Canvas);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetWidth(TickWidth);
    QString labels = Labels;

    const int n = Intervals();
    const TStepSizes size = StepSizes(static_cast<long double>(R.Bottom) - R.Top, n, subSteps_);
    ScaleStart = R.Bottom;
    ScaleEnd = Round(R.Bottom - n * static_cast<long double>(size.Step));
    // Each position is worked out from i instead of being added up, so rounding errors do not grow
    // along the scale.
    auto majorY = [&](int i) { return Round(i * static_cast<long double>(size.Step) + R.Top); };

    // The ticks grow from the base edge towards the labels.
    const int baseX = posLeftTop_ ? R.Right : R.Left;
    // Sign of the direction from the base edge to the labels, so one set of formulas serves both
    // sides.
    const int toLabels = posLeftTop_ ? -1 : 1;
    const int labelX = posLeftTop_ ? R.Right - TickLength - LabelGap + 1 : R.Left + TickLength + LabelGap;
    const int labelAnchor = posLeftTop_ ? AnchorRightMiddle : AnchorLeftMiddle;

    if (drawLine_)
        Line(Canvas, baseX, R.Top, baseX, majorY(n));
    // Draws n intervals, each with the major tick and label at its upper end. The tick and label
    // that close the scale follow after the loop, since n intervals have n + 1 labels.
    for (int i = 0; i < n; ++i) {
        const int y = majorY(i);
        Canvas->Pen()->SetWidth(TickWidth);
        Line(Canvas, baseX, y, baseX + toLabels * TickLength, y);
        DrawAnchoredText(Canvas, labelX, y, NextLabel(labels), labelAnchor);
        Canvas->Pen()->SetWidth(SubTickWidth);
        if (LogScale) {
            // Measured up from the next major tick, which carries the lower value.
            const long double k = static_cast<float>(10.0L / subSteps_);
            const int nextY = Round((i + 1) * static_cast<long double>(size.Step) + R.Top);
            for (int j = 1; j < subSteps_; ++j) {
                // With 10 substeps k is 1, so for a step of 100 pixels j = 1 stands for 9 and lies
                // 95 pixels above the next major tick. The ticks crowd together towards the higher
                // value, as on logarithmic paper.
                const int subY = nextY - Round(Log10((subSteps_ - j) * k) * size.Step);
                Line(Canvas, baseX, subY, baseX + toLabels * SubTickLength, subY);
            }
        } else {
            // j = 0 falls on the major tick, which is longer, so it adds no tick of its own.
            for (int j = 0; j < subSteps_; ++j) {
                const int subY = Round(j * static_cast<long double>(size.Sub) + R.Top + i * static_cast<long double>(size.Step));
                Line(Canvas, baseX, subY, baseX + toLabels * SubTickLength, subY);
            }
        }
    }
    DrawAnchoredText(Canvas, labelX, majorY(n), NextLabel(labels), labelAnchor);
    Canvas->Pen()->SetWidth(TickWidth);
    Line(Canvas, baseX, majorY(n), baseX + toLabels * TickLength, majorY(n));
}

void TScaleSettings::DrawHorizontal(TCanvas* Canvas, const TRect& R)
{
    PrepareCanvas(Canvas);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetWidth(TickWidth);
    QString labels = Labels;

    const int n = Intervals();
    const TStepSizes size = StepSizes(static_cast<long double>(R.Right) - R.Left, n, subSteps_);
    ScaleStart = R.Left;
    ScaleEnd = Round(n * static_cast<long double>(size.Step) + R.Left);
    // Computed from i each time, as on the upright scale, so that ticks, labels and base line end
    // on the same pixel.
    auto majorX = [&](int i) { return Round(i * static_cast<long double>(size.Step) + R.Left); };

    // Labels above stand on a base line under them; labels below hang from R.Top.
    const int baseY = posLeftTop_ ? LabelHeight / 2 + R.Top + LabelGap + TickLength : R.Top;
    // Ticks point up from the base line when the labels are above, and down when they are below.
    const int toTicks = posLeftTop_ ? -1 : 1;
    const int labelY = posLeftTop_ ? R.Top : R.Top + TickLength + LabelGap;
    const int labelAnchor = posLeftTop_ ? AnchorCentre : AnchorTopCentre;

    if (drawLine_)
        Line(Canvas, ScaleStart, baseY, ScaleEnd, baseY);
    for (int i = 0; i < n; ++i) {
        const int x = majorX(i);
        Canvas->Pen()->SetWidth(TickWidth);
        Line(Canvas, x, baseY, x, baseY + toTicks * TickLength);
        DrawAnchoredText(Canvas, x, labelY, NextLabel(labels), labelAnchor);
        Canvas->Pen()->SetWidth(SubTickWidth);
        if (LogScale) {
            const long double k = static_cast<float>(10.0L / subSteps_);
            for (int j = 1; j <= subSteps_; ++j) {
                // Measured forward from the lower value: with 10 substeps and a step of 100, j = 2
                // lies 30 pixels along. The last j gives a logarithm of 1 and lands on the next
                // major tick.
                const int subX = Round(Log10(j * k) * size.Step + i * static_cast<long double>(size.Step)) + R.Left;
                Line(Canvas, subX, baseY, subX, baseY + toTicks * SubTickLength);
            }
        } else {
            for (int j = 0; j < subSteps_; ++j) {
                const int subX = Round(i * static_cast<long double>(size.Step) + (j * static_cast<long double>(size.Sub) + R.Left));
                Line(Canvas, subX, baseY, subX, baseY + toTicks * SubTickLength);
            }
        }
    }
    // The closing label and tick, which belong to no interval of the loop.
    DrawAnchoredText(Canvas, majorX(n), labelY, NextLabel(labels), labelAnchor);
    Canvas->Pen()->SetWidth(TickWidth);
    Line(Canvas, majorX(n), baseY, majorX(n), baseY + toTicks * TickLength);
}

// --- Round scales ----------------------------------------------------------------------------

void TScaleSettings::DrawRound(TCanvas* Canvas, TRect& R, int Start, int Sweep)
{
    // R goes in as the space for the scale and comes back as the area left inside the labels.
    DrawRoundScale(Canvas, R, Start, Sweep, false);
}

void TScaleSettings::DrawRoundDial(TCanvas* Canvas, TRect& R, int Start, int Sweep)
{
    DrawRoundScale(Canvas, R, Start, Sweep, true);
}

void TScaleSettings::DrawRoundScale(TCanvas* Canvas, TRect& R, int Start, int Sweep, bool Dial)
{
    PrepareCanvas(Canvas);
    Canvas->Brush()->SetStyle(bsClear);
    QString labels = Labels;

    TPoint c = RectCentre(R);
    // The radius on which the label centres lie; apart from rounding, LabelGap cancels out. Width
    // 200 with labels 30 wide and a gap of 16 gives 84 - 15 + 16 = 85, so the outer labels just
    // fit.
    const int radius = (R.Right - R.Left - 2 * LabelGap) / 2 - LabelWidth / 2 + LabelGap;
    TickLength = radius / (Dial ? 7 : 8);
    SubTickLength = TickWidth == 1 ? TickLength / 2 : Round(TickLength / 1.4L);
    if (Dial) {
        // Small dials would lose their ticks to the integer division: a radius of 14 gives 2,
        // which is raised to 3.
        TickLength = std::max(TickLength, 3);
        SubTickLength = std::max(SubTickLength, 1);
    }
    // The centre moves so that the top label touches R.Top.
    c.Y = R.Top + radius + LabelHeight / 2;
    // Only the width of R sets the size, and its top the position; its height has no influence on
    // the result.
    Centre = c;
    const int inset = LabelWidth / 2;
    const int penHalf = TickWidth / 2;
    // From here on R is the inner area, so everything that needs the rectangle passed in must be
    // worked out above.
    R = TRect(c.X - radius + inset + penHalf, c.Y - radius + inset + penHalf, c.X + radius - inset + penHalf - 1,
              c.Y + radius - inset + penHalf - 1);

    const int n = Dial ? steps_ : Intervals();
    // The same helper as for pixels, here in degrees: a sweep of 270 with 5 intervals of 2 gives
    // 27 and 54.
    const TStepSizes angle = StepSizes(Sweep, n, subSteps_);
    // Gives a point the stated distance inside the label circle, at the start angle. Every tick
    // and label is one of these few points turned further around the centre.
    auto atStart = [&](int distanceFromRim) {
        return RotatePoint(TPoint(c.X, c.Y - radius + distanceFromRim), c, true, static_cast<float>(Start));
    };
    const TPoint tickOut = atStart(LabelGap);
    const TPoint tickIn = atStart(LabelGap + TickLength);
    // Chosen so that minor ticks end on the same inner circle as the major ones and are shorter on
    // the outside only.
    const TPoint subOut = atStart(LabelGap + TickLength - SubTickLength);
    const TPoint labelPt = atStart(0);
    auto turned = [&](const TPoint& p, long double degrees) {
        return RotatePoint(p, c, true, static_cast<float>(degrees));
    };

    for (int i = 0; i < n; ++i) {
        const long double a = i * static_cast<long double>(angle.Step);
        const TPoint label = turned(labelPt, a);
        Canvas->Pen()->SetWidth(TickWidth);
        DrawAnchoredText(Canvas, label.X, label.Y, NextLabel(labels), AnchorCentre);
        Line(Canvas, turned(tickOut, a), turned(tickIn, a));
        Canvas->Pen()->SetWidth(1);
        // Starts at 1 because the major tick already stands at the beginning of the interval.
        for (int j = 1; j < subSteps_; ++j) {
            long double b;
            if (LogScale) {
                const long double k = static_cast<float>(10.0L / subSteps_);
                // Minor angles are rounded to whole degrees: a step of 54 with j * k = 2 gives
                // 16.26 and is drawn at 16.
                b = Round(Log10(j * k) * angle.Step + i * static_cast<long double>(angle.Step));
            } else {
                b = Round(i * static_cast<long double>(angle.Step) + j * static_cast<long double>(angle.Sub));
            }
            Line(Canvas, turned(tickIn, b), turned(subOut, b));
        }
    }
    // The last label and tick use Sweep itself, not n float steps, so the scale closes exactly at
    // the requested angle.
    const TPoint lastLabel = turned(labelPt, Sweep);
    DrawAnchoredText(Canvas, lastLabel.X, lastLabel.Y, NextLabel(labels), AnchorCentre);
    Canvas->Pen()->SetWidth(TickWidth);
    Line(Canvas, turned(tickOut, Sweep), turned(tickIn, Sweep));

    // Taken before R is adjusted below, so the arc does not depend on that adjustment.
    ArcRect = TRect(R.Left + TickLength, R.Top + TickLength, R.Right - TickLength, R.Bottom - TickLength + 1);
    // The arc runs against the sweep: it starts at the last tick and ends at the first.
    ArcStart = turned(tickIn, Sweep);
    ArcEnd = tickOut;
    if (TickWidth == 1) {
        ++R.Left;
        ++R.Top;
    }
}

} // namespace qu
