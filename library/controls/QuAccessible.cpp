/*
 * Presents the library's controls to Qt's accessibility layer. The factory tests an object against
 * the control classes in order and wraps the first match in one of three adapters: analog, binary
 * or passive. The adapters hold no state of their own; a query reads the control afresh through
 * widget(). Changes a tool asks for enter a TUserInputScope and run inside GuardEventEntry, so
 * they reach the control through its own setters. Qt consults the factory only between installing
 * and removing it.
 */
#include "library/controls/QuAccessible.h"

#include "library/controls/QuDial.h"
#include "library/controls/QuInputCommon.h"
#include "library/framework/_GClass.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <cmath>

namespace qu {

namespace {

// The name a tool reads: Qt's own accessibleName first, then what the control shows as its
// label, then the component's name.
QString NameOf(const TControl* control, const QString& shown)
{
    if (!control->accessibleName().isEmpty())
        return control->accessibleName();
    // A label of blanks counts as no label, so the component's name is used instead.
    if (!shown.trimmed().isEmpty())
        return shown.trimmed();
    return control->Name();
}

QString SignalName(const TSignalSettings* S)
{
    QStringList parts;
    // Blank names are dropped before joining, so "Flow" and " " give "Flow" without a trailing
    // comma. Two blank names give an empty result, which makes NameOf fall back to the component's
    // name.
    for (const QString& part : {S->Name1(), S->Name2()})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QStringLiteral(", "));
}

QString WithUnit(const QString& value, const QString& unit)
{
    // With a blank unit the value stays as it is, without a trailing space; "12.5" and " bar "
    // give "12.5 bar".
    return unit.trimmed().isEmpty() ? value : value + QLatin1Char(' ') + unit.trimmed();
}

// The analog controls: indicators (read-only) and inputs share everything but the writing.
template <typename T>
class TAnalogAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TAnalogAccessible(T* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    // The cast is unchecked and relies on the constructor having been given a T.
    T* Control() const { return static_cast<T*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return NameOf(Control(), SignalName(Control()->SignalSettings()));
        case QAccessible::Value:
            return WithUnit(Control()->ValueText(), Control()->SignalSettings()->ValueUnit());
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // This follows the control's class, not its enabled state: a disabled input is still not
        // read-only.
        s.readOnly = !Input;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The object has two base classes, so the value interface lies at its own address. The
        // cast must come before the conversion to void*, or Qt would use the wrong part of the
        // object.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return Control()->Value(); }
    QVariant maximumValue() const override { return Control()->SignalSettings()->ValueTo(); }
    QVariant minimumValue() const override { return Control()->SignalSettings()->ValueFrom(); }
    // A step is a size, so the sign of a negative ValuePerDigit is dropped.
    QVariant minimumStepSize() const override { return std::fabs(Control()->SignalSettings()->ValuePerDigit()); }

    // A tool's value is untrusted: only finite numbers of an enabled input are taken, limited
    // to the range as any value is.
    void setCurrentValue(const QVariant& value) override
    {
        // For an indicator this branch is discarded at compile time and the call does nothing.
        if constexpr (Input) {
            bool ok = false;
            const double v = value.toDouble(&ok);
            if (!ok || !std::isfinite(v) || !Control()->isEnabled())
                return;
            // A finite double can lie beyond the float range of about 3.4e38. Larger magnitudes
            // are therefore limited to 3.0e38 with their sign kept: 1e300 becomes 3.0e38.
            const float single = std::fabs(v) > 3.0e38 ? std::copysign(3.0e38f, static_cast<float>(v))
                                                        : static_cast<float>(v);
            // The scope object lives to the end of the block, so it covers the whole SetValue
            // call.
            TControl::TUserInputScope user(Control());
            GuardEventEntry(Control(), [&] { Control()->SetValue(single); });
        }
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Input && Control()->isEnabled())
            names << increaseAction() << decreaseAction();
        return names;
    }

    void doAction(const QString& name) override
    {
        if constexpr (Input) {
            // The enabled state is tested again because a tool may act on a list of names it
            // fetched earlier. Names not handled here go on to the base class.
            if (Control()->isEnabled() && (name == increaseAction() || name == decreaseAction())) {
                TControl::TUserInputScope user(Control());
                const int step = Control()->ChangeSmall();
                // StepDigit takes the upward step first and the downward step second; one of them
                // is zero in each call.
                GuardEventEntry(Control(), [&] {
                    if (name == increaseAction())
                        Control()->StepDigit(step, 0);
                    else
                        Control()->StepDigit(0, step);
                });
                return;
            }
        }
        QAccessibleWidget::doAction(name);
    }

private:
    // Decided by the template argument, not by the object's dynamic type, so the factory must
    // instantiate inputs with TQuAnalogCControl.
    static constexpr bool Input = std::is_base_of_v<TQuAnalogCControl, T>;
};

QAccessible::Role BinaryRole(TMode mode)
{
    switch (mode) {
    case mButton: return QAccessible::Button;
    case mSwitch: return QAccessible::CheckBox;
    case mRadioButton: return QAccessible::RadioButton;
    case mIndicator: break;
    }
    // Reached for mIndicator and for any value outside the enumeration.
    return QAccessible::Indicator;
}

// LEDs, switches and colour bit buttons: the role follows the mouse mode, the state the status.
class TBinaryAccessible : public QAccessibleWidget {
public:
    explicit TBinaryAccessible(TQuBinGControl* control) : QAccessibleWidget(control) {}

