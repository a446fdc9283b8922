#include "library/services/QuFlashT.h"

#include "platform/components/Controls.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace qu;

// A control that accepts the flash message and does nothing with it, so the figure is the
// dispatcher's own cost plus one synchronous delivery per phase change.
class TQuietControl : public TGraphicControl {
protected:
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_FLASHTICK)
            return;
        TGraphicControl::WndProc(Message);
    }
};

// 10,000 controls spread over the five phase dividers, plus a few once-a-second and interval
// entries; the fake clock moves 50 ms per tick as the library timer does.
void BM_FlashTimerTick(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    FlashListFree();
    FlashListCreate();
    uint32_t now = 0;
    const TFlashClock previous = SetFlashClock([&now] { return now; });
    std::vector<std::unique_ptr<TQuietControl>> controls;
    controls.reserve(static_cast<size_t>(count));
    const int dividers[] = {1, 2, 4, 8, 16, 32, 100};
    for (int i = 0; i < count; ++i) {
        controls.push_back(std::make_unique<TQuietControl>());
        FlashTimerAdd(controls.back().get(), dividers[i % 7]);
    }
    for (auto _ : state) {
        now += 50;
        FlashTimerTick();
    }
    state.SetItemsProcessed(state.iterations() * count);
    controls.clear();
    SetFlashClock(previous);
    FlashListFree();
    FlashListCreate();
}
BENCHMARK(BM_FlashTimerTick)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Registering and removing again, as binary controls do whenever flashing starts and stops.
void BM_FlashTimerAddRemove(benchmark::State& state)
{
    FlashListFree();
    FlashListCreate();
    std::vector<std::unique_ptr<TQuietControl>> controls(1000);
    for (auto& c : controls) {
        c = std::make_unique<TQuietControl>();
        FlashTimerAdd(c.get(), 4);
    }
    TQuietControl extra;
    for (auto _ : state) {
        FlashTimerAdd(&extra, 4);
        FlashTimerRemove(&extra);
    }
    controls.clear();
    FlashListFree();
    FlashListCreate();
}
BENCHMARK(BM_FlashTimerAddRemove)->Unit(benchmark::kMicrosecond);

} // namespace
