#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/physics/force_mode2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_type2d.h"

namespace engine {

// Puts its object under the physics world. Its Box2D body exists while the
// object is alive and active in hierarchy; a deactivated object loses it and,
// when active again, gets a fresh one (at rest) at its current world pose.
// Colliders on the same object are its shapes.
//
// Forces and impulses always wake the body. Box2D caps speed at 2 units per
// step (120 units/s at 60 steps a second).
class Rigidbody2D : public Component {
public:
    // Used when no collider gives the body an area: a disk of this radius.
    static constexpr float DefaultInertiaRadius = 0.25f;

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    // May change at any time, e.g. static to dynamic and an impulse in the same frame.
    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    // 1 unless set; never taken from the colliders' area.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Rotational inertia about the centre of mass, computed from the
    // object's colliders as for Mass().
    float Inertia() const;
    void SetGravityScale(float scale);
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    // Box2D's units: an impulse changes the angular velocity by impulse / inertia radians/s.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnAttached() override;

private:
    friend class PhysicsWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    // Given to the body when it is made; a body's own velocity wins while it exists.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;  // degrees per second

    PhysicsWorld* world_ = nullptr;
    PhysicsWorld::BodyRecord* record_ = nullptr;
};

}  // namespace engine
