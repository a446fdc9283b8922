#include "library/drawing/_GClassDrawing.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"

namespace qu {

namespace {

// The two colour ramps of a bevel frame.
struct FrameRamps {
    TColor highlightFrom, highlightTo, shadowFrom, shadowTo;
};

// Width rings of one-pixel 3D frames. Raised: the highlight ramp on the top and left, the shadow
// ramp on the bottom and right, the outermost ring at step 1 and the innermost at the ramp's
// end. Lowered: the same ramps turned round and swapped.
void DrawFrameRings(TCanvas* canvas, TRect& r, bool raised, bool fill, TColor fillColor, int width,
                    const FrameRamps& ramps)
{
    if (canvas == nullptr)
        return;
    if (fill) {
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(fillColor);
        canvas->Brush()->SetColor(fillColor);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Rectangle(r);
    }
    // Only the rings that can show are drawn: the work is bounded by the visible pixels.
    const TRingRange rings = VisibleRings(r, width, canvas->ClipRect());
    for (int ring = rings.First; ring < rings.Last; ++ring) {
        const int i = ring + 1;
        const TColor top = raised ? ColorStep(ramps.highlightFrom, ramps.highlightTo, width, i)
                                  : ColorStep(ramps.shadowTo, ramps.shadowFrom, width, i);
        const TColor bottom = raised ? ColorStep(ramps.shadowFrom, ramps.shadowTo, width, i)
                                     : ColorStep(ramps.highlightTo, ramps.highlightFrom, width, i);
        TRect q = InsetRect(r, ring);
        canvas->Frame3D(q, top, bottom, 1);
    }
    r = InsetRect(r, std::max(width, 0));
}

TRect Inset(const TRect& r, int64_t d)
{
    return InsetRect(r, d);
}

bool HasOuterLine(TBevelLine line)
{
    return line == blOuter || line == blBoth;
}

bool HasInnerLine(TBevelLine line)
{
    return line == blInner || line == blBoth;
}

} // namespace

// --- TQuGradSettings -----------------------------------------------------------------------------

void TQuGradSettings::AssignTo(TPersistent* Dest) const
{
    auto* d = dynamic_cast<TQuGradSettings*>(Dest);
    if (d == nullptr) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    d->SetColorFrom(colorFrom_);
    d->SetColorTo(colorTo_);
    d->SetVisible(visible_);
    d->SetStyle(style_);
    d->Changed();
}

// --- TQuOffset -----------------------------------------------------------------------------------

TRect TQuOffset::ApplyTo(const TRect& R) const
{
    return InsetRect(R, left_, top_, right_, bottom_);
}

void TQuOffset::AssignTo(TPersistent* Dest) const
{
    auto* d = dynamic_cast<TQuOffset*>(Dest);
    if (d == nullptr) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    d->top_ = top_;
    d->left_ = left_;
    d->right_ = right_;
    d->bottom_ = bottom_;
    d->Changed();
}

// --- TQuBtnBevel ---------------------------------------------------------------------------------

void TQuBtnBevel::SetWidth(int v)
{
    if (v < 0)
        return;
    SetAndNotify(width_, v);
}

void TQuBtnBevel::DrawFrame(TCanvas* Canvas, TRect& R, bool Raised, bool Fill, TColor FillColor) const
{
    DrawFrameRings(Canvas, R, Raised, Fill, FillColor, width_,
                   {highlightColFrom_, highlightColTo_, shadowColFrom_, shadowColTo_});
}

void TQuBtnBevel::AssignTo(TPersistent* Dest) const
{
    auto* d = dynamic_cast<TQuBtnBevel*>(Dest);
    if (d == nullptr) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    d->shadowColFrom_ = shadowColFrom_;
    d->shadowColTo_ = shadowColTo_;
    d->highlightColFrom_ = highlightColFrom_;
    d->highlightColTo_ = highlightColTo_;
    d->width_ = width_;
    d->Changed();
}

// --- TQuSBevel -----------------------------------------------------------------------------------

TQuSBevel::TQuSBevel(QObject* parent)
    : TQuPersistent(parent), offset_(std::make_unique<TQuOffset>()), surfaceGrad_(std::make_unique<TQuGradSettings>())
{
    // A change of the insets or of the surface gradient is a change of the bevel.
    connect(offset_.get(), &TQuOffset::changed, this, [this] { Changed(); });
    connect(surfaceGrad_.get(), &TQuGradSettings::changed, this, [this] { Changed(); });
}

TQuSBevel::~TQuSBevel() = default;

void TQuSBevel::SetOffset(const TQuOffset* v)
{
    if (v != nullptr && v != offset_.get())
        offset_->Assign(v);
}

void TQuSBevel::SetSurfaceGrad(const TQuGradSettings* v)
{
    if (v != nullptr && v != surfaceGrad_.get())
        surfaceGrad_->Assign(v);
}

void TQuSBevel::SetWidth(int v)
{
    if (v < 0)
        return;
    SetAndNotify(width_, v);
}

int TQuSBevel::ComputeThickness() const
{
    int64_t t = int64_t(spacing_) + width_;
    if (bevelLine_ == blOuter || bevelLine_ == blInner)
        t += 1;
    else if (bevelLine_ == blBoth)
        t += 2;
    return SaturatedCoordinate(t);
}

void TQuSBevel::PaintRoundShade()
{
    if (!roundShade_)
        roundShade_ = std::make_unique<TBitmap>(RoundShadeSize, RoundShadeSize);
    DrawGradient(roundShade_->Canvas(), TRect(0, 0, RoundShadeSize, RoundShadeSize), colorShadowFrom_, colorShadowTo_,
                 gsTopLeft);
}

void TQuSBevel::Changed()
{
    thickness_ = ComputeThickness();
    if (roundMode_)
        PaintRoundShade();
    TQuPersistent::Changed();
}

void TQuSBevel::DrawFrame(TCanvas* Canvas, TRect& R, bool Raised, bool Fill, TColor FillColor) const
{
    DrawFrameRings(Canvas, R, Raised, Fill, FillColor, width_,
                   {colorHighLightFrom_, colorHighLightTo_, colorShadowFrom_, colorShadowTo_});
}

void TQuSBevel::DrawBevel(TCanvas* Canvas, TRect& R) const
{
    if (Canvas == nullptr)
        return;
    if (R.IsEmpty()) {
        // No room: nothing to paint (an inverted box would show as a block of frame colours).
        R = offset_->ApplyTo(Inset(R, thickness_));
        return;
    }
    const TRect outer = R;
    const bool outerLine = HasOuterLine(bevelLine_);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetWidth(1);
    // The whole area in the face colour, then the frame inside the outer line.
    Canvas->Pen()->SetColor(color_);
    Canvas->Brush()->SetColor(color_);
    Canvas->Rectangle(R);
    const TRect face = Inset(R, int64_t(thickness_) - spacing_);
    if (outerLine)
        R = Inset(R, 1);
    // The face is filled already, with the pen and brush the frame would fill it with again.
    DrawFrame(Canvas, R, style_ == bsRaised, false, color_);
    if (surfaceGrad_->Visible())
        DrawGradient(Canvas, face, surfaceGrad_->ColorFrom(), surfaceGrad_->ColorTo(), surfaceGrad_->Style());
    Canvas->Pen()->SetColor(penColor_);
    Canvas->Brush()->SetStyle(bsClear);
    if (HasInnerLine(bevelLine_)) {
        Canvas->Rectangle(R);
        R = Inset(R, 1);
    }
    if (outerLine)
        Canvas->Rectangle(outer);
    R = offset_->ApplyTo(Inset(R, spacing_));
}

void TQuSBevel::DrawRoundBevel(TCanvas* Canvas, TRect& R, int DX, int DY)
{
    const int size = R.Width();
    if (Canvas == nullptr || size < 5 || !roundMode_ || !roundShade_)
        return;
    TBitmap work(size, size);
    TCanvas* b = work.Canvas();
    TRect box(0, 0, size, size);
    const TRect savedClip = Canvas->ClipRect();

    // The shade fills the square; a lowered bevel turns it by 180 degrees through a mirrored box.
    if (style_ == bsRaised)
        b->StretchDraw(box, roundShade_.get());
    else
        b->StretchDraw(TRect(size + 1, size + 1, -1, -1), roundShade_.get());
    box = Inset(box, width_);
    int64_t thickness = int64_t(width_) + spacing_;
    if (HasOuterLine(bevelLine_)) {
        b->Brush()->SetStyle(bsClear);
        b->Pen()->SetColor(penColor_);
        b->Ellipse(0, 0, size, size);
        box = Inset(box, 1);
        thickness += 1;
    }
    b->Brush()->SetStyle(bsSolid);
    b->Brush()->SetColor(color_);
    if (HasInnerLine(bevelLine_)) {
        b->Pen()->SetColor(penColor_);
        thickness += 1;
    } else {
        b->Pen()->SetColor(color_);
    }
    if (!surfaceGrad_->Visible())
        b->Ellipse(box);
    thickness_ = SaturatedCoordinate(thickness);

    // The ring (and face) through an elliptic clip, then back to the clip rectangle in force.
    // Regions only as far as the picture reaches: the box may be far larger.
    const QImage* target = Canvas->Target();
    const TRect picture = target != nullptr ? TRect(0, 0, target->width(), target->height()) : TRect();
    const TRect ring = InsetRect(OffsetRect(R, DX, DY), 0, 0, -1, -1);
    Canvas->SelectClipRgn(CreateEllipticRgn(ring.Left, ring.Top, ring.Right, ring.Bottom, picture));
    Canvas->CopyRect(R, b, TRect(0, 0, size, size));
    Canvas->SelectClipRect(OffsetRect(savedClip, DX, DY));

    if (surfaceGrad_->Visible()) {
        const TRect g = Inset(R, width_);
        const TRect face = InsetRect(OffsetRect(g, DX, DY), 0, 0, -1, -1);
        Canvas->SelectClipRgn(CreateEllipticRgn(face.Left, face.Top, face.Right, face.Bottom, picture));
        DrawGradient(Canvas, g, surfaceGrad_->ColorFrom(), surfaceGrad_->ColorTo(), surfaceGrad_->Style());
        if (HasInnerLine(bevelLine_)) {
            Canvas->Brush()->SetStyle(bsClear);
            Canvas->Pen()->SetColor(penColor_);
            Canvas->Pen()->SetWidth(1);
            Canvas->Ellipse(g);
        }
    }
    R = offset_->ApplyTo(Inset(R, thickness_));
}

void TQuSBevel::AssignTo(TPersistent* Dest) const
{
    auto* d = dynamic_cast<TQuSBevel*>(Dest);
    if (d == nullptr) {
        TQuPersistent::AssignTo(Dest);
        return;
    }
    d->style_ = style_;
    d->spacing_ = spacing_;
    d->bevelLine_ = bevelLine_;
    d->width_ = width_;
    d->color_ = color_;
    d->offset_->Assign(offset_.get());
    d->colorShadowFrom_ = colorShadowFrom_;
    d->colorShadowTo_ = colorShadowTo_;
    d->colorHighLightFrom_ = colorHighLightFrom_;
    d->colorHighLightTo_ = colorHighLightTo_;
    d->penColor_ = penColor_;
    d->surfaceGrad_->Assign(surfaceGrad_.get());
    d->Changed();
}

} // namespace qu