    TQuBinGControl* Control() const { return static_cast<TQuBinGControl*>(widget()); }

    // Computed on each query, so a later change of Mode needs no new adapter.
    QAccessible::Role role() const override { return BinaryRole(Control()->Mode()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return NameOf(Control(), Control()->Caption());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Checked() is reported in one of two ways: a button that is down is pressed but not
        // checkable, while a switch that is on is checkable and checked but not pressed.
        s.checkable = Control()->Mode() != mButton;
        s.checked = s.checkable && Control()->Checked();
        s.pressed = Control()->Mode() == mButton && Control()->Checked();
        s.readOnly = Control()->Mode() == mIndicator;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // A disabled control offers only the base class's actions. doAction consults this list, so
        // presses and toggles are held back there too.
        if (!Control()->isEnabled())
            return names;
        switch (Control()->Mode()) {
        case mButton: names << pressAction(); break;
        case mSwitch: names << toggleAction() << pressAction(); break;
        case mRadioButton: names << pressAction(); break;
        case mIndicator: break;
        }
        return names;
    }

    void doAction(const QString& name) override
    {
        // The name must be on offer in the present mode and be one of the two actions handled
        // here. A toggle asked of a radio button fails the first test and goes to the base class.
        if (!actionNames().contains(name) || (name != pressAction() && name != toggleAction())) {
            QAccessibleWidget::doAction(name);
            return;
        }
        TQuBinGControl* c = Control();
        TControl::TUserInputScope user(c);
        GuardEventEntry(c, [&] {
            // Only the mode decides what happens, so press and toggle both invert a switch. A
            // radio button is only ever set, so pressing it again leaves it checked.
            switch (c->Mode()) {
            case mButton: // a press and its release
                c->SetChecked(true);
                c->SetChecked(false);
                break;
            case mSwitch: c->SetChecked(!c->Checked()); break;
            case mRadioButton: c->SetChecked(true); break;
            case mIndicator: break;
            }
        });
    }
};

// The gradient panel and any later passive control of the library: a picture with a name.
class TPassiveAccessible : public QAccessibleWidget {
public:
    explicit TPassiveAccessible(TControl* control) : QAccessibleWidget(control, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        // No label is passed, which leaves accessibleName and then the component's name.
        if (t == QAccessible::Name)
            return NameOf(static_cast<TControl*>(widget()), QString());
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface* QuAccessibleFactory(const QString& /*ClassName*/, QObject* Object)
{
    // The knob derives from TQuAnalogCControl, so it must be tested first, or it would be reported
    // as a slider.
    if (auto* knob = dynamic_cast<TQuRoundKnob*>(Object))
        return new TAnalogAccessible<TQuAnalogCControl>(knob, QAccessible::Dial);
    if (auto* input = dynamic_cast<TQuAnalogCControl*>(Object))
        return new TAnalogAccessible<TQuAnalogCControl>(input, QAccessible::Slider);
    if (auto* indicator = dynamic_cast<TQuAnalogGControl*>(Object))
        return new TAnalogAccessible<TQuAnalogGControl>(indicator, QAccessible::Indicator);
    if (auto* binary = dynamic_cast<TQuBinGControl*>(Object))
        return new TBinaryAccessible(binary);
    if (auto* other = dynamic_cast<TQuGraphicControl*>(Object))
        return new TPassiveAccessible(other);
    // Null tells Qt that this factory has no interface for the object.
    return nullptr;
}

void InstallAccessibility() { QAccessible::installFactory(QuAccessibleFactory); }

// Qt finds the entry by its function pointer, so this must be the same function that was
// installed.
void RemoveAccessibility() { QAccessible::removeFactory(QuAccessibleFactory); }

} // namespace qu
