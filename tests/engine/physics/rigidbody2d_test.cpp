/*
 * Steps a small physics world frame by frame and compares positions, velocities and inertia with
 * values worked out by hand. Changes go in through the body or through its object's transform,
 * Frames lets the engine run, and the result is read back from either side. The expected numbers
 * rest on one physics step of 1/60 s per frame. Tests that measure something other than falling
 * set the gravity scale to zero first.
 */
#include "engine/physics/rigidbody2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

class Rigidbody2DTest : public testing_support::EngineTest {
protected:
    // The collider keeps its default shape, and the angular impulse test depends on that: it takes
    // the inertia as that of a disk of radius 0.5.
    Rigidbody2D& MakeBody(Vector3 position, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        SceneObject& object = CreateObject("body");
        object.transform().SetPosition(position);
        object.AddComponent<CircleCollider2D>();
        Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
        body.SetBodyType(type);
        return body;
    }
};

TEST_F(Rigidbody2DTest, DynamicBodyFallsAndWritesItsPoseBack) {
    Rigidbody2D& body = MakeBody({1, 10, 3});
    EXPECT_FLOAT_EQ(Physics2D::Gravity().y, -9.81f);
    Frames(60);
    // Sixty semi-implicit Euler steps: y drops by g dt² (1 + ... + 60).
    const float drop = 9.81f / 3600.0f * (60.0f * 61.0f / 2.0f);
    // The drop is 9.81 / 3600 × 1830 = 4.987, so y ends near 5.013. An exact parabola would drop
    // 4.905, which the tolerance below tells apart.
    const Vector3 p = body.transform().Position();
    EXPECT_NEAR(p.y, 10.0f - drop, 1e-3f);
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_EQ(p.z, 3.0f);  // z is the object's own
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);

    body.SetGravityScale(0.0f);
    // Game code moving a dynamic body's transform teleports the body.
    body.transform().SetPosition({-4, 2, 3});
    // This also replaces the speed gathered in the fall. With gravity off the body would otherwise
    // still sink about 0.16 units a frame. At 6 units/s one frame moves it 0.1.
    body.SetVelocity({6, 0});
    Frames(1);
    EXPECT_NEAR(body.transform().Position().x, -4.0f + 0.1f, 1e-5f);
    EXPECT_NEAR(body.transform().Position().y, 2.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, ImpulseChangesVelocityByImpulseOverMass) {
    const struct {
        float mass;
        bool asleepFirst;  // Box2D ignores an impulse on a sleeping body unless it wakes it
        // The impulse of 8 divided by the mass, so 0.5 gives 16.
        float speed;
    } cases[] = {{1, false, 8}, {2, false, 4}, {1, true, 8}, {0.5f, true, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << (c.asleepFirst ? ", asleep" : ""));
        Rigidbody2D& body = MakeBody({0, 0});
        body.SetGravityScale(0);
        body.SetMass(c.mass);
        EXPECT_EQ(body.Mass(), c.mass);
        if (c.asleepFirst) Frames(60);  // at rest for a second: well past Box2D's half second
        body.AddForce({8, 0}, ForceMode2D::Impulse);
        // An impulse shows in the velocity at once, before any step has run, unlike a plain force.
        EXPECT_NEAR(body.Velocity().x, c.speed, 1e-4f);
        const float start = body.transform().Position().x;
        Frames(30);
        EXPECT_NEAR(body.transform().Position().x - start, c.speed * 0.5f, 1e-3f);
        // All cases share one world and start at the origin, so a finished body must not take part
        // in the next case.
        Destroy(body.sceneObject());
    }
}

