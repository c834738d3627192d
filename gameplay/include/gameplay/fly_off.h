#pragma once

namespace engine {
class Collider2D;
class Rigidbody2D;
class SceneObject;
}  // namespace engine

namespace tessaro {

// What every object stuck on a breaking target does: leave it, stop being
// hit, take an impulse away from the target's centre and a spin, and go
// after a while.
void FlyOff(engine::SceneObject& object, engine::Rigidbody2D* body, engine::Collider2D* collider,
            float force, float torque, float removeAfter);

}  // namespace tessaro
