#pragma once

#include "engine/core/vector2.h"

namespace engine {

// One convex part of a collider's shape, in its object's frame and already
// scaled by the object's world scale. Colliders describe themselves in these;
// the physics world turns them into Box2D fixtures and trigger tests.
struct ShapePiece2D {
    enum class Kind { Disk, Box, Segment };

    Kind kind = Kind::Disk;
    Vector2 a;            // disk and box: the centre; segment: one end
    Vector2 b;            // box: the half extents; segment: the other end
    float radius = 0.0f;  // disk only
};

}  // namespace engine
