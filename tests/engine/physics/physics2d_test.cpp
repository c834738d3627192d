#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

class Physics2DTest : public testing_support::EngineTest {
protected:
    // The position is in world space even under a parent, and it is set before the collider is
    // added.
    template <class C>
    C& Make(const char* name, Vector3 position, Transform* parent = nullptr) {
        SceneObject& object = CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object.AddComponent<C>();
    }
};

TEST_F(Physics2DTest, RaycastReturnsTheClosestSolidHit) {
    // Made farthest first: Box2D reports fixtures in no particular order.
    BoxCollider2D& far = Make<BoxCollider2D>("far", {8, 0});
    CircleCollider2D& near = Make<CircleCollider2D>("near", {4, 0});
    CircleCollider2D& trigger = Make<CircleCollider2D>("trigger", {2, 0});
    trigger.SetIsTrigger(true);
    // The ray starts inside this box, and a shape that contains the start is not reported.
    BoxCollider2D& around = Make<BoxCollider2D>("around origin", {0, 0});

    // The direction has length 2 but counts only as a direction: the circle's near side is at 4 -
    // 0.5 = 3.5, and the distance is 3.5, not 1.75. The fraction is relative to the length asked
    // for, 3.5 / 10 = 0.35.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &near);
    EXPECT_EQ(hit.transform, &near.transform());
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.35f, 1e-5f);

    // Unbounded, the same; too short, nothing.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, &near);
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}).distance, 3.5f, 1e-4f);
    // Stops 0.1 short of the circle's near side.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.4f));

    // Once the near one is gone the far one is met; a ray from outside
    // the box around the origin meets it.
    near.SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, &far);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, &around);
    // Rays never meet triggers.
    around.SetEnabled(false);
    // Only the trigger is left enabled on the ray's path now.
    far.SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

TEST_F(Physics2DTest, DegenerateRaysMeetNothing) {
    Make<CircleCollider2D>("ball", {3, 0});
    // Shows that the ball can be hit from here, so the misses below are due to the rays
    // themselves.
    ASSERT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}));
    // A zero direction cannot be normalised, whatever the length. NaN needs its own row because it
    // compares false with everything, so a plain test for distance <= 0 would let it through.
    const struct {
        Vector2 direction;
        float distance;
    } cases[] = {{{0, 0}, 10},
                 {{0, 0}, Infinity},
                 {{1, 0}, 0},
                 {{1, 0}, -1},
                 {{1, 0}, std::numeric_limits<float>::quiet_NaN()}};
    for (const auto& c : cases) {
        EXPECT_FALSE(Physics2D::Raycast({0, 0}, c.direction, c.distance));
    }
}

