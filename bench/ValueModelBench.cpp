// One value change through the whole pipeline of an analog indicator.
#include "library/framework/_GClass.h"
#include <benchmark/benchmark.h>

using namespace qu;

namespace {

// An indicator loaded as a derived control loads it, with the first value already recorded.
class TBenchIndicator : public TQuAnalogGControl {
public:
    TBenchIndicator()
    {
        Loaded();
        EndUpdate();
        SetValue(45);
    }
};

// Walks through 1000 different values inside the recorded range (45..55): texts, PPT, sectors,
// limits, range state and the hint run every time; nothing new is recorded.
void RunValueChanges(benchmark::State& state, THintOptions options)
{
    TBenchIndicator c;
    c.SetValue(55);
    c.SetHintOptions(options);
    int i = 0;
    for (auto _ : state) {
        c.SetValue(46 + 0.008f * static_cast<float>(i));
        i = (i + 1) % 1000;
        benchmark::DoNotOptimize(c.PPT());
    }
}

void BM_ValueChange_DefaultHint(benchmark::State& state) { RunValueChanges(state, TQuAnalogGControl::AllHintOptions()); }
void BM_ValueChange_NoHint(benchmark::State& state) { RunValueChanges(state, {}); }

// Every change is a new maximum: the record takes the clock and the nested run follows.
void BM_ValueChange_NewMaximumEachTime(benchmark::State& state)
{
    TBenchIndicator c;
    float v = 0;
    for (auto _ : state) {
        v += 0.001f;
        if (v > 90)
            v = 0;
        c.SetValue(50 + v);
        benchmark::DoNotOptimize(c.PPT());
    }
}

// Crossing sectors, limits and the over-range state each time, with handlers assigned.
void BM_ValueChange_CrossingStates(benchmark::State& state)
{
    TBenchIndicator c;
    int events = 0;
    c.OnSectorChange = [&](TObject*, bool, bool, bool, bool) { ++events; };
    c.OnLimit = [&](TObject*, bool, bool) { ++events; };
    c.OnOverflow = [&](TObject*, int) { ++events; };
    c.OnValueChange = [&](TObject*) { ++events; };
    c.SetValue(-20);
    c.SetValue(120);
    float values[2] = {-20, 120};
    int i = 0;
    for (auto _ : state) {
        c.SetValue(values[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(events);
}

} // namespace

BENCHMARK(BM_ValueChange_DefaultHint);
BENCHMARK(BM_ValueChange_NoHint);
BENCHMARK(BM_ValueChange_NewMaximumEachTime);
BENCHMARK(BM_ValueChange_CrossingStates);
