#pragma once

#include "engine/core/vector2.h"

namespace engine {

class Collider2D;
class Transform;

// What a ray met. Reads false when it met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;                   // world point on the collider's surface
    Vector2 normal;                  // surface normal at the point
    float distance = 0;              // from the ray's origin to the point
    float fraction = 0;              // distance over the ray's length (0 for an unbounded ray)
    Transform* transform = nullptr;  // the collider's object's transform

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
