// The gear dial: a square control showing a round knob, turned over several revolutions.
#include "library/controls/QuGearDial.h"
#include "platform/graphics/Region.h"
#include <algorithm>

namespace qu {

namespace {

// Beyond this the control cannot show itself anyway; its round clip would only cost time.
constexpr int LargestRoundClip = 16384;

} // namespace

TQuGearDial::TQuGearDial(TComponent* AOwner) : TQuRoundKnob(AOwner), bevelGearDial_(std::make_unique<TQuSBevel>(this))
{
    ListenTo(bevelGearDial_.get());
    SetBounds(0, 0, 100, 100);
    rotAngle_ = 3600;
    startAngle_ = 0;
    SetUpKnobBevel(bevelGearDial_.get());
    SetValue(0);
    if (IsDesigning())
        Loaded();
}

TQuGearDial::~TQuGearDial() = default;

void TQuGearDial::Loaded()
{
    TQuRoundKnob::Loaded();
    EndUpdate();
}

void TQuGearDial::SettingsChanged(TObject* Sender)
{
    TQuRoundKnob::SettingsChanged(Sender);
    Invalidate();
}

void TQuGearDial::SetRotAngle(int Value)
{
    if (Value == rotAngle_)
        return;
    rotAngle_ = Value;
    ValueChanged();
}

void TQuGearDial::SetStartAngle(int Value)
{
    if (Value == startAngle_)
        return;
    startAngle_ = Value;
    SettingsChanged(this);
}

void TQuGearDial::Resize()
{
    if (Width() != Height()) {
        const int side = std::max(Width(), Height());
        SetBounds(Left(), Top(), side, side);
        if (Width() == Height())
            return; // the resize to the square did the rest
    }
    if (Width() > 0 && Width() <= LargestRoundClip)
        SetWindowRegion(CreateEllipticRgn(0, 0, Width(), Height()));
    else
        SetWindowRegion(TRegion());
    TQuRoundKnob::Resize();
}

void TQuGearDial::Paint()
{
    if (IsLoading())
        return;
    // No background: the corners outside the circle are clipped away.
    const TRect r(0, 0, Width() - 1, Height() - 1);
    Canvas()->ResetClip(); // nothing left over from a paint that an error broke off
    PaintKnob(Canvas(), bevelGearDial_.get(), TRect(r.Left, r.Top, r.Right, r.Top + r.Width()), static_cast<float>(startAngle_));
    ValueChanged();
}

void TQuGearDial::ValueChanged()
{
    TQuRoundKnob::ValueChanged();
    DrawRecessAtValue();
}

} // namespace qu
