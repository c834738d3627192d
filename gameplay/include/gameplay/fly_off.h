#pragma once

#include "engine/core/vector2.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SceneObject;
}  // namespace engine

namespace tessaro {

// What every object stuck on a breaking target does: leave it, stop being
// hit, take an impulse from the given point and a spin, and go after a while.
void FlyOff(engine::SceneObject& object, engine::Rigidbody2D* body, engine::Collider2D* collider,
            engine::Vector2 direction, float force, engine::Vector2 at, float torque,
            float removeAfter);

}  // namespace tessaro