TEST_F(Physics2DTest, ChildrenOfATurningParentAreMetWhereTheyAreNow) {
    enum class Body { None, Static, Kinematic };
    // Runs the same moves for a collider with no body of its own, a static one and a kinematic
    // one; in each case it is only the parent's transform that changes.
    for (const Body kind : {Body::None, Body::Static, Body::Kinematic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SceneObject& target = CreateObject("target");
        BoxCollider2D& child = Make<BoxCollider2D>("stuck", {2, 0}, &target.transform());
        if (kind != Body::None) {
            child.sceneObject().AddComponent<Rigidbody2D>().SetBodyType(
                kind == Body::Static ? RigidbodyType2D::Static : RigidbodyType2D::Kinematic);
        }
        Frames(1);
        ASSERT_EQ(Physics2D::Raycast({2, -5}, {0, 1}).collider, &child);

        // Turned a quarter, with no step in between.
        target.transform().SetEulerAngles({0, 0, 90});
        // The quarter turn takes the child from (2, 0) to (0, 2), so its old place must be empty
        // at once. The ray along y = 2 then meets its left face at -0.5.
        EXPECT_FALSE(Physics2D::Raycast({2, -5}, {0, 1}));
        const RaycastHit2D hit = Physics2D::Raycast({-5, 2}, {1, 0});
        EXPECT_EQ(hit.collider, &child);
        EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
        // And moved.
        target.transform().SetPosition({0, 3, 0});
        // The parent's move lifts the child to (0, 5), and its left face stays at x = -0.5.
        EXPECT_NEAR(Physics2D::Raycast({-5, 5}, {1, 0}).point.x, -0.5f, 1e-4f);
        Destroy(target);
        Frames(1);
    }
}

// Stuck in something with a body, static and kinematic things and colliders
// with no body ride on it: no body of their own, met where they are now as
// the carrier turns or they move on it; pushed, one gets its own and falls.
TEST_F(Physics2DTest, ThingsStuckInABodyRideOnIt) {
    CircleCollider2D& target = Make<CircleCollider2D>("target", {0, 0, 0});
    target.SetRadius(1.0f);
    Transform& carrier = target.transform();
    BoxCollider2D& still = Make<BoxCollider2D>("static", {2, 0}, &carrier);
    still.sceneObject().AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
    BoxCollider2D& bare = Make<BoxCollider2D>("no body", {0, 2}, &carrier);
    BoxCollider2D& moving = Make<BoxCollider2D>("kinematic", {-2, 0}, &carrier);
    Rigidbody2D& pushed = moving.sceneObject().AddComponent<Rigidbody2D>();
    pushed.SetBodyType(RigidbodyType2D::Kinematic);
    Frames(1);
    EXPECT_EQ(Runtime::Current().Physics().BodyCount(), 1) << "the target's alone";
    EXPECT_EQ(Physics2D::Raycast({2, -5}, {0, 1}).collider, &still);
    EXPECT_EQ(Physics2D::Raycast({-5, 2}, {1, 0}).collider, &bare);

    // A quarter turn: each is met where it stands now.
    carrier.SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::Raycast({-5, 2}, {1, 0}).collider, &still);
    EXPECT_NEAR(Physics2D::Raycast({-5, 2}, {1, 0}).point.x, -0.5f, 1e-4f);
    EXPECT_EQ(Physics2D::Raycast({-5, -2}, {1, 0}).collider, &moving);
    // Moved on the carrier.
    still.transform().SetLocalPosition({3, 0, 0});
    EXPECT_NEAR(Physics2D::Raycast({-5, 3}, {1, 0}).point.x, -0.5f, 1e-4f);
    Frames(1);
    EXPECT_EQ(Runtime::Current().Physics().BodyCount(), 1);

    // Pushed: a body of its own, which falls.
    pushed.SetBodyType(RigidbodyType2D::Dynamic);
    pushed.AddForce({0, 1}, ForceMode2D::Impulse);
    EXPECT_EQ(Runtime::Current().Physics().BodyCount(), 2);
    const float before = moving.transform().Position().y;
    Frames(30);
    EXPECT_LT(moving.transform().Position().y, before - 0.1f);
    // The carrier gone, what rode on it goes with it.
    Destroy(target.sceneObject());
    Frames(1);
    EXPECT_FALSE(Physics2D::Raycast({-5, 3}, {1, 0}));
}

