#pragma once

namespace engine {

// The 2D physics of the running engine.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `seconds`.
    void Step(float seconds);
};

}  // namespace engine
