// The 270 meter at device pixel ratio 2 and with smooth edges, against ratio 1: a value change
// (needle recomposed over the background and copied to the surface) and a full paint.
#include "bench/support/SignalSweep.h"
#include "library/controls/QuRMeter.h"
#include "platform/graphics/Canvas.h"
#include <QApplication>
#include <benchmark/benchmark.h>

using namespace qu;

namespace {

// The looks compared: the picture scale and the smooth switch.
struct TLook {
    int scale;
    bool smooth;
};
constexpr TLook Looks[] = {{1, false}, {2, false}, {1, true}, {2, true}};

class TPaintable : public TQu270Meter {
public:
    using TQu270Meter::TQu270Meter;
    void FullPaint()
    {
        SetBackgroundDirty(true);
        Paint();
    }
};

// A shown form with one meter in the look, painted once; the look is undone at the end.
struct TBench {
    TWinControl form;
    TPaintable* meter;
    explicit TBench(const TLook& look)
    {
        SetPictureScale(look.scale);
        SetSmoothDrawing(look.smooth);
        form.SetBounds(0, 0, 400, 400);
        meter = new TPaintable(&form);
        meter->SetBounds(10, 10, meter->Width(), meter->Height());
        meter->Loaded();
        form.show();
        meter->Repaint();
        QApplication::processEvents();
        meter->SetValue(0);
        meter->SetValue(100);
        QApplication::processEvents();
    }
    ~TBench()
    {
        SetPictureScale(0);
        SetSmoothDrawing(false);
    }
};

void Label(benchmark::State& state, const TLook& look)
{
    state.SetLabel(std::string("ratio ") + std::to_string(look.scale) + (look.smooth ? ", smooth" : ""));
}

void ValueChange(benchmark::State& state)
{
    const TLook& look = Looks[state.range(0)];
    TBench b(look);
    bench::TSignalSweep signal(0.1f);
    for (auto _ : state) {
        b.meter->SetValue(signal.Next());
        signal.Settle(state); // the screen takes the updated areas
    }
    Label(state, look);
}

void FullPaint(benchmark::State& state)
{
    const TLook& look = Looks[state.range(0)];
    TBench b(look);
    for (auto _ : state)
        b.meter->FullPaint();
    Label(state, look);
}

} // namespace

BENCHMARK(ValueChange)->DenseRange(0, 3);
BENCHMARK(FullPaint)->DenseRange(0, 3);
