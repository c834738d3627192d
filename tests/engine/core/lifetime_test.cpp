/*
 * Checks when objects and components stop counting as alive and when their memory goes. Destroy
 * ends a life at once: callbacks run, Refs turn empty and lookups no longer find it, while the
 * memory stays until the end of the frame. Tracked components write each stage into the fixture's
 * trace, so tests can tell the two moments apart by looking before and after a call to Frames. The
 * later part builds objects from templates and checks that they are complete before they wake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Tells the test when its memory is really freed.
class Tracked : public Behaviour {
public:
    explicit Tracked(std::vector<std::string>* trace) : trace_(trace) {}
    // Asks the scene object for its name, so a component must be freed while its object is still
    // in memory.
    ~Tracked() override { trace_->push_back(sceneObject().Name() + " freed"); }

protected:
    void OnDisable() override { trace_->push_back(sceneObject().Name() + " disabled"); }
    void OnDestroy() override { trace_->push_back(sceneObject().Name() + " destroyed"); }

private:
    // Not owned. The destructor still writes through it, so the list must outlive the component.
    std::vector<std::string>* trace_;
};

class LifetimeTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> trace;
};

TEST_F(LifetimeTest, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
    SceneObject& parent = CreateObject("parent");
    SceneObject& child = CreateObject("child", &parent.transform());
    Tracked& tracked = child.AddComponent<Tracked>(&trace);
    const Ref<SceneObject> parentRef(parent);
    const Ref<Tracked> trackedRef(tracked);

    // Only the child carries a component, so the entries below show that destruction reaches down
    // the tree.
    Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(trackedRef);
    EXPECT_EQ(trace, (std::vector<std::string>{"child disabled", "child destroyed"}));
    // Still in memory: the caller's stack stays valid until the frame ends.
    EXPECT_EQ(child.Name(), "child");

    Frames(1);
    EXPECT_EQ(trace.back(), "child freed");
    EXPECT_EQ(parentRef.Get(), nullptr);
}

TEST_F(LifetimeTest, DestroyedObjectsAreNoLongerFound) {
    SceneObject& a = CreateObject("a");
    a.AddComponent<Tracked>(&trace);
    SceneObject& b = CreateObject("b");
    Tracked& second = b.AddComponent<Tracked>(&trace);
    // With both alive the lookup gives the one on "a", so finding the second after the removal is
    // a real change.
    EXPECT_NE(FindFirstObjectByType<Tracked>(), &second);
    Destroy(a);
    EXPECT_EQ(FindFirstObjectByType<Tracked>(), &second);
    // An inactive object is passed over as well, though it is still alive.
    b.SetActive(false);
    EXPECT_EQ(FindFirstObjectByType<Tracked>(), nullptr);
}

TEST_F(LifetimeTest, DelayedRemovalRunsAtTheEndOfTheDueFrame) {
    SceneObject& object = CreateObject("late");
    object.AddComponent<Tracked>(&trace);
    const Ref<SceneObject> ref(object);
    Destroy(object, 0.5f);  // 30 frames of 1/60 s
    // After 29 frames about 0.483 s have passed, short of the 0.5 s asked for.
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    // All three stages fall in the due frame, so delayed removals must run before that frame frees
    // its dead objects.
    EXPECT_EQ(trace, (std::vector<std::string>{"late disabled", "late destroyed", "late freed"}));
}

TEST_F(LifetimeTest, DelayedRemovalOfAnObjectAlreadyGoneDoesNothing) {
    SceneObject& object = CreateObject("gone");
    object.AddComponent<Tracked>(&trace);
    Destroy(object, 0.1f);
    // Destroys the object ahead of its timer. At 1/60 s a frame the 0.1 s fall due around the
    // sixth frame, so ten frames take the leftover entry past its time, when the object's memory
    // is long gone.
    Destroy(object);
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"gone disabled", "gone destroyed", "gone freed"}));
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& object = CreateObject("host");
    Tracked& tracked = object.AddComponent<Tracked>(&trace);
    Destroy(tracked);
    // The lookup misses the component at once, though its memory goes only with the frame.
    EXPECT_EQ(object.GetComponent<Tracked>(), nullptr);
    Frames(1);
    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(trace.back(), "host freed");
}

TEST_F(LifetimeTest, AComponentAndThenItsObjectDestroyedInOneFrameAreBothFreed) {
    SceneObject& object = CreateObject("host");
    Tracked& first = object.AddComponent<Tracked>(&trace);
    object.AddComponent<Tracked>(&trace);
    SceneObject& other = CreateObject("other");
    Tracked& kept = other.AddComponent<Tracked>(&trace);
    Destroy(first);
    Destroy(kept);
    // The first component is already marked when its object goes too. It must be freed once, not
    // once for itself and once with the object.
    Destroy(object);
    Frames(1);
    // Two components, two entries: a third would mean a double free, a single one a leak.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "host freed"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "other freed"), 1);
    EXPECT_TRUE(other.IsAlive());
    EXPECT_TRUE(other.Components().empty());
}

TEST_F(LifetimeTest, ARefToABaseComparesByObject) {
    SceneObject& object = CreateObject("o");
    Tracked& tracked = object.AddComponent<Tracked>(&trace);
    // The Ref is to the base type, yet must equal a Ref to the derived type on the same component.
    const Ref<Behaviour> asBase(&tracked);
    EXPECT_EQ(asBase.Get(), &tracked);
    EXPECT_TRUE(asBase == Ref<Tracked>(tracked));
    EXPECT_FALSE(Ref<Tracked>());
}

}  // namespace

#include "engine/core/template.h"

namespace {

class Seeded : public Behaviour {
public:
    std::vector<std::string>* trace = nullptr;
    bool sawPoseInAwake = false;

protected:
    void Awake() override {
        trace->push_back(sceneObject().Name() + " awake");
        // True only if the pose is in place before Awake. Only the root's flag is checked, as the
        // blade stands elsewhere.
        sawPoseInAwake = transform().Position() == Vector3{1, 2, 0};
    }
    void OnEnable() override { trace->push_back(sceneObject().Name() + " enabled"); }
};

TEST_F(LifetimeTest, InstantiateBuildsATreeAndWakesItBeforeReturning) {
    const Template knife("knife", [this](SceneObject& root) {
        root.transform().SetLocalScale({2, 2, 2});
        // Awake dereferences this pointer, so the template must not wake a component until the
        // build function has returned.
        root.AddComponent<Seeded>().trace = &trace;
        SceneObject& blade = CreateObject("blade", &root.transform());
        // Doubled by the scale this is (0, 2, 0), turned by 90 degrees about z it is (-2, 0, 0),
        // and from the knife at (1, 2, 0) the blade ends at x = -1.
        blade.transform().SetLocalPosition({0, 1, 0});
        blade.AddComponent<Seeded>().trace = &trace;
    });
    SceneObject& parent = CreateObject("target");
    parent.transform().SetPosition({1, 0, 0});
    // The position is in world space: under a parent at x = 1 the knife must still stand at x = 1,
    // not 2.
    SceneObject& made =
        Instantiate(knife, {1, 2, 0}, Quaternion::Euler(0, 0, 90), &parent.transform());

    EXPECT_EQ(trace, (std::vector<std::string>{"knife awake", "blade awake", "knife enabled",
                                               "blade enabled"}));
    EXPECT_TRUE(made.GetComponent<Seeded>()->sawPoseInAwake);
    EXPECT_EQ(made.transform().Parent(), &parent.transform());
    EXPECT_NEAR(made.transform().Position().y, 2.0f, 1e-5f);
    // The blade is one unit along the knife's turned up, doubled by its scale.
    EXPECT_NEAR(made.transform().GetChild(0).Position().x, -1.0f, 1e-5f);

    // The third argument is the position used when Instantiate is given none.
    const Template atRest("rest", [](SceneObject&) {}, {0, -7, 0});
    EXPECT_EQ(Instantiate(atRest).transform().Position(), (Vector3{0, -7, 0}));
}

}  // namespace
