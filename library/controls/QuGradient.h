#pragma once
// The gradient panel: a passive control that fills itself with a two-colour gradient, used as a
// coloured background behind other controls.
#include "library/drawing/_GClassDrawing.h"
#include "library/framework/_GClass.h"
#include <memory>

namespace qu {

class TQuGradient : public TQuGraphicControl {
    Q_OBJECT
    Q_PROPERTY(qu::TQuGradSettings* GradSettings READ GradSettings WRITE SetGradSettings STORED true)
    Q_PROPERTY(qu::AlignKinds::TAlign Align READ Align WRITE SetAlign STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TQuGradient(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuGradient)
    ~TQuGradient() override;

    void Loaded() override;

    // The colours and shape of the gradient; its Visible only causes a repaint when it changes:
    // the panel paints the gradient either way.
    TQuGradSettings* GradSettings() const { return gradSettings_.get(); }
    void SetGradSettings(const TQuGradSettings* Value) { gradSettings_->Assign(Value); }

    Q_INVOKABLE bool IsAlignStored() const { return Align() != alNone; }

protected:
    void Paint() override;
    void SettingsChanged(TObject* Sender) override;

private:
    std::unique_ptr<TQuGradSettings> gradSettings_;
};

} // namespace qu
