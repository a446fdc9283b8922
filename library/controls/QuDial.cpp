// The round knob with its recess and rotary drag, and the dial around it.
#include "library/controls/QuDial.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace qu {

void SetUpKnobBevel(TQuSBevel* Bevel)
{
    Bevel->SetRoundMode(true);
    Bevel->SetColorShadowFrom(clBtnHighlight);
    Bevel->SetColorShadowTo(clBtnShadow);
    Bevel->SetBevelLine(blOuter);
    Bevel->SetPenColor(clBtnShadow);
    Bevel->SetSpacing(1);
    Bevel->Changed(); // the shade of the ring, also where every value above was the default
}

// --- TQuRoundKnob ----------------------------------------------------------------------------

TQuRoundKnob::TQuRoundKnob(TComponent* AOwner) : TQuAnalogCControl(AOwner)
{
    roundHit_ = true;
}

void TQuRoundKnob::PaintKnob(TCanvas* Canvas, TQuSBevel* Bevel, TRect Dial, float Start)
{
    activeRect_ = Dial;
    const std::optional<TRegion> clip = Canvas->ClipRegion();
    Bevel->DrawRoundBevel(Canvas, Dial, 0, 0);
    Canvas->SetClipRegion(clip); // the bevel leaves its own clip behind
    face_ = Dial;
    const int64_t width = int64_t(face_.Right) - face_.Left;
    recessRadius_ = static_cast<int>(std::clamp<int64_t>(width / 13, 2, 6));
    faceValid_ = width > 10;
    if (faceValid_) {
        facePicture_.Capture(Canvas, TRect(face_.Left, face_.Top, face_.Right, static_cast<int>(face_.Top + width)));
        faceValid_ = facePicture_.Width() == width; // the picture is never larger than what shows
    }
    const int half = static_cast<int>(std::clamp<int64_t>(width, 0, std::numeric_limits<int32_t>::max()) / 2);
    centre_ = TPoint(half, half);
    zeroPoint_ = RotatePoint(TPoint(centre_.X, recessRadius_), centre_, true, Start);
}

void TQuRoundKnob::ClearKnob()
{
    activeRect_ = TRect();
    face_ = TRect();
    faceValid_ = false;
}

bool TQuRoundKnob::DrawRecessAtValue()
{
    const long double travel = Travel();
    // The knob turns within its travel; a range that gives no position (reversed, or ends at the
    // limits of Single) shows the value at the start.
    const TSignalSettings& S = *SignalSettings();
    long double ppt = (static_cast<long double>(Value()) - S.ValueFrom()) * S.PPTPerValue();
    ppt = std::isfinite(ppt) ? std::clamp<long double>(ppt, 0, 1000) : 0;
    const float angle = CheckedSingle(static_cast<long double>(Round(ppt)) * (travel / 1000));
    // While the mouse turns the knob, the drag keeps the angle it collected: taking the angle of
    // each new digit instead would add up to half a digit per step, and the knob would run ahead
    // of the mouse.
    if (!Sliding())
        currentAngle_ = angle;
    if (!faceValid_ || !(Visible() || IsDesigning()))
        return false;
    recess_ = RotatePoint(zeroPoint_, centre_, true, angle);
    const int r = recessRadius_;
    TCanvas* g = facePicture_.Begin(TRect(recess_.X - r - 1, recess_.Y - r - 1, recess_.X + r + 2, recess_.Y + r + 2),
                                    TRect(), {});
    DrawRecess(g, recess_, r, KnobColor());
    facePicture_.End(Canvas(), face_.TopLeft());
    return true;
}

float TQuRoundKnob::BearingFrom(int X, int Y) const
{
    const TPoint mouse(static_cast<int>(std::clamp<int64_t>(int64_t(X) - face_.Left, INT32_MIN, INT32_MAX)),
                       static_cast<int>(std::clamp<int64_t>(int64_t(Y) - face_.Top, INT32_MIN, INT32_MAX)));
    return BearingOf(centre_, mouse);
}

void TQuRoundKnob::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    lastBearing_ = BearingFrom(X, Y); // a press itself does not turn the knob
    TQuAnalogCControl::MouseDown(Button, Shift, X, Y);
}

