#pragma once

#include "engine/core/vector2.h"
#include "hud/swipe_direction.h"

namespace tessaro {

// One swipe, in screen pixels.
struct SwipeData {
    // Where the finger went down.
    engine::Vector2 StartPosition;
    // Where it came up.
    engine::Vector2 EndPosition;
    SwipeDirection Direction = SwipeDirection::Up;
};

}  // namespace tessaro
