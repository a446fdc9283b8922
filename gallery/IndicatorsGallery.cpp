// The value indicator, the bars, the thermometer, the tank and the gradient panel in the states
// that show their features: pages "ValueInd", "Bar", "VBar", "HBar", "Thermometer", "Tank" and
// "Gradient" (files valueind-*.png, bar-*.png, ... with --out).
#include "gallery/Gallery.h"
#include "gallery/GalleryControls.h"
#include "library/controls/QuBar.h"
#include "library/controls/QuGradient.h"
#include "library/controls/QuHBar.h"
#include "library/controls/QuTank.h"
#include "library/controls/QuThMet.h"
#include "library/controls/QuVBar.h"
#include "library/controls/QuVInd.h"
#include <QWidget>
#include <functional>
#include <type_traits>

namespace {

using namespace qu;
using gallery::Find;
using gallery::Flash;
using gallery::Names;
using gallery::Place;
using gallery::Sectors;

// An empty Configure is allowed: Place tests it before the call. Callers of Shot name T
// explicitly, which is what lets a plain lambda convert to this type.
template <typename T>
using Configure = std::function<void(T*)>;

// One control in one state: configured before loading, then given its values after the first
// paint, optionally with a flash phase.
template <typename T>
gallery::Shot Shot(const QString& name, QSize size, Configure<T> configure, std::vector<float> values = {},
                   int flash = -1, bool designing = false)
{
    // Both lambdas capture by value because they run long after this function has returned: build
    // when the host is made, the other after its first paint. The same shot can be built again, as
    // neither lambda changes what it holds.
    return gallery::Shot{name, size,
                         [=](QWidget* host) { Place<T>(host, 10, 10, configure, designing); },
                         [=](QWidget* host) {
                             // A second paint settles the size that AutoSize took in the first.
                             host->grab();
                             // For a type not derived from TQuAnalogGControl this block is not
                             // compiled, so such a control needs no SetValue and a list of values
                             // given for it would have no effect. The values are set in order and
                             // the last one stays: {18, 81, 45} passes through 18 and 81 and
                             // leaves 45.
                             if constexpr (std::is_base_of_v<TQuAnalogGControl, T>) {
                                 for (float v : values)
                                     Find<T>(host)->SetValue(v);
                             }
                             // -1 leaves the blinking alone, 1 fixes the on phase and 0 the off
                             // phase. This comes after the values so that the tick reaches a
                             // control that already holds its out-of-range value.
                             if (flash >= 0)
                                 Flash(host, flash == 1);
                         }};
}

// Lowers only the lower limit, so that a value such as -50 lies inside the range. The option set
// names opBidir alone, so the value and unit options are not part of it.
template <typename T>
void Bidirectional(T* m)
{
    m->SignalSettings()->SetValueFrom(-100);
    m->BarSettings()->SetOptions({TBarSettings::opBidir});
}

// Defines the three sectors before switching the bar to sector colours. A caller that wants
// further bar options has to pass opUseSectorCol again with them, as the "sectors" shot of
// BarShots does.
template <typename T>
void SectorFill(T* m)
{
    Sectors(m);
    m->BarSettings()->SetOptions({TBarSettings::opUseSectorCol});
}

// Zero has no place on a logarithmic axis, so the range starts at 1. It then spans three decades,
// and the value 100 used with it belongs at log10(100) / log10(1000), two thirds of the way. Both
// limits are in place before the scale is switched.
template <typename T>
void LogRange(T* m)
{
    m->SignalSettings()->SetValueFrom(1);
    m->SignalSettings()->SetValueTo(1000);
    m->SetLogScale(true);
}

std::vector<gallery::Shot> ValueIndShots()
{
    using T = TQuValueInd;
    // Place keeps the control's own width and height, so the host must cover these plus the offset
    // of 10. What reaches beyond the host is clipped from the picture.
    const QSize size(140, 90);
    // The limits are moved where a value needs it: 1234.5 gets an upper limit of 100000, so it
    // tests the width of the number and not the over-range state, and -12.5 gets a lower limit of
    // -100. Design mode is shown without a value.
    return {
        Shot<T>("default", size, {}, {42.7f}),
        Shot<T>("bevels", size,
                [](T* m) {
                    m->SetOptions({T::opBevelInner, T::opBevelOuter, T::opName1, T::opName2, T::opUnit});
                    Names(m, "Boiler", "Pressure", "bar");
                },
                {7.5f}),
        Shot<T>("number-too-wide", size, [](T* m) { m->SignalSettings()->SetValueTo(100000); }, {1234.5f}),
        Shot<T>("negative", size, [](T* m) { m->SignalSettings()->SetValueFrom(-100); }, {-12.5f}),
        Shot<T>("design-mode", size, {}, {}, -1, true),
    };
}

std::vector<gallery::Shot> BarShots()
{
    using T = TQuBar;
    const QSize size(190, 60);
    // In "grown-from-20x10" the bounds are set in the configure step, so they replace those from
    // Place and the control already has them when Loaded runs.
    return {
        Shot<T>("default", size, {}, {62}),
        Shot<T>("sectors", size, [](T* m) { SectorFill(m); m->BarSettings()->SetOptions({TBarSettings::opUseSectorCol, TBarSettings::opValue}); }, {85}),
        Shot<T>("led-bar", size, [](T* m) { m->BarSettings()->SetStyle(bsLED_Bar); }, {62}),
        Shot<T>("point", size, [](T* m) { m->BarSettings()->SetStyle(bsPoint); }, {62}),
        Shot<T>("bidirectional", size, [](T* m) { Bidirectional(m); }, {-50}),
        Shot<T>("log-scale", size, [](T* m) { LogRange(m); }, {100}),
        Shot<T>("grown-from-20x10", size, [](T* m) { m->SetBounds(10, 10, 20, 10); }, {62}),
        Shot<T>("vertical", QSize(80, 200),
                [](T* m) {
                    // No direction is set for this shot; it relies on bounds that are taller than
                    // wide, 50 by 180. They end at 60 and 190, inside the 80 by 200 host.
                    m->SetBounds(10, 10, 50, 180);
                    m->BarSettings()->SetOptions({TBarSettings::opValue, TBarSettings::opUnit});
                },
                {62}),
    };
}

// The states both linear bars show.
template <typename T>
std::vector<gallery::Shot> LinearBarShots(QSize size)
{
    using O = typename T::TOptions;
    // Both bar types must offer TOptions, DefaultOptions and MinMax under these names. The
    // over-range and under-range shots leave the limits at the control's defaults, so 130 and -20
    // show those states only while they lie outside these defaults.
    return {
        Shot<T>("default", size, {}, {62}),
        Shot<T>("sectors", size, [](T* m) { SectorFill(m); Names(m, "Tank 3", "Level", "%"); }, {85}),
        Shot<T>("over-range-flash-on", size, {}, {130}, 1),
        Shot<T>("over-range-flash-off", size, {}, {130}, 0),
        Shot<T>("under-range-flash-on", size, {}, {-20}, 1),
        Shot<T>("min-max-marks", size, {}, {18, 81, 45}),
        Shot<T>("min-max-marks-own-colour", size, [](T* m) { m->MinMax()->SetUseSectorCol(false); }, {18, 81, 45}),
        Shot<T>("log-scale", size, [](T* m) { LogRange(m); }, {100}),
        Shot<T>("bidirectional", size, [](T* m) { Bidirectional(m); }, {-50}),
        Shot<T>("led-bar", size, [](T* m) { m->BarSettings()->SetStyle(bsLED_Bar); }, {62}),
        Shot<T>("point", size, [](T* m) { m->BarSettings()->SetStyle(bsPoint); }, {62}),
        Shot<T>("bevels", size,
                [](T* m) { m->SetOptions(T::DefaultOptions() + O{T::opBevelInner, T::opBevelOuter}); },
                {62}),
        Shot<T>("no-marks-no-overflow", size,
                [](T* m) {
                    // The overflow display is an option of the control, while the two marks are
                    // switched through MinMax, so hiding all three takes both routes. Starting
                    // from DefaultOptions keeps the other default options.
                    m->SetOptions(T::DefaultOptions() - O{T::opOverflow});
                    m->MinMax()->SetMinVisible(false);
                    m->MinMax()->SetMaxVisible(false);
                },
                {62}),
        Shot<T>("value-too-wide", size, [](T* m) { m->SignalSettings()->SetValueTo(100000); }, {1234.5f}),
        Shot<T>("design-mode", size, {}, {}, -1, true),
    };
}

// The two pages differ only in bar type and host size. A state added to LinearBarShots therefore
// appears on both.
std::vector<gallery::Shot> VBarShots() { return LinearBarShots<TQuVBar>(QSize(110, 230)); }
std::vector<gallery::Shot> HBarShots() { return LinearBarShots<TQuHBar>(QSize(190, 130)); }

std::vector<gallery::Shot> ThermometerShots()
{
    using T = TQuThermometer;
    const QSize size(130, 250);
    // The marks shot visits -40 and 60 before settling at -12, so the two extremes come first. The
    // bidirectional shot sets the option directly instead of calling Bidirectional, which would
    // also move the lower limit to -100.
    return {
        Shot<T>("default", size, {}, {21.5f}),
        Shot<T>("minus-40-to-60-marks", size, {}, {-40, 60, -12}),
        Shot<T>("sectors", size, [](T* m) { SectorFill(m); }, {45}),
        Shot<T>("bidirectional", size, [](T* m) { m->BarSettings()->SetOptions({TBarSettings::opBidir}); }, {-25}),
        Shot<T>("log-scale", size, [](T* m) { LogRange(m); }, {100}),
        Shot<T>("bevels", size,
                [](T* m) { m->SetOptions(T::DefaultOptions() + T::TThMetOptions{T::opBevelInner, T::opBevelOuter}); },
                {21.5f}),
        Shot<T>("wide-bar-text", size,
                [](T* m) {
                    m->BarSettings()->SetminWidth(40);
                    m->BarSettings()->SetOptions({TBarSettings::opValue, TBarSettings::opUnit});
                    m->ScaleSettings()->SetSteps(10);
                },
                {21.5f}),
        Shot<T>("too-small", size,
                [](T* m) {
                    // AutoSize goes off first; left on, it could replace the 40 by 40 bounds when
                    // the control is painted.
                    m->SetAutoSize(false);
                    m->SetBounds(10, 10, 40, 40);
                },
                {21.5f}),
        Shot<T>("design-mode", size, {}, {}, -1, true),
    };
}

std::vector<gallery::Shot> TankShots()
{
    using T = TQuTank;
    const QSize size(190, 110);
    const struct {
        const char* name;
        TTankStyle style;
    } styles[] = {{"horizontal", tsHorizontal}, {"vertical", tsVertical},  {"ellipse", tsEllipse},
                  {"round-rect", tsRoundRect},  {"crater", tsCrater},      {"rectangle", tsRectangle}};
    std::vector<gallery::Shot> shots;
    for (const auto& s : styles) {
        // The style is copied out and captured by value, since the lambda runs after the loop and
        // the local table are gone.
        const TTankStyle style = s.style;
        // The style name becomes part of the file name: "horizontal" gives "horizontal-pph-30",
        // written as tank-horizontal-pph-30.png.
        shots.push_back(Shot<T>(QString::fromLatin1(s.name) + QStringLiteral("-pph-30"), size,
                                [style](T* m) {
                                    m->TankSettings()->SetStyle(style);
                                    m->SetPPH(30);
                                },
                                {65}));
    }
    shots.push_back(Shot<T>("sector-colours", size,
                            [](T* m) { m->SetOptions({T::opUseSectorColors, T::opValue, T::opUnit}); }, {50}));
    shots.push_back(Shot<T>("value-box-offset", size,
                            [](T* m) {
                                m->SetVIndOffsX(30);
                                m->SetVIndOffsY(-15);
                                m->TankSettings()->SetPenWidth(5);
                            },
                            {30}));
    shots.push_back(Shot<T>("number-too-wide", size, [](T* m) { m->SignalSettings()->SetValueTo(100000); },
                            {1234.5f}));
    shots.push_back(Shot<T>("tall-vertical", QSize(110, 210),
                            [](T* m) {
                                // The tank gets explicit bounds because its style alone is not
                                // relied on to make it tall: 10 + 190 = 200 fits the host height
                                // of 210.
                                m->SetBounds(10, 10, 80, 190);
                                m->TankSettings()->SetStyle(tsVertical);
                                m->SetPPH(50);
                            },
                            {80}));
    shots.push_back(Shot<T>("design-mode", size, {}, {}, -1, true));
    return shots;
}

std::vector<gallery::Shot> GradientShots()
{
    using T = TQuGradient;
    const QSize size(140, 100);
    std::vector<gallery::Shot> shots;
    // The panel gets a fixed size that leaves an even margin: 10 + 120 + 10 = 140 across and 10 +
    // 80 + 10 = 100 down. These shots pass no values.
    shots.push_back(Shot<T>("default", size, [](T* m) { m->SetBounds(10, 10, 120, 80); }));
    const struct {
        const char* name;
        TGradientStyle style;
        TColor from, to;
    } looks[] = {{"red-to-yellow-horizontal2", gsHorizontal2, clRed, clYellow},
                 {"elliptic1", gsElliptic1, clWhite, clNavy},
                 {"diamond1", gsDiamond1, clLime, clGreen},
                 {"top-left", gsTopLeft, clAqua, clBlue}};
    for (const auto& l : looks) {
        // The whole row is copied into the lambda, which outlives the array. The name pointer in
        // the copy stays valid because it points to a string literal.
        const auto look = l;
        shots.push_back(Shot<T>(look.name, size, [look](T* m) {
            m->SetBounds(10, 10, 120, 80);
            m->GradSettings()->SetStyle(look.style);
            m->GradSettings()->SetColorFrom(look.from);
            m->GradSettings()->SetColorTo(look.to);
        }));
    }
    return shots;
}

// These objects register during static initialisation, before main. Only the function's address is
// stored, so no widget is created before QApplication exists. The order of registration doesn't
// matter for the tabs, as main sorts the pages first.
gallery::Registration valueInd{{"ValueInd", &ValueIndShots}};
gallery::Registration bar{{"Bar", &BarShots}};
gallery::Registration vbar{{"VBar", &VBarShots}};
gallery::Registration hbar{{"HBar", &HBarShots}};
gallery::Registration thermometer{{"Thermometer", &ThermometerShots}};
gallery::Registration tank{{"Tank", &TankShots}};
gallery::Registration gradient{{"Gradient", &GradientShots}};

} // namespace
