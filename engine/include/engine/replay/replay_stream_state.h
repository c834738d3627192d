#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

// What the replay stream's writer and its reader both carry from frame to
// frame: each frame is told against it, so the two must keep it alike.
struct ReplayStreamState {
    Ticks lastDuration = 0;
    Ticks otherDuration = -1;
    InputState input;
    std::int64_t tick = 0;
    Ticks sinceTick = 0;
    Ticks real = 0;
    Ticks sinceReal = 0;
    std::vector<std::int64_t> checkpoint;
    int screenWidth = 0;
    int screenHeight = 0;

    // A frame of this length has passed.
    // Wrapping: a reader's durations come from outside.
    void TakeDuration(Ticks duration) {
        sinceTick = Wrapped(sinceTick, duration);
        sinceReal = Wrapped(sinceReal, duration);
        if (duration == lastDuration) return;
        otherDuration = lastDuration;
        lastDuration = duration;
    }

    static Ticks Wrapped(Ticks a, Ticks b) {
        return static_cast<Ticks>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    }
};

}  // namespace engine
