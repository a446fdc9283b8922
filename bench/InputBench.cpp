// One drag step on the inputs (mouse move → MouseSlide → Digit → knob or recess recomposed over
// the kept background and copied to the surface) against a full paint of the same control.
#include "library/controls/QuDial.h"
#include "library/controls/QuGearDial.h"
#include "library/controls/QuHSlide.h"
#include "library/controls/QuVSlide.h"
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace qu;

namespace {

template <typename T>
class TPaintable : public T {
public:
    using T::T;
    void FullPaint() { this->Paint(); }
};

// A shown form with one input at its default size, painted once.
template <typename T>
struct TBench {
    TWinControl form;
    TPaintable<T>* input;
    TBench()
    {
        form.SetBounds(0, 0, 400, 400);
        input = new TPaintable<T>(&form);
        input->SetParent(&form);
        input->SetBounds(10, 10, input->Width(), input->Height());
        input->Loaded();
        form.show();
        input->Repaint();
        QApplication::processEvents();
    }
    void Send(QEvent::Type type, QPoint p)
    {
        const QPointF at(p);
        QMouseEvent e(type, at, input->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(input, &e);
    }
};

// The mouse walks a path of points back and forth with the button held; every step changes the
// digit.
template <typename T, typename PathOf>
void Drag(benchmark::State& state, PathOf pathOf)
{
    TBench<T> b;
    const std::vector<QPoint> path = pathOf(b.input);
    b.Send(QEvent::MouseButtonPress, path.front());
    size_t i = 0;
    int dir = 1;
    int n = 0;
    int changes = 0;
    b.input->OnValueChange = [&changes](TObject*) { ++changes; };
    for (auto _ : state) {
        if (i + dir >= path.size())
            dir = -dir;
        i += dir;
        b.Send(QEvent::MouseMove, path[i]);
        if (++n % 256 == 0) {
            state.PauseTiming();
            QApplication::processEvents(); // the screen takes the updated areas
            state.ResumeTiming();
        }
    }
    b.Send(QEvent::MouseButtonRelease, path[i]);
    if (changes < n / 2)
        state.SkipWithError("the drag did not move the value at every step");
    state.counters["changes/step"] = n > 0 ? double(changes) / n : 0;
}

std::vector<QPoint> TrenchPath(const TQuSlider* s, bool vertical)
{
    std::vector<QPoint> path;
    const TRect t = s->Trench();
    if (vertical)
        for (int y = t.Bottom - 10; y > t.Top + 10; --y)
            path.emplace_back((t.Left + t.Right) / 2, y);
    else
        for (int x = t.Left + 10; x < t.Right - 10; ++x)
            path.emplace_back(x, (t.Top + t.Bottom) / 2);
    return path;
}

// A press on the knob, then around it far out (where one degree is more than a pixel) in steps
// of Step degrees over 200 degrees; the drag goes on outside the control.
std::vector<QPoint> CirclePath(const TQuRoundKnob* d, int Step)
{
    const double cx = d->FaceRect().Left + d->Centre().X, cy = d->FaceRect().Top + d->Centre().Y;
    auto at = [&](int bearing, double r) {
        const double a = bearing * M_PI / 180;
        return QPoint(static_cast<int>(std::lround(cx + std::sin(a) * r)), static_cast<int>(std::lround(cy - std::cos(a) * r)));
    };
    std::vector<QPoint> path{at(260, d->FaceRect().Width() / 3.0)};
    for (int b = 260 + Step; b <= 460; b += Step)
        path.push_back(at(b, 150));
    return path;
}

void DragVSlider(benchmark::State& state)
{
    Drag<TQuVSlider>(state, [](const TQuSlider* s) { return TrenchPath(s, true); });
}

void DragHSlider(benchmark::State& state)
{
    Drag<TQuHSlider>(state, [](const TQuSlider* s) { return TrenchPath(s, false); });
}

void DragDial(benchmark::State& state)
{
    Drag<TQuDial>(state, [](const TQuRoundKnob* d) { return CirclePath(d, 1); }); // 3.7 digits a step
}

void DragGearDial(benchmark::State& state)
{
    Drag<TQuGearDial>(state, [](const TQuRoundKnob* d) { return CirclePath(d, 4); }); // 1.1 digits a step
}

template <typename T>
void FullPaint(benchmark::State& state)
{
    TBench<T> b;
    for (auto _ : state)
        b.input->FullPaint();
}

} // namespace

BENCHMARK(DragVSlider);
BENCHMARK_TEMPLATE(FullPaint, TQuVSlider);
BENCHMARK(DragDial);
BENCHMARK_TEMPLATE(FullPaint, TQuDial);
BENCHMARK(DragHSlider);
BENCHMARK_TEMPLATE(FullPaint, TQuHSlider);
BENCHMARK(DragGearDial);
BENCHMARK_TEMPLATE(FullPaint, TQuGearDial);
