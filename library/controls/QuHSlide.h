/*
 * Adds a set of display options to TQuSlider, which does the layout, drawing and mouse work for
 * either axis. While painting, the base class asks Shows() whether the bevel, the names and the
 * scale text are wanted, and the answer comes from options_. A change through SetOptions(), or
 * through the base setters for button size and trench colour, ends in SettingsChanged(), which
 * invalidates the control.
 */
#pragma once
// The horizontal slider: a knob dragged left and right along a trench between a scale above and
// a scale below, with the signal names at the bottom.
#include "library/controls/QuInputCommon.h"

namespace qu {

class TQuHSlider : public TQuSlider {
    Q_OBJECT
public:
    enum THSliderOption : int { opBevelOuter, opName1, opName2, opScaleText };
    Q_ENUM(THSliderOption)
    using THSliderOptions = TSet<THSliderOption>;

private:
    Q_PROPERTY(bool EnableMouseJump READ EnableMouseJump WRITE SetEnableMouseJump STORED true)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(int ButtonSize READ ButtonSize WRITE SetButtonSize STORED true)
    Q_PROPERTY(qu::TColor ColorTrench READ ColorTrench WRITE SetColorTrench STORED true)
    Q_PROPERTY(qu::TQuHSlider::THSliderOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TScaleSettings* ScaleSettings READ ScaleSettings WRITE SetScaleSettings STORED true)

public:
    static constexpr THSliderOptions AllOptions() { return {opBevelOuter, opName1, opName2, opScaleText}; }

    explicit TQuHSlider(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuHSlider)

    THSliderOptions Options() const { return options_; }
    void SetOptions(THSliderOptions Value);

    // The base constructor switches the jump on, so only the off state differs from the default.
    Q_INVOKABLE bool IsEnableMouseJumpStored() const { return !EnableMouseJump(); }

protected:
    bool Shows(TPart Part) const override;
    void OwnSettingChanged() override { SettingsChanged(this); }

private:
    THSliderOptions options_ = AllOptions();
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuHSlider::THSliderOptions)
