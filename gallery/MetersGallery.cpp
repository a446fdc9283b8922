// The linear and round meters in the states that show their features: pages "VMeter", "HMeter"
// and "RMeter" (files vmeter-*.png, hmeter-*.png, rmeter-*.png with --out).
#include "gallery/Gallery.h"
#include "gallery/GalleryControls.h"
#include "library/controls/QuHMeter.h"
#include "library/controls/QuRMeter.h"
#include "library/controls/QuVMeter.h"
#include "library/services/QuFlashT.h"
#include <QWidget>
#include <functional>

namespace {

using namespace qu;

using gallery::Flash;
using gallery::Names;
using gallery::Place;
using gallery::Sectors;

// Call this only after Place has put a meter of type T on the host, as findChild returns null when
// there is none.
template <typename T>
T* Meter(QWidget* host)
{
    return gallery::Find<T>(host);
}

// The states every meter family shows. Make places one meter of the family.
template <typename T>
std::vector<gallery::Shot> CommonShots(QSize size, int x, int y)
{
    using Configure = std::function<void(T*)>;
    // configure runs before Loaded and afterLoad after it, both before the first paint; afterPaint
    // follows that paint. Size and position are captured by copy because the shot outlives this
    // call.
    auto shot = [=](const char* name, Configure configure, std::function<void(T*)> afterLoad = {},
                    std::function<void(QWidget*)> afterPaint = {}, bool designing = false) {
        return gallery::Shot{QString::fromLatin1(name), size,
                             [=](QWidget* host) {
                                 T* m = Place<T>(host, x, y, configure, designing);
                                 if (afterLoad)
                                     afterLoad(m);
                             },
                             afterPaint};
    };
    // The returned setter keeps its own copy of v for the later build.
    auto value = [](float v) { return [v](T* m) { m->SetValue(v); }; };
    // The two flash shots share the value 130 and differ only in the phase. The value is set
    // during the build and Flash follows the first paint, so the tick reaches a meter that is
    // already over its range.
    return {
        shot("default", {}),
        shot("sectors", [](T* m) { Sectors(m); Names(m, "Boiler", "Pressure", "bar"); }, value(62)),
        shot("over-range-flash-on", {}, value(130), [](QWidget* h) { Flash(h, true); }),
        shot("over-range-flash-off", {}, value(130), [](QWidget* h) { Flash(h, false); }),
        shot("under-range", {}, value(-20)),
        shot("limit-reached", {}, value(94)),
        shot("log-scale",
             [](T* m) {
                 // Only the upper limit is raised here; the lower one stays at the meter's
                 // default.
                 m->SignalSettings()->SetValueTo(1000);
                 m->SetLogScale(true);
             },
             value(50)),
        shot("min-max-marks", {},
             [](T* m) {
                 // The order matters: 18 and 81 are the low and high points for the marks, and 45,
                 // set last, is the value that stays.
                 m->SetValue(18);
                 m->SetValue(81);
                 m->SetValue(45);
             }),
        shot("min-max-marks-own-colour", [](T* m) { m->MinMax()->SetUseSectorCol(false); },
             [](T* m) {
                 m->SetValue(18);
                 m->SetValue(81);
                 m->SetValue(45);
             }),
        shot("scale-font-10", [](T* m) { m->ScaleSettings()->Font()->SetSize(10); }, value(70)),
        shot("too-small",
             [](T* m) {
                 // AutoSize is switched off before the bounds are set, and both happen before
                 // Loaded, so automatic sizing doesn't undo the 30 by 30 size. Left and Top keep
                 // the position from Place.
                 m->SetAutoSize(false);
                 m->SetBounds(m->Left(), m->Top(), 30, 30);
             },
             value(70)),
        shot("design-mode", {}, {}, {}, true),
    };
}

std::vector<gallery::Shot> VMeterShots()
{
    std::vector<gallery::Shot> shots = CommonShots<TQuVMeter>(QSize(130, 300), 10, 10);
    // These extra shots are written out because the shot helper is local to CommonShots.
    shots.push_back({"labels-left", QSize(130, 300), [](QWidget* host) {
                         // The same switch is used by the horizontal meter: it puts the labels on
                         // the left here and above the scale there.
                         Place<TQuVMeter>(host, 10, 10, [](TQuVMeter* m) { m->ScaleSettings()->SetPosLeftTop(true); });
                         Meter<TQuVMeter>(host)->SetValue(30);
                     }});
    shots.push_back({"no-value-box", QSize(130, 300), [](QWidget* host) {
                         Place<TQuVMeter>(host, 10, 10, [](TQuVMeter* m) {
                             m->SetOptions(TQuVMeter::AllOptions() - TQuVMeter::TQuVMeterOptions{TQuVMeter::opValue});
                         });
                     }});
    return shots;
}

std::vector<gallery::Shot> HMeterShots()
{
    std::vector<gallery::Shot> shots = CommonShots<TQuHMeter>(QSize(300, 150), 10, 10);
    shots.push_back({"labels-above", QSize(300, 150), [](QWidget* host) {
                         Place<TQuHMeter>(host, 10, 10, [](TQuHMeter* m) { m->ScaleSettings()->SetPosLeftTop(true); });
                         // The value is set once Place has returned, so after Loaded, as in the
                         // common shots.
                         Meter<TQuHMeter>(host)->SetValue(30);
                     }});
    return shots;
}

std::vector<gallery::Shot> RMeterShots()
{
    std::vector<gallery::Shot> shots;
    // All three round families share one page, and CommonShots gives each the same names. Without
    // the prefix their files would overwrite one another: "default" becomes "270-default" and is
    // written as rmeter-270-default.png. The list is taken by value so that its shots can be
    // renamed and then moved out.
    auto add = [&shots](const QString& prefix, std::vector<gallery::Shot> list) {
        for (gallery::Shot& s : list) {
            s.name = prefix + QLatin1Char('-') + s.name;
            shots.push_back(std::move(s));
        }
    };
    // The hosts keep the same width and get lower as the arc gets shorter: 275, 200 and 180.
    add("270", CommonShots<TQu270Meter>(QSize(275, 275), 10, 10));
    add("180", CommonShots<TQu180Meter>(QSize(275, 200), 10, 10));
    add("120", CommonShots<TQu120Meter>(QSize(275, 180), 10, 10));
    // Gives eight shots, numbered 0 to 7. The shape is captured by value in both lambdas, because
    // the loop variable is gone by the time they run.
    for (int shape = 0; shape <= 7; ++shape)
        shots.push_back({QStringLiteral("270-needle-shape-%1").arg(shape), QSize(275, 275), [shape](QWidget* host) {
                             Place<TQu270Meter>(host, 10, 10, [shape](TQu270Meter* m) {
                                 m->ArrowSettings()->SetShape(shape);
                                 m->ArrowSettings()->SetColorBrush(clRed);
                             });
                             Meter<TQu270Meter>(host)->SetValue(70);
                         }});
    shots.push_back({"270-needle-shape-6-alarm", QSize(275, 275), [](QWidget* host) {
                         // Unlike the loop above, this sets no needle colour, so the colour in the
                         // picture is the one the meter chooses itself at 120 in the off phase.
                         Place<TQu270Meter>(host, 10, 10, [](TQu270Meter* m) { m->ArrowSettings()->SetShape(6); });
                         Meter<TQu270Meter>(host)->SetValue(120);
                     },
                     [](QWidget* h) { Flash(h, false); }});
    shots.push_back({"270-sector-offset", QSize(275, 275), [](QWidget* host) {
                         Place<TQu270Meter>(host, 10, 10, [](TQu270Meter* m) {
                             m->SectorSettings()->SetOffset(-8);
                             m->SectorSettings()->SetWidthOffset(4);
                         });
                     }});
    shots.push_back({"270-no-sectors", QSize(275, 275), [](QWidget* host) {
                         Place<TQu270Meter>(host, 10, 10, [](TQu270Meter* m) {
                             // The option set belongs to TQuRMeter, so the same expression would
                             // serve the other round meters too. Removing a single option from the
                             // full set keeps the rest on.
                             m->SetOptions(TQuRMeter::AllOptions() - TQuRMeter::TRMeterOptions{TQuRMeter::opSector});
                         });
                     }});
    return shots;
}

// The page name also starts the file names, in lower case: "RMeter" gives rmeter-*.png. Renaming a
// page therefore renames its pictures, and main's list of preferred tabs refers to these three by
// name.
gallery::Registration vmeter{{"VMeter", &VMeterShots}};
gallery::Registration hmeter{{"HMeter", &HMeterShots}};
gallery::Registration rmeter{{"RMeter", &RMeterShots}};

} // namespace
