/*
 * Builds small object trees and checks that world poses, change stamps, sibling order, component
 * searches and enable callbacks follow from local values and parent links. No test here steps a
 * frame, so each change has to show in the very next read. Most rotations are about z, which lets
 * the expected positions be worked out in the plane.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Compares each axis separately and without stopping, so one failure does not hide the others.
// Callers that compare Euler angles pass a wider tolerance than the default, because the trip
// through a quaternion costs precision.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    // Each output is the input wrapped by whole turns: -90 becomes 270 and 450 becomes 90. A
    // quaternion does not remember which triple made it, so the rows keep x within 90 degrees of
    // zero, where the same triple can be expected back.
    const struct {
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{0, 0, -90}, {0, 0, 270}},         {{0, 0, 450}, {0, 0, 90}},
        {{0, 0, 359.5f}, {0, 0, 359.5f}},   {{30, 0, 0}, {30, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},           {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
    };
    for (const auto& c : cases) {
        ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 2e-3f);
    }
}

TEST_F(TransformTest, RotationsComposeZThenXThenY) {
    // Turning (1, 0, 0) by z 90 gives (0, 1, 0); x 90 then lifts it to (0, 0, 1).
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3{1, 0, 0}, {0, 0, 1});
    // Half a turn about x mirrors y: what a flipped particle effect relies on.
    ExpectNear(Quaternion::Euler(180, 0, 0) * Vector3{1, 2, 0}, {1, -2, 0});
}

TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    SceneObject& target = CreateObject("target");
    target.transform().SetPosition({0, 2.5f, 0});
    target.transform().SetEulerAngles({0, 0, 90});
    target.transform().SetLocalScale({2, 2, 1});
    SceneObject& knife = CreateObject("knife", &target.transform());
    knife.transform().SetLocalPosition({0, -1, 0});

    // The local (0, -1) is scaled to (0, -2), turned by 90 degrees to (2, 0), then moved by (0,
    // 2.5) to (2, 2.5).
    ExpectNear(knife.transform().Position(), {2, 2.5f, 0});
    ExpectNear(knife.transform().EulerAngles(), {0, 0, 90}, 1e-3f);
    ExpectNear(knife.transform().LossyScale(), {2, 2, 1});

    target.transform().SetEulerAngles({0, 0, 180});
    // At 180 degrees the scaled offset (0, -2) becomes (0, 2), and 2.5 + 2 = 4.5. The inverse
    // below undoes move, turn and scale to get the local point back.
    ExpectNear(knife.transform().Position(), {0, 4.5f, 0});
    ExpectNear(target.transform().InverseTransformPoint({0, 4.5f, 0}), {0, -1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    SceneObject& target = CreateObject("target");
    target.transform().SetPosition({1, 2, 0});
    target.transform().SetEulerAngles({0, 0, 30});
    target.transform().SetLocalScale({2, 2, 2});
    SceneObject& knife = CreateObject("knife");
    knife.transform().SetPosition({0, -7, 0});
    knife.transform().SetEulerAngles({0, 0, 10});

    // Without a second argument SetParent keeps the world pose, so the local values have to
    // change: under a parent scaled by 2 the local scale becomes 0.5 for the world scale to stay
    // 1.
    knife.transform().SetParent(&target.transform());
    ExpectNear(knife.transform().Position(), {0, -7, 0});
    ExpectNear(knife.transform().EulerAngles(), {0, 0, 10}, 1e-3f);
    ExpectNear(knife.transform().LossyScale(), {1, 1, 1});

    target.transform().SetEulerAngles({0, 0, 120});
    // The parent turned from 30 to 120 degrees and carried the knife along, from 10 to 100.
    // Detaching must keep this carried pose, not the one from before the attachment.
    const Vector3 turned = knife.transform().Position();
    knife.transform().SetParent(nullptr);
    ExpectNear(knife.transform().Position(), turned);
    ExpectNear(knife.transform().EulerAngles(), {0, 0, 100}, 1e-3f);
    EXPECT_EQ(&knife.transform().Root(), &knife.transform());

    // With false the local values are kept instead. The knife was a root, so its local position
    // was equal to its world position.
    knife.transform().SetParent(&target.transform(), false);
    ExpectNear(knife.transform().LocalPosition(), turned);
}

// A pose read once is kept against the world stamp: every change that can
// move the world pose, here or above, must move it; reading and sibling
// order must not.
TEST_F(TransformTest, TheWorldStampMovesWithEveryChangeOfTheWorldPose) {
    Transform& root = CreateObject("root").transform();
    Transform& middle = CreateObject("middle", &root).transform();
    Transform& leaf = CreateObject("leaf", &middle).transform();
    Transform& other = CreateObject("other").transform();
    // The rows run in order on one tree and build on each other. Setting the middle's world
    // rotation to identity is a real change only because the root was turned by 30 degrees
    // earlier, and the last row expects no move because the middle has by then left the root. The
    // new parent keeps the world pose, yet the stamp must still move.
    const struct {
        const char* what;
        std::function<void()> change;
        bool moves;
    } cases[] = {
        {"reading the pose",
         [&] {
             (void)leaf.Position();
             (void)leaf.Rotation();
         },
         false},
        {"a sibling order", [&] { other.SetAsFirstSibling(); }, false},
        {"the leaf's position",
         [&] {
             leaf.SetLocalPosition({1, 0, 0});
         },
         true},
        {"the root's rotation",
         [&] {
             root.SetLocalEulerAngles({0, 0, 30});
         },
         true},
        {"the middle's scale",
         [&] {
             middle.SetLocalScale({2, 2, 1});
         },
         true},
        {"the middle's world rotation", [&] { middle.SetRotation(Quaternion::Identity()); }, true},
        {"the root's world position",
         [&] {
             root.SetPosition({0, 5, 0});
         },
         true},
        {"a new parent above", [&] { middle.SetParent(&other, true); }, true},
        {"the new parent's position",
         [&] {
             other.SetLocalPosition({3, 0, 0});
         },
         true},
        {"the old root, no longer above",
         [&] {
             root.SetLocalPosition({9, 9, 0});
         },
         false},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = leaf.WorldStamp();
        c.change();
        // Stamps are compared only for being different; nothing here relies on their size or
        // direction.
        EXPECT_EQ(leaf.WorldStamp() != before, c.moves) << c.what;
    }
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& a = CreateObject("a", &parent.transform());
    SceneObject& b = CreateObject("b", &parent.transform());
    SceneObject& c = CreateObject("c", &parent.transform());
    // The order goes from a, b, c to c, a, b, and then to c, b, a once a is sent to the end.
    c.transform().SetAsFirstSibling();
    a.transform().SetAsLastSibling();
    EXPECT_EQ(&parent.transform().GetChild(0), &c.transform());
    EXPECT_EQ(&parent.transform().GetChild(1), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
    // An index past the end is clamped to the last place, which is 2 among three children.
    b.transform().SetSiblingIndex(99);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2);
}

TEST_F(TransformTest, AParentCannotMoveUnderItsOwnChild) {
    LogCapture log;
    SceneObject& parent = CreateObject("parent");
    SceneObject& child = CreateObject("child", &parent.transform());
    // Accepting this would close a loop of parent links with no root, and a walk up the chain
    // would never end. The refusal must leave both existing links untouched.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().Parent(), nullptr);
    EXPECT_EQ(child.transform().Parent(), &parent.transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "under its own descendant"));
}

class Part : public Behaviour {};
class Other : public Behaviour {};

TEST_F(TransformTest, ComponentsAreFoundDepthFirstSkippingInactiveUnlessAsked) {
    SceneObject& root = CreateObject("root");
    Part& rootPart = root.AddComponent<Part>();
    SceneObject& off = CreateObject("off", &root.transform());
    Part& offPart = off.AddComponent<Part>();
    SceneObject& deep = CreateObject("deep", &off.transform());
    Part& deepPart = deep.AddComponent<Part>();
    SceneObject& on = CreateObject("on", &root.transform());
    Part& onPart = on.AddComponent<Part>();
    on.AddComponent<Other>();
    // Hides deep as well, although deep's own active flag is not changed: being active depends on
    // the whole chain above.
    off.SetActive(false);

    EXPECT_EQ(root.GetComponentsInChildren<Part>(), (std::vector<Part*>{&rootPart, &onPart}));
    // Depth first means that deep, below off, comes before off's sibling on.
    EXPECT_EQ(root.GetComponentsInChildren<Part>(true),
              (std::vector<Part*>{&rootPart, &offPart, &deepPart, &onPart}));
    EXPECT_NE(on.GetComponent<Other>(), nullptr);
    // GetComponent looks at the object itself only; the Other on its child does not count.
    EXPECT_EQ(root.GetComponent<Other>(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesAndBack) {
    class Counter : public Behaviour {
    public:
        int enables = 0;
        int disables = 0;

    protected:
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    SceneObject& hidden = CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& object = CreateObject("object");
    Counter& counter = object.AddComponent<Counter>();
    object.transform().SetParent(&hidden.transform());
    EXPECT_EQ(counter.disables, 1);
    object.transform().SetParent(nullptr);
    // The first enable came when the component was added to an active object, the second comes
    // from leaving the inactive parent.
    EXPECT_EQ(counter.enables, 2);
}

}  // namespace
