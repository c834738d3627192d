#pragma once

#include <cstdint>

namespace tessaro {

// Screen y grows upwards, so a finger moving up the screen swipes Up.
enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace tessaro
