#include "free_flight.h"

#include <box2d/box2d.h>

namespace engine {

bool FreeFlight::Applies(const b2Body& body) {
    if (body.GetType() != b2_dynamicBody || !body.IsAwake() || !body.IsEnabled()) return false;
    // One that never sleeps has its time to sleep kept by Box2D all the same.
    if (!body.IsSleepingAllowed()) return false;
    if (body.GetFixtureList() || body.GetJointList() || body.GetContactList()) return false;
    // With the centre of mass at the origin the pose is the centre's: no
    // round trip through the local centre to lose a bit in.
    const b2Vec2 centre = body.GetLocalCenter();
    return centre.x == 0.0f && centre.y == 0.0f;
}

bool FreeFlight::Step(b2Body& body, b2Vec2 gravity, float seconds) {
    const float h = seconds;
    const float mass = body.GetMass();
    // Box2D's own inverses: 1/m, and 1/I or 0 for a body that cannot turn
    // (I is the inertia about the centre, which is the origin here).
    const float invMass = 1.0f / mass;
    const float inertia = body.GetInertia();
    const float invI = inertia > 0.0f ? 1.0f / inertia : 0.0f;
    // No continuous force or torque this step: Box2D's are zero, added all
    // the same so that the sums round as Box2D's do.
    const b2Vec2 force(0.0f, 0.0f);
    const float torque = 0.0f;

    b2Vec2 c = body.GetWorldCenter();
    float a = body.GetAngle();
    b2Vec2 v = body.GetLinearVelocity();
    float w = body.GetAngularVelocity();

    v += h * invMass * (body.GetGravityScale() * mass * gravity + force);
    w += h * invI * torque;
    v *= 1.0f / (1.0f + h * body.GetLinearDamping());
    w *= 1.0f / (1.0f + h * body.GetAngularDamping());

    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
        const float ratio = b2_maxTranslation / translation.Length();
        v *= ratio;
    }
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared) {
        const float ratio = b2_maxRotation / b2Abs(rotation);
        w *= ratio;
    }
    c += h * v;
    a += h * w;

    const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
    const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
    if (w * w <= angTolSqr && b2Dot(v, v) <= linTolSqr) return false;

    body.SetTransform(c, a);
    // A moving velocity wakes the body, which sets its time to sleep back to
    // zero, as Box2D does at the end of a moving step.
    body.SetLinearVelocity(v);
    body.SetAngularVelocity(w);
    return true;
}

}  // namespace engine
