// The round meters: layout of the three kinds, sector ring, needle and alarm.
#include "library/controls/QuRMeter.h"
#include "platform/graphics/Region.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>

namespace qu {

// Kind supplies all that tells the three meters apart: angles, height factor, first size, step
// count and the layout case. The arrow settings and the unit font are listened to before the font
// gets its defaults, so those assignments already go through the change handling.
TQuRMeter::TQuRMeter(TComponent* AOwner, const TKind& Kind)
    : TQuMeter(AOwner), arrowSettings_(std::make_unique<TArrowSettings>(this)),
      fontUnit_(std::make_unique<TFont>(this)), startAngle_(Kind.StartAngle), sweepAngle_(Kind.SweepAngle),
      heightFactor_(Kind.HeightFactor), meterKind_(Kind.MeterKind)
{
    ListenTo(arrowSettings_.get());
    ListenTo(fontUnit_.get());
    fontUnit_->SetColor(clBlack);
    fontUnit_->SetName(QStringLiteral("System"));
    fontUnit_->SetSize(10);
    options_ = AllOptions();
    SetBounds(Left(), Top(), Kind.Width, Kind.Height);
    ScaleSettings()->SetSteps(Kind.Steps);
    // At design time the constructor runs Loaded itself. A virtual call made from a constructor
    // reaches only this class's Loaded, not an override in a derived class.
    if (IsDesigning())
        Loaded();
}

TQuRMeter::~TQuRMeter() = default;

// Ends an update after the base has finished loading. Paint and RequestRepaint both do nothing
// while UpdateCount is above 0, so the meter stays blank until the count is back at zero.
void TQuRMeter::Loaded()
{
    TQuMeter::Loaded();
    EndUpdate();
}

// A request that arrives during an update is dropped here rather than remembered, so nothing in
// this method repaints once the update ends.
void TQuRMeter::RequestRepaint()
{
    if (UpdateCount() == 0)
        Invalidate();
}

// Assigns into the font object the meter owns instead of replacing it, so the ListenTo made in the
// constructor stays attached to the right object.
void TQuRMeter::SetFontUnit(const TFont* Value)
{
    fontUnit_->Assign(Value);
    RequestRepaint();
}

void TQuRMeter::SetOptions(TRMeterOptions Value)
{
    options_ = Value;
    RequestRepaint();
}

// --- Layout ----------------------------------------------------------------------------------

void TQuRMeter::Measure()
{
    // Paint depends on the numbers gathered here: the name sizes, the unit's extent and the label
    // and tick sizes of the scale. The unit must be measured with the unit font selected, the same
    // font Paint later writes it in.
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();

    MeasureNames(canvas);
    canvas->SetFont(fontUnit_.get());
    const TSize unit = canvas->TextExtent(signal.ValueUnit());
    unitWidth_ = unit.cx, unitHeight_ = unit.cy;
    scale.MeasureRound(canvas, signal.ValueFrom(), signal.ValueTo());

    const int bo = options_.Contains(opBevelOuter) ? BevelOuter()->Thickness() : 0;
    const int bi = options_.Contains(opBevelInner) ? BevelInner()->Thickness() : 0;
    // The face is sized from the label height: 10 times it under AutoSize, otherwise the width
    // between the bevels but at least 7 times it. With LabelHeight 16, LabelWidth 30 and factor
    // 1.18, AutoSize gives w = 160 and h = 130 / 1.18 + 16, rounded to 126; bevels and names are
    // added afterwards.
    int w = AutoSize() ? 10 * scale.LabelHeight : std::max(Width() - 2 * bo - 2 * bi, 7 * scale.LabelHeight);
    int h = Round(static_cast<long double>(w - scale.LabelWidth) / heightFactor_ + scale.LabelHeight);
    if (options_.Contains(opBevelOuter)) {
        h += 2 * bo;
        w += 2 * bo;
    }
    if (options_.Contains(opName1)) {
        h += name1Height_;
        w = std::max(w, name1Width_ + 2 * bo + 2 * bi);
    }
    if (options_.Contains(opName2)) {
        h += name2Height_;
        w = std::max(w, name2Width_ + 2 * bo + 2 * bi);
    }
    if (options_.Contains(opBevelInner)) {
        h += 2 * bi;
        w = std::max(w, w + 2 * bi);
    }
    // The size is applied only under AutoSize and only when it differs, so a paint that finds the
    // control already right does not call SetBounds again.
    if (AutoSize() && (w != Width() || h != Height()))
        SetBounds(Left(), Top(), w, h);
}

// The order matters. Measure may resize the control, so ClientRect is read after it; the bevels
// and names then use up r from the outside in; the background is captured once the face is
// complete but before a needle or mark is on it; ValueChanged draws the moving parts last.
void TQuRMeter::Paint()
{
    if (UpdateCount() > 0)
        return;
    Measure();
    TCanvas* canvas = Canvas();
    const TSignalSettings& signal = *SignalSettings();
    TScaleSettings& scale = *ScaleSettings();
    TRect r = ClientRect();

    int d = 0;
    if (options_.Contains(opBevelOuter)) {
        BevelOuter()->DrawBevel(canvas, r);
        d = BevelOuter()->Spacing() / 2;
    }
    DrawNames(canvas, r, d, options_.Contains(opName1), options_.Contains(opName2));
    if (options_.Contains(opBevelInner))
        BevelInner()->DrawBevel(canvas, r);
    // With less than 2 pixels left either way nothing more is laid out. The flag also stops
    // ValueChanged, DrawNeedle and FlashTick from working with the geometry of an earlier paint.
    tooSmall_ = r.Width() < 2 || r.Height() < 2;
    if (tooSmall_)
        return;

    // DrawRound changes the rectangle it is given, so the one it started from is kept for the
    // second drawing of the scale below.
    TRect r0 = r;
    if (meterKind_ == 0) {
        scale.DrawRound(canvas, r, startAngle_, sweepAngle_);
        needleRect_ = r;
        needleRect_.Bottom -= scale.Font()->Size();
    } else {
        if (meterKind_ == 2) {
            // The flat 120 degree face is widened a little beyond the inner bevel.
            r.Left -= r.Width() / 20;
            // Width() already includes the widening on the left, so the right side can gain a
            // pixel more: a width of 400 moves Left by 20 and then Right by 420 / 20 = 21.
            r.Right += r.Width() / 20;
            r0 = r;
        }
        // Taken before DrawRound alters r. The needle area of the half and flat faces reaches
        // below the face by the inner bevel's spacing, whether or not that bevel is shown.
        const int bottom = r.Bottom + BevelInner()->Spacing();
        scale.DrawRound(canvas, r, startAngle_, sweepAngle_);
        needleRect_ = TRect(r.Left, r.Top, r.Right, bottom);
    }

    const int sectorOffset = SectorSettings()->Offset();
    if (options_.Contains(opSector)) {
        TRect s = r;
        // The ring starts inside the ticks. With TickLength 10 an offset of 3 insets it by 13,
        // while -4 insets it by 6 and lets it cover the inner 4 pixels of the ticks. The sum is
        // made in 64 bits so that an extreme offset cannot overflow.
        s = InsetRect(s, int64_t(scale.TickLength) + sectorOffset);
        DrawSectorRing(canvas, s);
    }
    // Sectors that reach into the scale are drawn over by the scale once more.
    if (sectorOffset < 0)
        scale.DrawRound(canvas, r0, startAngle_, sweepAngle_);

    if (options_.Contains(opUnit)) {
        // The 270 degree meter places the unit from the control's top by its full width: width
        // 252, LabelWidth 30 and LabelHeight 16 give 222 / 1.18 - 16, rounded to 172. The other
        // two place it from r.Top: a face 240 wide gives 80 - 8 = 72 pixels below it.
        const int y = meterKind_ == 0
                          ? Round((Width() - scale.LabelWidth) / 1.18L - scale.LabelHeight)
                          : Round(r.Width() / 3.0L - scale.LabelHeight / 2.0L) + r.Top;
        canvas->SetFont(fontUnit_.get());
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(r.Left + (r.Width() - unitWidth_) / 2, y, signal.ValueUnit());
    }

    // The needle rests at the ValueFrom end.
    BuildArrow(arrowSettings_->Shape(), needleRect_, needleShape_);
    const int n = ShapePointCount(needleShape_);
    // Point 1 is the pivot and stays put; the points from 2 on are turned about it. DrawNeedle
    // adds the value's angle to this resting shape each time, so rounding errors do not build up
    // from one value to the next.
    for (int i = 2; i <= n; ++i)
        needleShape_[i] = RotatePoint(needleShape_[i], needleShape_[1], true, static_cast<float>(startAngle_));
    CaptureBackground(canvas);
    BuildMarks();
    ValueChanged();
}

void TQuRMeter::CaptureBackground(TCanvas* Canvas)
{
    // Only the part that can be seen: the needle area may reach far beyond the control.
    pictureRect_ = Intersection(Canvas->ClipRect(), needleRect_);
    picture_.Capture(Canvas, pictureRect_);
}

// Two small triangles at the outer end of the needle area, turned to the ValueFrom end.
void TQuRMeter::BuildMarks()
{
    // Needs the pivot, so it runs after BuildArrow. Each mark is first laid out upright above the
    // pivot, in needle area coordinates: tick 10 gives m = 6, a triangle from y = 16 up to y = 1.
    // The min mark extends 6 pixels to the left of the ray and the max mark 6 to the right, so
    // marks at the same value stand side by side.
    const TPoint c = needleShape_[1];
    const int tick = ScaleSettings()->TickLength;
    const int m = Round(tick * 0.6L);
    const TPoint minMark[3] = {{c.X, tick + m}, {c.X, 1}, {c.X - m, 1}};
    const TPoint maxMark[3] = {{c.X, tick + m}, {c.X, 1}, {c.X + m, 1}};
    for (int i = 0; i < 3; ++i) {
        minMark_[i] = RotatePoint(minMark[i], c, true, static_cast<float>(startAngle_));
        maxMark_[i] = RotatePoint(maxMark[i], c, true, static_cast<float>(startAngle_));
    }
    // Makes the next DrawNeedle turn both marks afresh, even when their angles have not changed
    // since the last paint.
    marksTurned_ = false;
}

// The key by which DrawSectorRing decides whether the kept ring still holds. Every setting
// RenderSectorRing reads must be in it; one left out would let an outdated ring be shown after
// that setting changed.
TQuRMeter::TSectorRingInputs TQuRMeter::SectorRingInputs(const TRect& S) const
{
    const TSectorSettings& sectors = *SectorSettings();
    const TScaleSettings& scale = *ScaleSettings();
    TSectorRingInputs in;
    in.box = S;
    in.width = SectorRingWidth(S);
    in.from[0] = sectors.Sector1From();
    in.from[1] = sectors.Sector2From();
    in.from[2] = sectors.Sector3From();
    in.to[0] = sectors.Sector1To();
    in.to[1] = sectors.Sector2To();
    in.to[2] = sectors.Sector3To();
    in.color[0] = sectors.Sector1Color();
    in.color[1] = sectors.Sector2Color();
    in.color[2] = sectors.Sector3Color();
    in.start = startAngle_;
    in.sweep = sweepAngle_;
    in.lineColor = scale.Color();
    in.lineWidth = scale.TickWidth;
    in.line = scale.DrawLine();
    in.arc = scale.ArcRect;
    in.arcStart = scale.ArcStart;
    in.arcEnd = scale.ArcEnd;
    in.smooth = SmoothDrawing();
    return in;
}

void TQuRMeter::DrawSectorRing(TCanvas* Canvas, const TRect& S)
{
    // The ring fills with its sectors' colours only. The brush it is handed (the face's colour)
    // is settled first, so that the kept ring serves whatever colour the face has.
    Canvas->Brush()->SetColor(clBlack);
    // Smooth edges blend with what lies under them: kept, they fit only the same face.
    const TPixelLayer::TBase base = SmoothDrawing() ? TPixelLayer::lbSamePicture : TPixelLayer::lbAnyPicture;
    const TSectorRingInputs inputs = SectorRingInputs(S);
    if (!(inputs == ringInputs_ && ringLayer_.Fits(*Canvas))) {
        ringInputs_ = inputs;
        // When the layer cannot be recorded, the ring is drawn straight onto the canvas and the
        // replay is skipped.
        if (!ringLayer_.Record(*Canvas, [&](TCanvas& layer) { RenderSectorRing(&layer, S); }, base)) {
            RenderSectorRing(Canvas, S);
            return;
        }
    }
    ringLayer_.Replay(*Canvas);
}

// A tenth of the ring's box, widened by the sectors' WidthOffset.
int TQuRMeter::SectorRingWidth(const TRect& S) const
{
    // For example, a box 205 wide gives 20, and a WidthOffset of -4 makes it 16.
    return SaturatedCoordinate(int64_t(S.Width() / 10) + SectorSettings()->WidthOffset());
}

void TQuRMeter::RenderSectorRing(TCanvas* Canvas, const TRect& S) const
{
    const TSectorSettings& sectors = *SectorSettings();
    const TScaleSettings& scale = *ScaleSettings();
    const int w = SectorRingWidth(S);
    const std::optional<TRegion> saved = Canvas->ClipRegion();
    // The sectors are drawn as whole pie segments from the centre; this clip leaves only their
    // outer band of width w visible.
    Canvas->SetClipRegion(CreateRingRgn(S, w, Canvas->ClipRect()));
    Canvas->Brush()->SetStyle(bsSolid);
    const float k = static_cast<float>(sweepAngle_ / 1000.0L);
    const struct {
        int from, to;
        TColor color;
    } list[3] = {{sectors.Sector1From(), sectors.Sector1To(), sectors.Sector1Color()},
                 {sectors.Sector2From(), sectors.Sector2To(), sectors.Sector2Color()},
                 {sectors.Sector3From(), sectors.Sector3To(), sectors.Sector3Color()}};
    for (const auto& sector : list) {
        // A sector must span more than 4 per mille and overlap the range 0 to 1000. The difference
        // is taken in 64 bits because the limits may be any int.
        if (!(static_cast<long long>(sector.to) - sector.from > 4 && sector.to > 0 && sector.from < 1000))
            continue;
        Canvas->Pen()->SetColor(sector.color);
        Canvas->Brush()->SetColor(sector.color);
        int width, start;
        // The sector is cut to 0 to 1000 before it becomes degrees. On the 270 degree meter, 600
        // to 800 starts at 225 + 162 = 387 and sweeps 54, and -100 to 300 starts at 225 and sweeps
        // 81.
        if (sector.from < 0) {
            width = std::min(1000, sector.to);
            start = startAngle_;
        } else {
            width = std::min(1000, sector.to) - sector.from;
            start = startAngle_ + Round(static_cast<long double>(k) * sector.from);
        }
        const int sweep = Round(static_cast<long double>(k) * width);
        // A sector that passed the test above can still shrink to nothing once cut: 998 to 1010 on
        // the 120 degree meter leaves 2 per mille, 0.24 degrees, which rounds to 0.
        if (sweep != 0)
            DrawPieSegment(Canvas, S, static_cast<float>(start), static_cast<float>(sweep));
    }
    // The earlier clip has to be back before the base arc is drawn, or the arc would be cut to the
    // ring's band.
    Canvas->SetClipRegion(saved);

    // The base arc is drawn here, so it shows only with the sectors.
    Canvas->Pen()->SetColor(scale.Color());
    Canvas->Pen()->SetWidth(scale.TickWidth);
    if (scale.DrawLine()) {
        const TRect& a = scale.ArcRect;
        Canvas->Arc(a.Left, a.Top, a.Right, a.Bottom, scale.ArcStart.X, scale.ArcStart.Y, scale.ArcEnd.X, scale.ArcEnd.Y);
    }
}

// --- Moving parts ----------------------------------------------------------------------------

void TQuRMeter::ValueChanged()
{
    TQuMeter::ValueChanged();
    // Until the first paint the background is only 1 x 1, so the width test keeps early value
    // changes from drawing.
    if (!tooSmall_ && picture_.Width() >= 2 && Visible())
        DrawNeedle(Canvas());
}

// Serves value changes, flash ticks and the end of each full paint. It works out where needle and
// marks will lie, has picture_ restore that area together with the old one, draws marks, needle
// and hub in that order, and copies the result out.
void TQuRMeter::DrawNeedle(TCanvas* Canvas)
{
    if (tooSmall_ || picture_.Width() < 2)
        return;
    const float k = static_cast<float>(sweepAngle_ / 1000.0L);
    // The angle is counted from the ValueFrom end: 500 per mille on the 270 degree meter is 135,
    // which with the start angle of 225 makes 360, straight up.
    const float needleAngle = k * static_cast<float>(PPT());
    const float minAngle = k * static_cast<float>(MinPPT());
    const float maxAngle = k * static_cast<float>(MaxPPT());
    const TPoint c = needleShape_[1];
    // The marks move only when the record does.
    if (!marksTurned_ || minAngle != minMarkAngle_) {
        for (int i = 0; i < 3; ++i)
            minMarkWork_[i] = RotatePoint(minMark_[i], c, true, minAngle);
        minMarkAngle_ = minAngle;
    }
    if (!marksTurned_ || maxAngle != maxMarkAngle_) {
        for (int i = 0; i < 3; ++i)
            maxMarkWork_[i] = RotatePoint(maxMark_[i], c, true, maxAngle);
        maxMarkAngle_ = maxAngle;
    }
    marksTurned_ = true;

    // The parts in picture coordinates: the picture holds only the visible part of the needle area.
    const int64_t dx = int64_t(needleRect_.Left) - pictureRect_.Left, dy = int64_t(needleRect_.Top) - pictureRect_.Top;
    auto shift = [&](TPoint p) { return TPoint(AddCoordinates(p.X, dx), AddCoordinates(p.Y, dy)); };
    const int n = ShapePointCount(needleShape_);
    // A copy is shifted, because needleShape_ must stay in needle area coordinates for the next
    // call.
    TShapeRecord shape = needleShape_;
    for (int i = 1; i <= n && i < int(shape.size()); ++i)
        shape[i] = shift(shape[i]);
    TPoint minMarks[3], maxMarks[3];
    for (int i = 0; i < 3; ++i) {
        minMarks[i] = shift(minMarkWork_[i]);
        maxMarks[i] = shift(maxMarkWork_[i]);
    }

    // Where the parts will lie, so that only that area is recomposed.
    TPoint corners[8];
    // The pivot is left out, so n - 1 corners are stored; the array of 8 allows shapes of up to 9
    // points with the pivot counted.
    for (int i = 2; i <= n; ++i)
        corners[i - 2] = RotatePoint(shape[i], shape[1], true, needleAngle);
    TRect needleBox = BoxOfPoints(corners, n - 1, 1);
    const int hub = std::max(ArrowHubRadius1(needleShape_), ArrowHubRadius2(needleShape_));
    // The hub circles can stick out beyond the needle's corners. The empty rectangle at the pivot
    // is grown by the larger radius plus one pixel for the outline; an area too small would leave
    // traces of the circle outside it.
    if (hub > 0)
        needleBox = Union(needleBox, InsetRect(TRect(shape[1], shape[1]), -int64_t(hub) - 1));
    const TMinMax& minMax = *MinMax();
    TRect marksBox;
    if (minMax.MinVisible())
        marksBox = Union(marksBox, BoxOfPoints(minMarks, 3, 1));
    if (minMax.MaxVisible())
        marksBox = Union(marksBox, BoxOfPoints(maxMarks, 3, 1));

    const TColor minColor = MarkColor(MinPPT(), minMax.MinColor());
    const TColor maxColor = MarkColor(MaxPPT(), minMax.MaxColor());
    TCanvas* b = picture_.Begin(needleBox, marksBox, MarksLook(minColor, maxColor));
    if (minMax.MinVisible())
        picture_.DrawMark(minMarks, minColor);
    if (minMax.MaxVisible())
        picture_.DrawMark(maxMarks, maxColor);

    const TArrowSettings& arrow = *arrowSettings_;
    if (alarm_) {
        b->Brush()->SetColor(flashColor_);
        // During an alarm the fill takes the flash colour, but the outline follows only for arrow
        // shapes that carry the flag. The hub circles keep their own colours throughout.
        b->Pen()->SetColor((ArrowFlags(needleShape_) & ArrowFlagAlarmOutline) ? flashColor_ : arrow.ColorPen());
    } else {
        b->Pen()->SetColor(arrow.ColorPen());
        b->Brush()->SetColor(arrow.ColorBrush());
    }
    DrawRotatedPolygon(b, shape, needleAngle, needleWork_, true);

    // DrawRotatedPolygon fills needleWork_, so the hub centre can be read only after it. The
    // circles come last and cover the needle's root.
    const TPoint centre = needleWork_[1];
    auto hubCircle = [&](int radius, TColor pen, TColor brush) {
        if (radius == 0)
            return;
        b->Brush()->SetColor(brush);
        b->Pen()->SetColor(pen);
        b->Ellipse(InsetRect(TRect(centre, centre), -int64_t(radius)));
    };
    hubCircle(ArrowHubRadius1(needleShape_), arrow.ColorCP1Pen(), arrow.ColorCP1Brush());
    hubCircle(ArrowHubRadius2(needleShape_), arrow.ColorCP2Pen(), arrow.ColorCP2Brush());

    picture_.End(Canvas, pictureRect_.TopLeft());
}

// Only the colour changes here, not the position. DrawNeedle uses flashColor_ while alarm_ is set;
// otherwise it draws the needle in its own colours.
void TQuRMeter::FlashTick(bool On)
{
    if (!Visible() || tooSmall_)
        return;
    flashColor_ = On ? FlashColorOn() : FlashColorOff();
    DrawNeedle(Canvas());
}

// --- The three kinds -------------------------------------------------------------------------

TQu270Meter::TQu270Meter(TComponent* AOwner) : TQuRMeter(AOwner, {225, 270, 1.18f, 252, 252, 10, 0}) {}

TQu180Meter::TQu180Meter(TComponent* AOwner) : TQuRMeter(AOwner, {270, 180, 2.0f, 252, 174, 5, 1}) {}

// Kind 2 also selects the widening of the face in Paint; otherwise it is laid out like kind 1.
TQu120Meter::TQu120Meter(TComponent* AOwner) : TQuRMeter(AOwner, {300, 120, 2.5f, 252, 155, 5, 2}) {}

} // namespace qu
