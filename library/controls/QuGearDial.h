#pragma once
// The gear dial: a bare round knob for fine adjustment that needs several turns of the mouse
// around it (RotAngle degrees, ten turns by default) to cover the value range. The control keeps
// itself square and shows only the circle inside it.
#include "library/controls/QuDial.h"

namespace qu {

class TQuGearDial : public TQuRoundKnob {
    Q_OBJECT
    Q_PROPERTY(int RotAngle READ RotAngle WRITE SetRotAngle STORED true)
    Q_PROPERTY(int StartAngle READ StartAngle WRITE SetStartAngle STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelGearDial READ BevelGearDial WRITE SetBevelGearDial STORED true)

public:
    explicit TQuGearDial(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuGearDial)
    ~TQuGearDial() override;

    void Loaded() override;

    // Degrees of turn from the lowest to the highest value; a change only moves the recess. With
    // 0 or less the mouse cannot turn the knob.
    int RotAngle() const { return rotAngle_; }
    void SetRotAngle(int Value);
    // Where the recess stands at the lowest value, clockwise from 12 o'clock.
    int StartAngle() const { return startAngle_; }
    void SetStartAngle(int Value);
    TQuSBevel* BevelGearDial() const { return bevelGearDial_.get(); }
    void SetBevelGearDial(const TQuSBevel* Value) { bevelGearDial_->Assign(Value); }

protected:
    float Travel() const override { return static_cast<float>(rotAngle_); }
    void SettingsChanged(TObject* Sender) override;
    void Paint() override;
    void ValueChanged() override;
    // Keeps the control square (the shorter side grows) and clips it to its circle.
    void Resize() override;

private:
    std::unique_ptr<TQuSBevel> bevelGearDial_;
    int rotAngle_ = 3600;
    int startAngle_ = 0;
};

} // namespace qu