TEST_F(Rigidbody2DTest, ForceActsOverTheNextStep) {
    Rigidbody2D& body = MakeBody({0, 0});
    body.SetGravityScale(0);
    body.AddForce({60, 0});  // F dt / m = 1 unit/s after one step of 1/60 s
    // A plain force is only stored until the next step, so the velocity has not moved yet.
    EXPECT_EQ(body.Velocity().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, InertiaComesFromTheCollidersForTheMass) {
    SceneObject& bare = CreateObject("bare");
    Rigidbody2D& none = bare.AddComponent<Rigidbody2D>();
    // Without a collider the inertia falls back to this disk at the default mass of 1, or 0.03125,
    // and not to zero.
    EXPECT_NEAR(none.Inertia(), 0.5f * 0.25f * 0.25f, 1e-6f);  // a disk of radius 0.25

    SceneObject& knife = CreateObject("knife");
    knife.AddComponent<BoxCollider2D>().SetSize({0.3f, 1.2f});
    Rigidbody2D& box = knife.AddComponent<Rigidbody2D>();
    box.SetMass(2);
    // A box has m (w² + h²) / 12, here 2 × 1.53 / 12 = 0.255.
    EXPECT_NEAR(box.Inertia(), 2 * (0.09f + 1.44f) / 12, 1e-5f);
    knife.transform().SetLocalScale({2, 2, 1});  // the shape is the size times the scale
    // Doubling both sides multiplies the inertia by four, to 1.02, because the mass stays at the 2
    // that was set. No frame runs in between, so the new scale has to count at once.
    EXPECT_NEAR(box.Inertia(), 2 * 4 * (0.09f + 1.44f) / 12, 1e-4f);
}

TEST_F(Rigidbody2DTest, AngularImpulseSpinsByImpulseOverInertia) {
    const struct {
        float mass;  // the inertia is the circle's, m r² / 2
        float impulse;
    } cases[] = {{4, 7}, {1, 1}, {16, -15}};
    for (const auto& c : cases) {
        Rigidbody2D& body = MakeBody({0, 0});
        body.SetGravityScale(0);
        body.SetMass(c.mass);
        // For mass 4 this is 0.5, so an impulse of 7 gives 14 rad/s, about 802 degrees a second.
        const float inertia = c.mass * 0.5f * 0.5f / 2;
        body.AddTorque(c.impulse, ForceMode2D::Impulse);
        const float degreesPerSecond = c.impulse / inertia * RadToDeg;
        EXPECT_NEAR(body.AngularVelocity(), degreesPerSecond, 1e-2f);
        Frames(6);
        // Six frames are 0.1 s. The angle is read back in the range 0 to 360, and fmod keeps the
        // sign of its first argument, so ten whole turns are added first: −43.0° becomes 317.0°.
        const float turned = std::fmod(degreesPerSecond * 0.1f + 3600.0f, 360.0f);
        EXPECT_NEAR(body.transform().EulerAngles().z, turned, 0.05f);
        Destroy(body.sceneObject());
    }
}

// A thrown knife moved by its transform that is knocked back: it turns
// dynamic in flight and must carry on from where its transform is.
class Thrown : public Behaviour {
public:
    int switchAtFrame = 5;
    Vector2 knock{0, -8};
    Vector3 switchedAt;
    Vector2 velocityRightAfter;

protected:
    void Update() override {
        Rigidbody2D& body = *GetComponent<Rigidbody2D>();
        if (Time::FrameCount() < switchAtFrame) {
            // Each frame moves the knife further than its own length of 1.2, so a body left at an
            // older pose would stand out in the test.
            transform().SetPosition(transform().Position() + Vector3{0, 1.7f, 0});
        } else if (Time::FrameCount() == switchAtFrame) {
            transform().SetPosition(transform().Position() + Vector3{0, 1.7f, 0});
            switchedAt = transform().Position();
            // The type has to change before the impulse, since a static body does not respond to
            // one.
            body.SetBodyType(RigidbodyType2D::Dynamic);
            body.AddForce(knock, ForceMode2D::Impulse);
            velocityRightAfter = body.Velocity();
        }
    }
};

TEST_F(Rigidbody2DTest, StaticBodyTurnedDynamicMidFlightStartsFromItsTransform) {
    SceneObject& knife = CreateObject("knife");
    knife.transform().SetPosition({0, -7, 0});
    knife.AddComponent<BoxCollider2D>().SetSize({0.3f, 1.2f});
    knife.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    Thrown& thrown = knife.AddComponent<Thrown>();
    // The last of these frames is the one in which the knife switches.
    Frames(thrown.switchAtFrame);
    EXPECT_EQ(thrown.velocityRightAfter.x, 0.0f);
    EXPECT_NEAR(thrown.velocityRightAfter.y, -8.0f, 1e-4f);

    Frames(1);
    // One step of gravity and motion is counted after the switch: −8.1635 units/s over 1/60 s, or
    // about 0.136 units down.
    const float v = -8.0f - 9.81f / 60.0f;
    const Vector3 p = knife.transform().Position();
    EXPECT_NEAR(p.y, thrown.switchedAt.y + v / 60.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, InactiveObjectHasNoBodyAndComesBackAtRestWhereItIs) {
    Rigidbody2D& body = MakeBody({0, 0});
    body.SetGravityScale(0);
    body.SetVelocity({5, 0});
    Frames(6);
    EXPECT_NEAR(body.transform().Position().x, 0.5f, 1e-4f);

    SceneObject& object = body.sceneObject();
    object.SetActive(false);
    Frames(6);
    EXPECT_NEAR(object.transform().Position().x, 0.5f, 1e-4f);
    // Not a shape while inactive.
    EXPECT_FALSE(Physics2D::Raycast({0.5f, -5}, {0, 1}));

    // Moved while it has no body, so the pose has to be picked up from the transform on
    // activation.
    object.transform().SetPosition({-3, 1, 0});
    object.SetActive(true);
    Frames(6);
    EXPECT_NEAR(object.transform().Position().x, -3.0f, 1e-5f);
    // Had the old 5 units/s survived, six frames would have carried it to −2.5.
    EXPECT_EQ(body.Velocity().x, 0.0f);
    EXPECT_TRUE(Physics2D::Raycast({-3, -5}, {0, 1}));
}

}  // namespace
