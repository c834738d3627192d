#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

// What one frame read from outside the simulation, as a replay keeps it.
// Frame 0 of a stream is the moment it began: it has no duration, only the
// reads made while the first scene of the stream was built.
struct ReplayFrame {
    Ticks duration = 0;
    // The input as the backend left it for the frame (multi-touch is the game's own switch).
    InputState input;
    std::optional<bool> pause;
    bool quit = false;
    // Sampled once a frame; absent when nothing read it.
    std::optional<std::int32_t> tickCount;
    std::optional<Ticks> realTime;
    // The screen in force for the frame.
    int screenWidth = 0;
    int screenHeight = 0;
    // Values the game took from outside services (a platform's shared draws), in order.
    std::uint32_t firstShared = 0;
    std::uint32_t sharedCount = 0;
    // Index into the replay's checkpoints, or -1.
    std::int32_t checkpoint = -1;
};

}  // namespace engine
