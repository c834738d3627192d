// A dynamic body with nothing to touch is moved by the physics world itself,
// outside Box2D's solver: it must go exactly where Box2D would take it, and
// be handed back to Box2D whenever Box2D has to decide (resting, forced, or
// able to touch something again).
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

class FreeFlightTest : public testing_support::EngineTest {
protected:
    static PhysicsWorld& World() { return Runtime::Current().Physics(); }
};

// What is done to the body, the same to the engine's and to a bare Box2D one.
struct Poke {
    Vector2 impulse;
    Vector2 at;  // where the impulse lands, from the body's origin
    float angularImpulse = 0.0f;
    Vector2 force;  // continuous, for one step
};

TEST_F(FreeFlightTest, GoesWhereBox2DTakesTheSameBodyToTheBit) {
    const struct {
        std::string name;
        float gravityScale;
        Vector2 velocity;
        float spin;  // degrees per second
        std::function<Poke(int frame)> poke;
        int frames;
        bool everFree;   // the engine moves it itself on some steps
        bool everBox2D;  // and Box2D on others
    } cases[] = {
        {"thrown off the target, spinning",
         1,
         {3, 12},
         0,
         [](int f) {
             return f == 0 ? Poke{{2, 5}, {0.3f, -0.2f}, 0.4f, {}} : Poke{};
         },
         90,
         true,
         false},
        // 2 units and a quarter turn a step at most: Box2D clamps both.
        {"faster than Box2D lets it",
         0,
         {500, -300},
         9000,
         [](int) { return Poke{}; },
         20,
         true,
         false},
        // Rising straight up it stops for a step at the top, where Box2D
        // counts towards sleep, then falls.
        {"thrown straight up", 1, {0, 0.9810001f}, 0, [](int) { return Poke{}; }, 30, true, true},
        {"pushed on every other step",
         0.5f,
         {1, 1},
         30,
         [](int f) {
             return f % 2 ? Poke{{}, {}, 0, {40, 0}} : Poke{};
         },
         20,
         true,
         true},
        // Barely moving: left to Box2D, which puts it to sleep after half a second.
        {"drifting to sleep", 0, {0.005f, 0}, 0, [](int) { return Poke{}; }, 45, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = CreateObject("piece");
        object.transform().SetPosition({1.5f, 2.0f, 0.0f});
        Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
        body.SetGravityScale(c.gravityScale);
        body.SetVelocity(c.velocity);
        body.SetAngularVelocity(c.spin);

        b2World bare(b2Vec2(0.0f, PhysicsWorld::DefaultGravityY));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(1.5f, 2.0f);
        def.linearVelocity.Set(c.velocity.x, c.velocity.y);
        def.angularVelocity = c.spin / RadToDeg;
        def.gravityScale = c.gravityScale;
        b2Body* reference = bare.CreateBody(&def);
        b2MassData mass;
        mass.mass = body.Mass();
        mass.center.SetZero();
        mass.I = body.Inertia();
        reference->SetMassData(&mass);

        bool sawFree = false;
        bool sawBox2D = false;
        for (int frame = 0; frame < c.frames; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const Poke p = c.poke(frame);
            const Vector2 origin = object.transform().Position().XY();
            if (p.impulse != Vector2::Zero()) {
                body.AddForceAtPosition(p.impulse, origin + p.at, ForceMode2D::Impulse);
                reference->ApplyLinearImpulse({p.impulse.x, p.impulse.y},
                                              reference->GetPosition() + b2Vec2(p.at.x, p.at.y),
                                              true);
            }
            if (p.angularImpulse != 0.0f) {
                body.AddTorque(p.angularImpulse, ForceMode2D::Impulse);
                reference->ApplyAngularImpulse(p.angularImpulse, true);
            }
            if (p.force != Vector2::Zero()) {
                body.AddForce(p.force);
                reference->ApplyForceToCenter({p.force.x, p.force.y}, true);
            }
            Frames(1);
            bare.Step(Time::FixedDeltaTime(), PhysicsWorld::VelocityIterations,
                      PhysicsWorld::PositionIterations);
            (World().FreeBodies() > 0 ? sawFree : sawBox2D) = true;

            const b2Vec2 v = reference->GetLinearVelocity();
            ASSERT_EQ(body.Velocity().x, v.x);
            ASSERT_EQ(body.Velocity().y, v.y);
            ASSERT_EQ(body.AngularVelocity(), reference->GetAngularVelocity() * RadToDeg);
            ASSERT_EQ(object.transform().Position().x, reference->GetPosition().x);
            ASSERT_EQ(object.transform().Position().y, reference->GetPosition().y);
            const float turn =
                object.transform().EulerAngles().z - reference->GetAngle() * RadToDeg;
            ASSERT_NEAR(std::remainder(turn, 360.0f), 0.0f, 1e-2f);
        }
        EXPECT_EQ(sawFree, c.everFree);
        EXPECT_EQ(sawBox2D, c.everBox2D);
        EXPECT_EQ(reference->IsAwake(), c.name != "drifting to sleep");
        Destroy(object);
        Frames(1);
    }
}

TEST_F(FreeFlightTest, ABodyWhoseColliderComesBackCollidesAgain) {
    SceneObject& floor = CreateObject("floor");
    floor.transform().SetPosition({0, -3, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({20, 1});

    SceneObject& knife = CreateObject("knife");
    knife.transform().SetPosition({0, 6, 0});
    auto& collider = knife.AddComponent<BoxCollider2D>();
    collider.SetSize({0.3f, 1.2f});
    collider.SetEnabled(false);
    Rigidbody2D& body = knife.AddComponent<Rigidbody2D>();
    body.AddForce({0, 2}, ForceMode2D::Impulse);

    Frames(10);
    EXPECT_EQ(World().FreeBodies(), 1);
    collider.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(World().FreeBodies(), 0);
    Frames(180);
    // On the floor's top face, not through it.
    EXPECT_NEAR(knife.transform().Position().y, -2.5f + 0.6f, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);
}

}  // namespace
