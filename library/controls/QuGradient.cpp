// The gradient panel.
#include "library/controls/QuGradient.h"
#include "library/drawing/_QuProcDrawing.h"

namespace qu {

TQuGradient::TQuGradient(TComponent* AOwner)
    : TQuGraphicControl(AOwner), gradSettings_(std::make_unique<TQuGradSettings>(this))
{
    // The update begun here is ended by the EndUpdate() in Loaded(). While designing, the
    // constructor calls Loaded() itself to close the pair.
    BeginUpdate();
    ListenTo(gradSettings_.get());
    SetBounds(Left(), Top(), 50, 50);
    if (IsDesigning())
        Loaded();
}

TQuGradient::~TQuGradient() = default;

void TQuGradient::Loaded()
{
    TQuGraphicControl::Loaded();
    EndUpdate();
}

void TQuGradient::SettingsChanged(TObject* Sender)
{
    TQuGraphicControl::SettingsChanged(Sender);
    Invalidate();
}

void TQuGradient::Paint()
{
    if (!Visible() && !IsDesigning())
        return;
    // Only colours and style are taken from the settings. The rectangle is the whole client area,
    // so resizing stretches the gradient.
    const TQuGradSettings& g = *gradSettings_;
    DrawGradient(Canvas(), ClientRect(), g.ColorFrom(), g.ColorTo(), g.Style());
}

} // namespace qu
