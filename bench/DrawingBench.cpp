#include "library/drawing/_GClassDrawing.h"
#include "library/drawing/_QuProcDrawing.h"
#include "platform/graphics/Bitmap.h"
#include <QMetaEnum>
#include <benchmark/benchmark.h>

using namespace qu;

namespace {

// DrawGradient of one style over 200 x 200 pixels, the full 255-step ramp on one channel.
void BM_DrawGradient(benchmark::State& state)
{
    const auto style = TGradientStyle(state.range(0));
    state.SetLabel(QMetaEnum::fromType<TGradientStyle>().valueToKey(style));
    TBitmap target(200, 200);
    for (auto _ : state)
        DrawGradient(target.Canvas(), Rect(0, 0, 200, 200), RGB(255, 200, 40), RGB(0, 40, 120), style);
}
BENCHMARK(BM_DrawGradient)->DenseRange(gsHorizontal1, gsTopRight)->Unit(benchmark::kMicrosecond);

// The same picture drawn shape over shape, as the styles are defined: the measure of what the
// pixel writer saves.
void BM_DrawGradientShapes(benchmark::State& state)
{
    const auto style = TGradientStyle(state.range(0));
    state.SetLabel(QMetaEnum::fromType<TGradientStyle>().valueToKey(style));
    TBitmap target(200, 200);
    for (auto _ : state) {
        QImage work = NewPicture(200, 200, QImage::Format_RGB32);
        work.fill(Qt::white);
        TCanvas canvas(&work);
        DrawGradientShapes(&canvas, 200, 200, RGB(255, 200, 40), RGB(0, 40, 120), style);
        target.Canvas()->Draw(0, 0, work);
    }
}
BENCHMARK(BM_DrawGradientShapes)->DenseRange(gsHorizontal1, gsTopRight)->Unit(benchmark::kMicrosecond);

// A default bevel round a 200 x 100 panel, with and without a surface gradient.
void BM_DrawBevel(benchmark::State& state)
{
    TQuSBevel bevel;
    bevel.SetBevelLine(blBoth);
    bevel.SurfaceGrad()->SetVisible(state.range(0) != 0);
    TBitmap target(200, 100);
    for (auto _ : state) {
        TRect r(0, 0, 200, 100);
        bevel.DrawBevel(target.Canvas(), r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DrawBevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The round bevel of a 100-pixel dial face.
void BM_DrawRoundBevel(benchmark::State& state)
{
    TQuSBevel bevel;
    bevel.SetRoundMode(true);
    bevel.SetColorShadowFrom(clWhite);
    TBitmap target(100, 100);
    for (auto _ : state) {
        TRect r(0, 0, 100, 100);
        bevel.DrawRoundBevel(target.Canvas(), r, 0, 0);
        target.Canvas()->ResetClip();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DrawRoundBevel)->Unit(benchmark::kMicrosecond);

} // namespace
