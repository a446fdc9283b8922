// The gradient panel.
#include "library/controls/QuGradient.h"
#include "library/drawing/_QuProcDrawing.h"

namespace qu {

TQuGradient::TQuGradient(TComponent* AOwner)
    : TQuGraphicControl(AOwner), gradSettings_(std::make_unique<TQuGradSettings>(this))
{
    BeginUpdate();
    SetBounds(Left(), Top(), 50, 50);
    if (IsDesigning())
        Loaded();
}

TQuGradient::~TQuGradient()
{
    gradSettings_->OnChange = nullptr;
}

void TQuGradient::Loaded()
{
    TQuGraphicControl::Loaded();
    gradSettings_->OnChange = [this](TObject* sender) { SettingsChanged(sender); };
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
    const TQuGradSettings& g = *gradSettings_;
    DrawGradient(Canvas(), ClientRect(), g.ColorFrom(), g.ColorTo(), g.Style());
}

} // namespace qu
