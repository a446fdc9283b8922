#include "platform/components/Controls.h"
#include "platform/graphics/Canvas.h"
#include <QApplication>
#include <benchmark/benchmark.h>

using namespace qu;

namespace {

// A shown window with one windowed control, as the moving part of an instrument draws on it.
struct Scene {
    TWinControl form;
    TCustomControl* control = nullptr;
    Scene()
    {
        form.SetBounds(0, 0, 300, 300);
        control = new TCustomControl(&form);
        control->SetParent(&form);
        control->SetBounds(10, 10, 200, 200);
        form.show();
        QApplication::processEvents(); // the offscreen platform exposes the window here
    }
};

} // namespace

// One small fill outside Paint: the canvas operation plus scheduling the screen update of its
// rectangle. The moving parts of the controls redraw with a handful of these per value change.
static void BM_DrawOutsidePaint(benchmark::State& state)
{
    Scene scene;
    TCanvas* canvas = scene.control->Canvas();
    canvas->Brush()->SetColor(clLime);
    int i = 0;
    for (auto _ : state) {
        const int x = (i++ * 7) % 180;
        canvas->FillRect(Rect(x, 20, x + 12, 32));
    }
    QApplication::processEvents();
}
BENCHMARK(BM_DrawOutsidePaint);

// A value change of a control: a few fills, then the screen update of the drawn parts.
static void BM_DrawAndUpdate(benchmark::State& state)
{
    Scene scene;
    TCanvas* canvas = scene.control->Canvas();
    canvas->Brush()->SetColor(clLime);
    int i = 0;
    for (auto _ : state) {
        const int x = (i++ * 7) % 180;
        canvas->FillRect(Rect(x, 20, x + 12, 32));
        canvas->FillRect(Rect(x, 40, x + 12, 52));
        scene.control->Update();
    }
}
BENCHMARK(BM_DrawAndUpdate);
