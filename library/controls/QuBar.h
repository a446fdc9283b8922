/*
 * Declares a meter control that owns its bar settings and its outer bevel. Paint lays out the bar
 * and then calls ValueChanged, which draws it, so a new value can be shown without a new layout.
 */
#pragma once
// The plain bar: a bar inside an outer bevel and nothing else; lower than wide it fills to the
// right, otherwise upward.
#include "library/controls/QuMeterCommon.h"
#include <memory>

namespace qu {

class TQuBar : public TQuAnalogGControl {
    Q_OBJECT
    Q_PROPERTY(qu::AlignKinds::TAlign Align READ Align WRITE SetAlign STORED true)
    Q_PROPERTY(bool LogScale READ LogScale WRITE SetLogScale STORED true)
    Q_PROPERTY(qu::TBarSettings* BarSettings READ BarSettings WRITE SetBarSettings STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)

public:
    explicit TQuBar(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuBar)
    ~TQuBar() override;

    void Loaded() override;

    TBarSettings* BarSettings() const { return barSettings_.get(); }
    // Assigns into the existing object instead of replacing it, so the pointer from BarSettings()
    // and the listening set up in the constructor stay valid.
    void SetBarSettings(const TBarSettings* Value) { barSettings_->Assign(Value); }
    TQuSBevel* BevelOuter() const { return bevelOuter_.get(); }
    void SetBevelOuter(const TQuSBevel* Value) { bevelOuter_->Assign(Value); }

    // False for alNone.
    Q_INVOKABLE bool IsAlignStored() const { return Align() != alNone; }

protected:
    void Paint() override;
    void SettingsChanged(TObject* Sender) override;
    void ValueChanged() override;

private:
    std::unique_ptr<TBarSettings> barSettings_;
    std::unique_ptr<TQuSBevel> bevelOuter_;
};

} // namespace qu
