#pragma once
// The vertical slider: a knob dragged up and down a trench between two scales, with a digital
// value box above and the signal names below.
#include "library/controls/QuInputCommon.h"

namespace qu {

class TQuVSlider : public TQuSlider {
    Q_OBJECT
public:
    enum TVSliderOption : int { opBevelOuter, opUnit, opValue, opName1, opName2, opScaleText };
    Q_ENUM(TVSliderOption)
    using TVSliderOptions = TSet<TVSliderOption>;

private:
    Q_PROPERTY(bool EnableMouseJump READ EnableMouseJump WRITE SetEnableMouseJump STORED true)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelOuter READ BevelOuter WRITE SetBevelOuter STORED true)
    Q_PROPERTY(qu::TQuSBevel* BevelValue READ BevelValue WRITE SetBevelValue STORED true)
    Q_PROPERTY(int ButtonSize READ ButtonSize WRITE SetButtonSize STORED true)
    Q_PROPERTY(qu::TColor ColorTrench READ ColorTrench WRITE SetColorTrench STORED true)
    Q_PROPERTY(qu::TFont* FontValue READ FontValue WRITE SetFontValue STORED true)
    Q_PROPERTY(qu::TQuVSlider::TVSliderOptions Options READ Options WRITE SetOptions STORED true)
    Q_PROPERTY(qu::TScaleSettings* ScaleSettings READ ScaleSettings WRITE SetScaleSettings STORED true)

public:
    static constexpr TVSliderOptions AllOptions()
    {
        return {opBevelOuter, opUnit, opValue, opName1, opName2, opScaleText};
    }

    explicit TQuVSlider(TComponent* AOwner = nullptr);
    QU_QT_CONSTRUCTOR(TQuVSlider)
    ~TQuVSlider() override;

    void Loaded() override;

    TQuSBevel* BevelValue() const { return valueBox_.Bevel(); }
    void SetBevelValue(const TQuSBevel* Value) { valueBox_.Bevel()->Assign(Value); }
    // Font of the value text; its face and size also write the unit.
    TFont* FontValue() const { return valueBox_.Font(); }
    void SetFontValue(const TFont* Value) { valueBox_.Font()->Assign(Value); }
    TVSliderOptions Options() const { return options_; }
    void SetOptions(TVSliderOptions Value);

    Q_INVOKABLE bool IsEnableMouseJumpStored() const { return !EnableMouseJump(); }
    Q_INVOKABLE bool IsButtonSizeStored() const { return ButtonSize() != 30; }
    Q_INVOKABLE bool IsColorTrenchStored() const { return ColorTrench() != clGreen; }
    Q_INVOKABLE bool IsOptionsStored() const { return options_ != AllOptions(); }

    // The text rectangle of the value box (empty without one).
    const TRect& ValueRect() const { return valueBox_.Rect(); }

protected:
    bool Shows(TPart Part) const override;
    void LayOutValueBox(TCanvas* Canvas, TRect& R) override;
    // The knob, then the value box.
    void ValueChanged() override;
    void OwnSettingChanged() override { Change(); }

private:
    TVSliderOptions options_ = AllOptions();
    TInputValueBox valueBox_{this};
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TQuVSlider::TVSliderOptions)
