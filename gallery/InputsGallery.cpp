// The analog inputs in the states that show their features: pages "VSlider", "HSlider", "Dial"
// and "GearDial" (files vslider-*.png, hslider-*.png, dial-*.png, geardial-*.png with --out).
#include "gallery/Gallery.h"
#include "library/controls/QuDial.h"
#include "library/controls/QuGearDial.h"
#include "library/controls/QuHSlide.h"
#include "library/controls/QuVSlide.h"
#include <QApplication>
#include <QWidget>
#include <functional>

namespace {

using namespace qu;

// An input placed on the host, configured, then loaded as streaming would load it.
template <typename T>
T* Place(QWidget* host, int x, int y, const std::function<void(T*)>& configure = {}, bool designing = false)
{
    // The control is created without an owner and then given to the host. As a child of the host
    // it can be found with findChild and is deleted together with it.
    auto* input = new T(nullptr);
    input->SetParent(host);
    // Only the position is changed; the size stays the one the constructor chose, unless configure
    // sets other bounds.
    input->SetBounds(x, y, input->Width(), input->Height());
    // The design flag is set first so that both configure and Loaded already see it.
    if (designing)
        input->SetDesigning(true);
    // Calling an empty std::function throws, and many shots pass {}, so the test is needed.
    if (configure)
        configure(input);
    // Loaded comes after configure so that it finds the properties in place, as after streaming.
    // Values are set by the callers once this has returned.
    input->Loaded();
    return input;
}

template <typename T>
T* Input(QWidget* host)
{
    return host->findChild<T*>();
}

// The focus needs a shown, active window: the host becomes one for the picture.
void Focus(QWidget* host)
{
    // Showing and activating only ask the window system, so the events are processed before
    // CanFocus is tested. Without that step the window might not be active yet and the focus would
    // be skipped.
    host->show();
    host->activateWindow();
    QApplication::processEvents();
    // Inside the gallery window the host is not a window of its own and cannot take the focus.
    if (auto* input = host->findChild<TQuAnalogCControl*>(); input && input->CanFocus())
        input->SetFocus();
    // Lets the focus change and the repaint it causes take effect before the picture is grabbed.
    QApplication::processEvents();
}

// All three texts are read as Latin-1, one character per byte, so pass plain ASCII. A degree sign
// stored as UTF-8 has two bytes and would come out as two characters.
void Names(TQuAnalogCControl* c, const char* name1, const char* name2, const char* unit)
{
    c->SignalSettings()->SetName1(QString::fromLatin1(name1));
    c->SignalSettings()->SetName2(QString::fromLatin1(name2));
    c->SignalSettings()->SetValueUnit(QString::fromLatin1(unit));
}

// The states both sliders show. T is the slider, Options its option set.
template <typename T>
std::vector<gallery::Shot> SliderShots(QSize size)
{
    using Configure = std::function<void(T*)>;
    // Sets up the three moments of a shot: configure runs before Loaded, afterLoad straight after
    // it but before the first paint, and afterPaint once the host has been painted. The size is
    // captured by copy, since the shot is used after SliderShots has returned.
    auto shot = [=](const char* name, Configure configure, Configure afterLoad = {},
                    std::function<void(QWidget*)> afterPaint = {}, bool designing = false) {
        return gallery::Shot{QString::fromLatin1(name), size,
                             [=](QWidget* host) {
                                 T* s = Place<T>(host, 10, 10, configure, designing);
                                 if (afterLoad)
                                     afterLoad(s);
                             },
                             afterPaint};
    };
    // Returns a setter that holds its own copy of v, because the setter runs only when the shot is
    // built.
    auto value = [](float v) { return [v](T* s) { s->SetValue(v); }; };
    // "no-scale-text" takes the type of the option set from AllOptions with decltype, so the
    // template doesn't depend on what each slider calls it. The focused shot sets its value before
    // the paint and takes the focus after it.
    return {
        shot("default", {}),
        shot("focused", {}, value(35), Focus),
        shot("disabled", {}, [](T* s) {
            s->SetValue(65);
            s->SetEnabled(false);
        }),
        shot("design-mode", {}, {}, {}, true),
        shot("knob-at-from", {}, value(0)),
        shot("knob-in-the-middle", {}, value(50)),
        shot("knob-at-to", {}, value(100)),
        shot("no-scale-text", [](T* s) { s->SetOptions(T::AllOptions() - decltype(T::AllOptions()){T::opScaleText}); },
             value(70)),
        shot("names-and-range",
             [](T* s) {
                 Names(s, "Feed", "Pump 2", "l/min");
                 // The value 120 used with this range lies at (120 + 50) / 300, about 57 percent
                 // of the way from -50 to 250.
                 s->SignalSettings()->SetValueFrom(-50);
                 s->SignalSettings()->SetValueTo(250);
             },
             value(120)),
        shot("small-knob", [](T* s) { s->SetButtonSize(18); }, value(40)),
        shot("too-small", [](T* s) { s->SetBounds(s->Left(), s->Top(), 40, 40); }, value(70)),
    };
}

std::vector<gallery::Shot> VSliderShots()
{
    std::vector<gallery::Shot> shots = SliderShots<TQuVSlider>(QSize(130, 310));
    // Added by hand because the shot helper is local to SliderShots. It has no afterPaint, so the
    // first paint is the state shown.
    shots.push_back({"no-value-box", QSize(130, 310), [](QWidget* host) {
                         Place<TQuVSlider>(host, 10, 10, [](TQuVSlider* s) {
                             s->SetOptions(TQuVSlider::AllOptions() - TQuVSlider::TVSliderOptions{TQuVSlider::opValue});
                         });
                     }});
    return shots;
}

std::vector<gallery::Shot> HSliderShots()
{
    return SliderShots<TQuHSlider>(QSize(335, 125));
}

std::vector<gallery::Shot> DialShots()
{
    using Configure = std::function<void(TQuDial*)>;
    const QSize size(135, 180);
    auto shot = [=](const char* name, Configure configure, Configure afterLoad = {},
                    std::function<void(QWidget*)> afterPaint = {}, bool designing = false) {
        return gallery::Shot{QString::fromLatin1(name), size,
                             [=](QWidget* host) {
                                 TQuDial* d = Place<TQuDial>(host, 10, 10, configure, designing);
                                 if (afterLoad)
                                     afterLoad(d);
                             },
                             afterPaint};
    };
    auto value = [](float v) { return [v](TQuDial* d) { d->SetValue(v); }; };
    // Makes a configure step that removes one option from the full set. The option is captured by
    // value, as the step runs after this call has ended.
    auto without = [](TQuDial::TDialOption o) {
        return [o](TQuDial* d) { d->SetOptions(TQuDial::AllOptions() - TQuDial::TDialOptions{o}); };
    };
    return {
        shot("default", {}),
        shot("focused", {}, value(35), Focus),
        shot("disabled", {}, [](TQuDial* d) {
            d->SetValue(65);
            d->SetEnabled(false);
        }),
        shot("design-mode", {}, {}, {}, true),
        shot("knob-at-from", {}, value(0)),
        shot("knob-in-the-middle", {}, value(50)),
        shot("knob-at-to", {}, value(100)),
        shot("no-scale-text", without(TQuDial::opScaleText), value(70)),
        shot("no-scale", without(TQuDial::opScale), value(70)),
        shot("names-and-range",
             [](TQuDial* d) {
                 Names(d, "Speed", "Drive 1", "rpm");
                 // With a lower limit of 0, six steps up to 3000 put a division at every 500, and
                 // the value 1800 lies at 60 percent of the range.
                 d->SignalSettings()->SetValueTo(3000);
                 d->SignalSettings()->SetValueFormat("###0");
                 d->ScaleSettings()->SetSteps(6);
             },
             value(1800)),
        shot("too-small", [](TQuDial* d) { d->SetBounds(d->Left(), d->Top(), 40, 40); }, value(70)),
    };
}

// The gear dial shots count in turns. The name "after-three-and-a-quarter-turns" fits the value
// 32.5 if one turn covers 10 units by default: 32.5 / 10 = 3.25. The shot with SetRotAngle(360)
// spreads the range over one turn instead, and sets this before the value.
std::vector<gallery::Shot> GearDialShots()
{
    using Configure = std::function<void(TQuGearDial*)>;
    const QSize size(120, 120);
    auto shot = [=](const char* name, Configure configure, Configure afterLoad = {},
                    std::function<void(QWidget*)> afterPaint = {}, bool designing = false) {
        return gallery::Shot{QString::fromLatin1(name), size,
                             [=](QWidget* host) {
                                 TQuGearDial* d = Place<TQuGearDial>(host, 10, 10, configure, designing);
                                 if (afterLoad)
                                     afterLoad(d);
                             },
                             afterPaint};
    };
    auto value = [](float v) { return [v](TQuGearDial* d) { d->SetValue(v); }; };
    return {
        shot("default", {}),
        shot("focused", {}, value(2.5f), Focus),
        shot("disabled", {}, [](TQuGearDial* d) {
            // The value is set while the control is still enabled, so the picture doesn't depend
            // on how a disabled control treats SetValue.
            d->SetValue(40);
            d->SetEnabled(false);
        }),
        shot("design-mode", {}, {}, {}, true),
        shot("after-three-and-a-quarter-turns", {}, value(32.5f)),
        shot("one-turn-over-the-range", [](TQuGearDial* d) { d->SetRotAngle(360); }, value(62.5f)),
        shot("start-at-9-o-clock", [](TQuGearDial* d) { d->SetStartAngle(270); }, value(0)),
        shot("squared-from-80-by-50", [](TQuGearDial* d) { d->SetBounds(d->Left(), d->Top(), 80, 50); }, value(10)),
        shot("too-small", [](TQuGearDial* d) { d->SetBounds(d->Left(), d->Top(), 12, 12); }, value(70)),
    };
}

// Each object adds its page before main runs. Nothing else refers to them, so a linker that took
// this code from a static library could leave the pages out.
gallery::Registration vslider{{"VSlider", &VSliderShots}};
gallery::Registration hslider{{"HSlider", &HSliderShots}};
gallery::Registration dial{{"Dial", &DialShots}};
gallery::Registration gearDial{{"GearDial", &GearDialShots}};

} // namespace
