// A value change on the meters and the other indicators (value pipeline, moving parts recomposed
// over the background and copied to the surface) against a full paint of the same control.
#include "bench/support/SignalSweep.h"
#include "library/controls/QuRMeter.h"
#include "library/controls/QuTank.h"
#include "library/controls/QuThMet.h"
#include "library/controls/QuVBar.h"
#include "library/controls/QuVMeter.h"
#include <QApplication>
#include <benchmark/benchmark.h>

using namespace qu;

namespace {

// The meter's full paint, callable from the benchmark.
template <typename T>
class TPaintable : public T {
public:
    using T::T;
    void FullPaint()
    {
        this->SetBackgroundDirty(true);
        this->Paint();
    }
};

// A shown form with one meter, painted once, its minimum and maximum recorded at 0 and 100 so
// that the walk below records nothing new.
template <typename T>
struct TBench {
    TWinControl form;
    TPaintable<T>* meter;
    TBench()
    {
        form.SetBounds(0, 0, 400, 400);
        meter = new TPaintable<T>(&form);
        meter->SetBounds(10, 10, meter->Width(), meter->Height());
        meter->Loaded();
        form.show();
        meter->Repaint();
        QApplication::processEvents();
        meter->SetValue(0);
        meter->SetValue(100);
        QApplication::processEvents();
    }
};

// A signal that moves steadily: 0.1 % of the range per change, up and down across the scale.
template <typename T>
void ValueChange(benchmark::State& state)
{
    TBench<T> b;
    bench::TSignalSweep signal(0.1f);
    for (auto _ : state) {
        b.meter->SetValue(signal.Next());
        signal.Settle(state); // the screen takes the updated areas
    }
    benchmark::DoNotOptimize(b.meter->PPT());
}

// Jumps between far-apart values: the needle area recomposed is the largest.
template <typename T>
void ValueJump(benchmark::State& state)
{
    TBench<T> b;
    const float values[2] = {15, 85};
    int i = 0;
    for (auto _ : state) {
        b.meter->SetValue(values[i]);
        i ^= 1;
    }
}

template <typename T>
void FullPaint(benchmark::State& state)
{
    TBench<T> b;
    for (auto _ : state)
        b.meter->FullPaint();
}

} // namespace

BENCHMARK_TEMPLATE(ValueChange, TQu270Meter);
BENCHMARK_TEMPLATE(ValueJump, TQu270Meter);
BENCHMARK_TEMPLATE(FullPaint, TQu270Meter);
BENCHMARK_TEMPLATE(ValueChange, TQuVMeter);
BENCHMARK_TEMPLATE(ValueJump, TQuVMeter);
BENCHMARK_TEMPLATE(FullPaint, TQuVMeter);
BENCHMARK_TEMPLATE(ValueChange, TQuThermometer);
BENCHMARK_TEMPLATE(ValueJump, TQuThermometer);
BENCHMARK_TEMPLATE(FullPaint, TQuThermometer);
BENCHMARK_TEMPLATE(ValueChange, TQuVBar);
BENCHMARK_TEMPLATE(ValueJump, TQuVBar);
BENCHMARK_TEMPLATE(FullPaint, TQuVBar);
BENCHMARK_TEMPLATE(ValueChange, TQuTank);
BENCHMARK_TEMPLATE(ValueJump, TQuTank);
BENCHMARK_TEMPLATE(FullPaint, TQuTank);
