#pragma once
// What the feeder writes at each step: values that make every kind of control move visibly.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace feeder {

struct TValues {
    int Integer;
    double Float;
    bool Boolean;
};

// The values of write number step (0 first) of one record, seconds after the start. Records take
// turns between a sine and a ramp over 0..100 with the given period; the integer walks one bit
// across sixteen; the Boolean toggles at every write. Floats keep one decimal, as the sliders show.
inline TValues ValuesAt(std::int64_t step, double seconds, int recordIndex, double period)
{
    const double phase = std::fmod(seconds / period, 1.0);
    const double wave = recordIndex % 2 == 0 ? 50.0 + 50.0 * std::sin(2.0 * std::numbers::pi * phase) : 100.0 * phase;
    return {1 << (step % 16), std::round(wave * 10.0) / 10.0, step % 2 == 1};
}

} // namespace feeder
