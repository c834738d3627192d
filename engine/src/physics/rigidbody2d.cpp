/*
 * Passes a component's settings and pushes on to a Box2D body that world_ keeps for it. Attaching
 * sets world_ and registers the object; until then, or while there is no body, setters only store
 * their value and getters answer from the fields. Reads go through Body, while velocities and
 * forces go through PrepareBody. Angles are degrees on this side and radians in Box2D, so they are
 * converted at each crossing.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value cast from outside the enumerators; it counts as static.
    return b2_staticBody;
}

b2Vec2 ToBox2D(Vector2 v) { return {v.x, v.y}; }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::OnAttached() {
    world_ = &Runtime::Current().Physics();
    world_->Add(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!world_) return;
    // Brought to its transform first: it changes type where the object is now.
    // Static or kinematic, one riding on another's body may ride on.
    if (b2Body* body = world_->PrepareBody(*this, false)) {
        body->SetType(ToBox2D(type));
        if (type != RigidbodyType2D::Static) body->SetAwake(true);
    }
    // Must follow SetType, which makes Box2D recompute the body's mass from its fixtures.
    world_->MassChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // isfinite catches infinity.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("physics", "mass of " + sceneObject().Name() + " must be positive, not " +
                                    std::to_string(mass) + "; kept " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (world_) world_->MassChanged(*this);
}

float Rigidbody2D::Inertia() const {
    if (world_) return world_->ComputedInertia(*this);
    // A solid disc's inertia, m r² / 2: mass 2 with radius 0.5 would give 0.25.
    return 0.5f * mass_ * DefaultInertiaRadius * DefaultInertiaRadius;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = world_ ? world_->Body(*this) : nullptr) {
        body->SetGravityScale(scale);
        // A sleeping body is not moved by gravity, so a new scale would not show until something
        // else woke it.
        body->SetAwake(true);
    }
}

Vector2 Rigidbody2D::Velocity() const {
    if (const b2Body* body = world_ ? world_->Body(*this) : nullptr) {
        const b2Vec2 v = body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (b2Body* body = world_ ? world_->PrepareBody(*this) : nullptr) {
        body->SetLinearVelocity(ToBox2D(velocity));
        // Box2D's own setter wakes a body only for a nonzero velocity.
        body->SetAwake(true);
    }
}

float Rigidbody2D::AngularVelocity() const {
    if (const b2Body* body = world_ ? world_->Body(*this) : nullptr) {
        return body->GetAngularVelocity() * RadToDeg;
    }
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* body = world_ ? world_->PrepareBody(*this) : nullptr) {
        // 180 degrees per second becomes about 3.14 radians per second.
        body->SetAngularVelocity(degreesPerSecond * DegToRad);
        body->SetAwake(true);
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = world_ ? world_->PrepareBody(*this) : nullptr;
    // Without a body the push is dropped, not kept for later.
    if (!body) return;
    // Box2D drops an impulse on a sleeping body unless told to wake it.
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter(ToBox2D(force), true);
    } else {
        body->ApplyForceToCenter(ToBox2D(force), true);
        // An impulse has already changed the velocity; a force only adds up in the body until the
        // next step, so only forces are reported.
        world_->Forced(*this);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    b2Body* body = world_ ? world_->PrepareBody(*this) : nullptr;
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        // Off the centre of mass it also turns the body: (0, 2) applied one unit to the right
        // gives an angular impulse of 2, counter-clockwise.
        body->ApplyLinearImpulse(ToBox2D(force), ToBox2D(worldPoint), true);
    } else {
        body->ApplyForce(ToBox2D(force), ToBox2D(worldPoint), true);
        world_->Forced(*this);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = world_ ? world_->PrepareBody(*this) : nullptr;
    if (!body) return;
    if (mode == ForceMode2D::Impulse) {
        // Not converted from degrees: an impulse of 2 on an inertia of 4 adds 0.5 radians per
        // second, which AngularVelocity reports as about 28.6 degrees.
        body->ApplyAngularImpulse(torque, true);
    } else {
        body->ApplyTorque(torque, true);
        world_->Forced(*this);
    }
}

}  // namespace engine
