#include "library/framework/_GClass.h"

#include "platform/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qu;

// The round meter's scale as a paint draws it: measure, then draw into a 252-pixel square.
void BM_ScaleMeasureAndDrawRound(benchmark::State& state)
{
    TBitmap bitmap(260, 260);
    TScaleSettings scale;
    scale.SetSubSteps(4);
    scale.LogScale = state.range(0) != 0;
    for (auto _ : state) {
        scale.MeasureRound(bitmap.Canvas(), scale.LogScale ? 0.1f : 0, 1000);
        TRect r = Rect(4, 4, 256, 256);
        scale.DrawRound(bitmap.Canvas(), r, 225, 270);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ScaleMeasureAndDrawRound)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The drawing alone, measured once.
void BM_ScaleDrawRound(benchmark::State& state)
{
    TBitmap bitmap(260, 260);
    TScaleSettings scale;
    scale.SetSubSteps(4);
    scale.MeasureRound(bitmap.Canvas(), 0, 1000);
    for (auto _ : state) {
        TRect r = Rect(4, 4, 256, 256);
        scale.DrawRound(bitmap.Canvas(), r, 225, 270);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ScaleDrawRound)->Unit(benchmark::kMicrosecond);

} // namespace
