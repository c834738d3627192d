#pragma once

#include <cstdint>

namespace engine {

// Game time is counted in integer ticks so that sums of frame durations are
// exact: 705,600,000 ticks a second divide evenly by 24, 25, 30, 48, 50, 60,
// 90, 100, 120 and 144, so 60 frames of 1/60 s are exactly one second.
using Ticks = std::int64_t;
inline constexpr Ticks TicksPerSecond = 705'600'000;
// A wait counts as due this close to its time: float seconds are inexact.
inline constexpr Ticks DueTolerance = TicksPerSecond / 10'000;

Ticks SecondsToTicks(double seconds);
inline double TicksToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond);
}

// The frame clock. Every read goes through the running engine, so a recorded
// run can feed the same values back.
class Time {
public:
    // Seconds the current frame advanced game time by.
    static float DeltaTime();
    // Game seconds since start-up, at the current frame.
    static float TimeSinceStart();
    static Ticks NowTicks();
    // Real seconds since start-up (the clock of real-time fades).
    static double RealtimeSinceStartup();
    // Frames run so far; the first frame is 1.
    static std::int64_t FrameCount();
    // The fixed physics step, in seconds.
    static float FixedDeltaTime();
    // The system's millisecond tick count (wraps like a 32-bit counter).
    static std::int32_t TickCount();
};

}  // namespace engine
