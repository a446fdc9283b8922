#pragma once
// A signal that moves steadily up and down across the middle of a 0..100 scale, as a live
// measurement does, and the turn of the event loop a bench gives the screen now and then.
#include <QApplication>
#include <benchmark/benchmark.h>

namespace qu::bench {

class TSignalSweep {
public:
    explicit TSignalSweep(float step) : step_(step) {}

    float Next()
    {
        value_ += step_;
        if (value_ > 89 || value_ < 11)
            step_ = -step_;
        return value_;
    }

    // Every 256th change the update requests posted meanwhile are handled, outside the timing.
    void Settle(benchmark::State& state)
    {
        if (++changes_ % 256 != 0)
            return;
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }

private:
    float value_ = 10;
    float step_;
    int changes_ = 0;
};

} // namespace qu::bench
