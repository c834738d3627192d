#pragma once

#include <array>
#include <cstdint>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

// Where the engine's own clocks and generator stand between two frames: what
// a replay must put back to run a stretch of frames again from its start.
struct RuntimeClock {
    Ticks now = 0;
    Ticks delta = 0;
    std::int64_t frameCount = 0;
    Ticks physicsAccumulator = 0;
    std::int64_t physicsSteps = 0;
    std::array<std::uint32_t, 4> random{};
    InputState input;
};

}  // namespace engine
