#pragma once

#include <cstdint>

namespace tessaro {

// How often a clip plays for one event.
struct RepeatConfig {
    std::int32_t count = 1;
    float interval = 0.0f;  // seconds of game time after each play
};

}  // namespace tessaro
