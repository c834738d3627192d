/*
 * Passes queries on to the current runtime's physics world; with no runtime, a raycast gives an
 * empty result and gravity is the world's default.
 */
#include "engine/physics/physics2d.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    if (!Runtime::Exists()) return {};
    return Runtime::Current().Physics().Raycast(origin, direction, distance);
}

Vector2 Physics2D::Gravity() {
    if (!Runtime::Exists()) return {0.0f, PhysicsWorld::DefaultGravityY};
    return Runtime::Current().Physics().Gravity();
}

}  // namespace engine
