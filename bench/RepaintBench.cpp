// The path to the screen, measured as a dial of another toolkit is measured: set the value, then
// a synchronous repaint() of the whole widget; and a full repaint after a setting change. The
// floor is a bare widget that copies a ready image of the meter's size in its paint event: what
// a repaint costs in Qt alone. Offscreen, every control in a shown form of its own.
#include "bench/support/SignalSweep.h"
#include "library/controls/QuDial.h"
#include "library/controls/QuGearDial.h"
#include "library/controls/QuHBar.h"
#include "library/controls/QuHMeter.h"
#include "library/controls/QuHSlide.h"
#include "library/controls/QuRMeter.h"
#include "library/controls/QuTank.h"
#include "library/controls/QuThMet.h"
#include "library/controls/QuVBar.h"
#include "library/controls/QuVInd.h"
#include "library/controls/QuVMeter.h"
#include "library/controls/QuVSlide.h"
#include <QApplication>
#include <QPainter>
#include <type_traits>
#include <benchmark/benchmark.h>
#include <string>

using namespace qu;

namespace {

constexpr int Side = 252; // the 270 meter's natural size

// The floor: a widget that paints a ready image and nothing else.
class TFloorWidget : public QWidget {
public:
    explicit TFloorWidget(QWidget* parent = nullptr) : QWidget(parent), image_(Side, Side, QImage::Format_RGB32)
    {
        image_.fill(Qt::darkCyan);
        setGeometry(10, 10, Side, Side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

// The floor as a window of its own.
void FloorWindow(benchmark::State& state)
{
    TFloorWidget floor;
    floor.setGeometry(0, 0, Side, Side);
    floor.show();
    QApplication::processEvents();
    for (auto _ : state)
        floor.repaint();
}

// The floor as a child of a form, as the controls below are placed.
void FloorInForm(benchmark::State& state)
{
    TWinControl form;
    form.SetBounds(0, 0, Side + 40, Side + 40);
    auto* floor = new TFloorWidget(&form);
    form.show();
    QApplication::processEvents();
    for (auto _ : state)
        floor->repaint();
}

// The 270 meter at the size it is created with, 252 x 252, instead of the size its AutoSize
// gives it.
class TQu270Meter252 : public TQu270Meter {
public:
    using TQu270Meter::TQu270Meter;
};

// A shown form with one control at its natural size (the 270 meter: 252 x 252), painted once.
template <typename T>
struct TScene {
    TWinControl form;
    T* control;
    TScene()
    {
        control = new T(&form);
        control->SetParent(&form); // the windowed controls take their owner as parent only in a form file
        if constexpr (std::is_same_v<T, TQu270Meter252>)
            control->SetAutoSize(false);
        control->SetBounds(10, 10, control->Width(), control->Height());
        control->Loaded();
        form.SetBounds(0, 0, control->Width() + 40, control->Height() + 40);
        form.show();
        QApplication::processEvents();
        // Record the extremes first, so that the walk below records nothing new.
        control->SetValue(0);
        control->SetValue(100);
        control->repaint();
        QApplication::processEvents();
    }
};

// The size, and how the control reaches the screen: an opaque surface, a surface that covers the
// parent (nothing painted under it), or one blended over the parent.
std::string Label(const TControl* c)
{
    const char* path = c->Opaque() ? "opaque" : c->CoversParent() ? "covers" : "blends";
    return QStringLiteral("%1x%2 %3").arg(c->Width()).arg(c->Height()).arg(QLatin1String(path)).toStdString();
}

// A signal that moves steadily over the scale (half a unit of 0..100 per change), each change
// followed by a synchronous repaint of the whole control.
template <typename T>
void ValueRepaint(benchmark::State& state)
{
    TScene<T> s;
    bench::TSignalSweep signal(0.5f);
    for (auto _ : state) {
        s.control->SetValue(signal.Next());
        s.control->repaint();
        signal.Settle(state);
    }
    state.SetLabel(Label(s.control));
}

// A setting flipped between two colours by set, each change followed by a synchronous repaint:
// the control paints itself again from scratch.
template <typename T, typename Set>
void RepaintAfterSetting(benchmark::State& state, TColor first, TColor second, Set set)
{
    TScene<T> s;
    const TColor colours[2] = {first, second};
    int i = 0;
    for (auto _ : state) {
        set(*s.control, colours[i]);
        i ^= 1;
        s.control->repaint();
    }
    if (s.control->PaintPending())
        state.SkipWithError("the repaint left a paint pending");
    state.SetLabel(Label(s.control));
}

// The colour, which changes the whole picture.
template <typename T>
void SettingRepaint(benchmark::State& state)
{
    RepaintAfterSetting<T>(state, clSilver, clBtnFace, [](T& c, TColor colour) { c.SetColor(colour); });
}

// A sector's colour: the ring a round meter keeps from the last paint cannot be used, it is
// drawn and kept again.
template <typename T>
void SectorRepaint(benchmark::State& state)
{
    RepaintAfterSetting<T>(state, clRed, clMaroon,
                           [](T& c, TColor colour) { c.SectorSettings()->SetSector3Color(colour); });
}

} // namespace

BENCHMARK(FloorWindow);
BENCHMARK(FloorInForm);

#define QU_REPAINT_BENCH(T)                                                                        \
    BENCHMARK_TEMPLATE(ValueRepaint, T);                                                           \
    BENCHMARK_TEMPLATE(SettingRepaint, T)

QU_REPAINT_BENCH(TQu270Meter);
QU_REPAINT_BENCH(TQu270Meter252);
QU_REPAINT_BENCH(TQu180Meter);
QU_REPAINT_BENCH(TQu120Meter);
BENCHMARK_TEMPLATE(SectorRepaint, TQu270Meter252);
QU_REPAINT_BENCH(TQuVMeter);
QU_REPAINT_BENCH(TQuHMeter);
QU_REPAINT_BENCH(TQuVBar);
QU_REPAINT_BENCH(TQuHBar);
QU_REPAINT_BENCH(TQuThermometer);
QU_REPAINT_BENCH(TQuTank);
QU_REPAINT_BENCH(TQuValueInd);
QU_REPAINT_BENCH(TQuVSlider);
QU_REPAINT_BENCH(TQuHSlider);
QU_REPAINT_BENCH(TQuDial);
QU_REPAINT_BENCH(TQuGearDial);
