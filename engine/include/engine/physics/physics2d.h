#pragma once

#include <limits>

#include "engine/core/vector2.h"
#include "engine/physics/raycast_hit2d.h"

namespace engine {

// Queries of the running engine's physics world.
class Physics2D {
public:
    // The closest collider along the ray that is not a trigger and does not
    // contain the ray's origin. Static and kinematic bodies are brought to
    // their transforms first, so a child of a turning parent is met where it
    // is now. A zero direction or a distance that is not positive meets nothing.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    static Vector2 Gravity();
};

}  // namespace engine