TEST_F(Physics2DTest, ShapesAreTheirSizeTimesTheWorldScale) {
    // The hit lies at minus the half width after scaling. Under a parent the scales multiply: 0.5
    // * 3 * 0.5 = 0.75. A circle stays round and takes the larger axis, 0.5 * 4 = 2, while a
    // negative scale counts by its size, so the mirrored box still reaches 1 to each side.
    const struct {
        const char* what;
        Vector3 parentScale;
        Vector3 ownScale;
        bool box;
        float hitX;  // a ray along +x from x = -10 meets the shape here
    } cases[] = {
        {"circle scaled 2", {1, 1, 1}, {2, 2, 1}, false, -1.0f},
        {"circle under a parent", {3, 3, 1}, {0.5f, 0.5f, 1}, false, -0.75f},
        {"circle takes the larger", {1, 1, 1}, {1, 4, 1}, false, -2.0f},
        {"box stretched in x", {1, 1, 1}, {4, 1, 1}, true, -2.0f},
        {"box mirrored", {1, 1, 1}, {-2, 1, 1}, true, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& parent = CreateObject("parent");
        parent.transform().SetLocalScale(c.parentScale);
        SceneObject& object = CreateObject("shape", &parent.transform());
        object.transform().SetLocalScale(c.ownScale);
        if (c.box) {
            object.AddComponent<BoxCollider2D>();
        } else {
            object.AddComponent<CircleCollider2D>();
        }
        EXPECT_NEAR(Physics2D::Raycast({-10, 0}, {1, 0}).point.x, c.hitX, 1e-4f);
        // The shape is a child of this object and goes with it.
        Destroy(parent);
        Frames(1);
    }

    // The collider's own size stays its own; the shape follows a change of scale.
    CircleCollider2D& ball = Make<CircleCollider2D>("ball", {0, 0});
    EXPECT_NEAR(Physics2D::Raycast({-10, 0}, {1, 0}).point.x, -0.5f, 1e-4f);
    ball.transform().SetLocalScale({3, 3, 1});
    // Scaling changes the shape in the world but is not written back into the radius.
    EXPECT_EQ(ball.Radius(), 0.5f);
    EXPECT_NEAR(Physics2D::Raycast({-10, 0}, {1, 0}).point.x, -1.5f, 1e-4f);
    ball.SetRadius(1);
    ball.SetOffset({0, 1});  // local space: 3 up in the world
    // Radius 1 and offset 1 are both multiplied by the scale of 3, so the circle is centred on (0,
    // 3) and its left side is at x = -3.
    EXPECT_NEAR(Physics2D::Raycast({-10, 3}, {1, 0}).point.x, -3.0f, 1e-4f);
}

TEST_F(Physics2DTest, EdgesAreMetFromBothSides) {
    EdgeCollider2D& floor = Make<EdgeCollider2D>("floor", {0, -2});
    floor.SetPoints({{-5, 0}, {0, 1}, {5, 0}});
    const RaycastHit2D fromAbove = Physics2D::Raycast({0, 5}, {0, -1});
    // The middle point is 1 above the object's origin at y = -2, hence -1.
    EXPECT_NEAR(fromAbove.point.y, -1.0f, 1e-4f);
    // Halfway down the right segment the local height is 0.5, so the ray from below meets it at -2
    // + 0.5 = -1.5.
    EXPECT_NEAR(Physics2D::Raycast({2.5f, -5}, {0, 1}).point.y, -1.5f, 1e-4f);
}

TEST_F(Physics2DTest, OnlyLiveEnabledCollidersOfActiveObjectsCount) {
    SceneObject& parent = CreateObject("parent");
    CircleCollider2D& ball = Make<CircleCollider2D>("ball", {3, 0}, &parent.transform());
    // Casts afresh on each call, so every check sees the state left by the line before it.
    const auto met = [] { return static_cast<bool>(Physics2D::Raycast({0, 0}, {1, 0})); };
    ASSERT_TRUE(met());

    ball.SetEnabled(false);
    EXPECT_FALSE(met());
    ball.SetEnabled(true);
    EXPECT_TRUE(met());

    ball.sceneObject().SetActive(false);
    EXPECT_FALSE(met());
    ball.sceneObject().SetActive(true);
    // The ball's own flag is on again here; an inactive parent alone is enough to take it out.
    parent.SetActive(false);
    EXPECT_FALSE(met());
    parent.SetActive(true);
    EXPECT_TRUE(met());

    Destroy(ball);  // the component alone, in the middle of a frame
    // The collider must stop counting as soon as Destroy is called, and the frame that follows
    // must not bring it back.
    EXPECT_FALSE(met());
    Frames(1);
    EXPECT_FALSE(met());
}

}  // namespace