void TQuRoundKnob::MouseSlide(TShiftState Shift, int X, int Y, TPoint LastPos)
{
    TQuAnalogCControl::MouseSlide(Shift, X, Y, LastPos);
    const float b = BearingFrom(X, Y);
    float delta = b - lastBearing_;
    if (std::fabs(delta) > 200) // across the seam of the bearing (the mouse below the centre)
        delta += delta > 0 ? -360 : 360;
    const float travel = Travel();
    // The angle stops at the ends of the travel, while the mouse goes on.
    currentAngle_ = std::clamp(currentAngle_ + delta, 0.0f, std::max(travel, 0.0f));
    lastBearing_ = b;
    const TSignalSettings& S = *SignalSettings();
    if (!(travel > 0) || S.DigitalRange() <= 0)
        return; // no turn and no digits to map onto
    const int64_t digit =
        Round64((static_cast<long double>(currentAngle_) + 0.0001L) / travel * S.DigitalRange()) + S.DigitalFrom();
    SetDigit(static_cast<int>(std::clamp<int64_t>(digit, INT32_MIN, INT32_MAX)));
}

// --- TQuDial ---------------------------------------------------------------------------------

TQuDial::TQuDial(TComponent* AOwner)
    : TQuRoundKnob(AOwner), bevelOuter_(std::make_unique<TQuSBevel>(this)),
      bevelDial_(std::make_unique<TQuSBevel>(this)), scaleSettings_(std::make_unique<TScaleSettings>(this))
{
    ListenTo(bevelOuter_.get());
    ListenTo(&valueBox_);
    ListenTo(bevelDial_.get());
    ListenTo(scaleSettings_.get());
    SetBounds(Left(), Top(), 113, 161);
    bevelOuter_->SetSpacing(5);
    bevelOuter_->SetBevelLine(blOuter);
    bevelOuter_->SetWidth(2);
    SetUpKnobBevel(bevelDial_.get());
    scaleSettings_->Font()->SetSize(8);
    options_ = AllOptions();
    SetValue(10);
    if (IsDesigning())
        Loaded();
}

TQuDial::~TQuDial() = default;

void TQuDial::Loaded()
{
    TQuRoundKnob::Loaded();
    EndUpdate();
}

void TQuDial::SettingsChanged(TObject* Sender)
{
    TQuRoundKnob::SettingsChanged(Sender);
    Invalidate();
}

void TQuDial::SetOptions(TDialOptions Value)
{
    options_ = Value;
    SettingsChanged(this);
}

void TQuDial::Paint()
{
    TCanvas* c = Canvas();
    c->ResetClip(); // nothing left over from a paint that an error broke off
    const TSignalSettings& signal = *SignalSettings();
    TQuietScale scale(*scaleSettings_);
    TRect r = ClientRect();

    DrawInputFace(c, bevelOuter_.get(), options_.Contains(opBevelOuter), Width(), Height(), r);
    const TRect room = r;
    scale->MeasureRound(c, signal.ValueFrom(), signal.ValueTo());
    valueBox_.Measure(c, signal);
    if (options_.Contains(opValue))
        valueBox_.Layout(c, Font(), signal.ValueUnit(), options_.Contains(opUnit),
                         bevelOuter_->Spacing(), r, !Enabled());
    else
        valueBox_.Clear();
    if (options_.Contains(opScaleText))
        scale->MeasureRound(c, signal.ValueFrom(), signal.ValueTo());
    else {
        scale->Labels.clear();
        scale->LabelGap = 0;
        scale->LabelWidth = 0;
        scale->LabelHeight = 0;
    }
    scale->TickWidth = 2;
    // The names stand below the knob; the knob's square is laid out from R alone.
    DrawInputNames(c, Font(), signal, Width() / 2, r, options_.Contains(opName1), options_.Contains(opName2), 0, false, !Enabled());

    // Too small for scale and knob: the face and the names only, as the sliders do.
    if (r.Width() < 2 || r.Height() < 2) {
        ClearKnob();
        return;
    }
    TRect dial;
    if (options_.Contains(opScale)) {
        const std::optional<TRegion> clip = c->ClipRegion();
        c->IntersectClipRect(room); // labels that do not fit stay off the frame
        scale->DrawRoundDial(c, r, StartAngle, Sweep);
        c->SetClipRegion(clip);
        const int64_t inset = int64_t(scale->TickLength) + 4;
        dial = TRect(static_cast<int>(r.Left + inset), static_cast<int>(r.Top + inset), static_cast<int>(r.Right - inset),
                     static_cast<int>(r.Bottom - inset));
    } else {
        dial = TRect(r.Left, r.Top, r.Right, static_cast<int>(std::clamp<int64_t>(int64_t(r.Top) + r.Width(), INT32_MIN, INT32_MAX)));
    }
    PaintKnob(c, bevelDial_.get(), dial, StartAngle);
    ValueChanged();
}

void TQuDial::ValueChanged()
{
    TQuRoundKnob::ValueChanged();
    if (!DrawRecessAtValue())
        return;
    if (options_.Contains(opValue))
        valueBox_.Draw(Canvas(), IsDesigning() ? SignalSettings()->FormatSample() : ValueText(), !Enabled());
}

} // namespace qu
