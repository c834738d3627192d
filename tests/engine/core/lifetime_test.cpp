#include <gtest/gtest.h>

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
    ~Tracked() override { trace_->push_back(sceneObject().Name() + " freed"); }

protected:
    void OnDisable() override { trace_->push_back(sceneObject().Name() + " disabled"); }
    void OnDestroy() override { trace_->push_back(sceneObject().Name() + " destroyed"); }

private:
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
    EXPECT_NE(FindFirstObjectByType<Tracked>(), &second);
    Destroy(a);
    EXPECT_EQ(FindFirstObjectByType<Tracked>(), &second);
    b.SetActive(false);
    EXPECT_EQ(FindFirstObjectByType<Tracked>(), nullptr);
}

TEST_F(LifetimeTest, DelayedRemovalRunsAtTheEndOfTheDueFrame) {
    SceneObject& object = CreateObject("late");
    object.AddComponent<Tracked>(&trace);
    const Ref<SceneObject> ref(object);
    Destroy(object, 0.5f);  // 30 frames of 1/60 s
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(trace, (std::vector<std::string>{"late disabled", "late destroyed", "late freed"}));
}

TEST_F(LifetimeTest, DelayedRemovalOfAnObjectAlreadyGoneDoesNothing) {
    SceneObject& object = CreateObject("gone");
    object.AddComponent<Tracked>(&trace);
    Destroy(object, 0.1f);
    Destroy(object);
    Frames(10);
    EXPECT_EQ(trace, (std::vector<std::string>{"gone disabled", "gone destroyed", "gone freed"}));
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& object = CreateObject("host");
    Tracked& tracked = object.AddComponent<Tracked>(&trace);
    Destroy(tracked);
    EXPECT_EQ(object.GetComponent<Tracked>(), nullptr);
    Frames(1);
    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(trace.back(), "host freed");
}

TEST_F(LifetimeTest, ARefConvertsToItsBaseAndComparesByObject) {
    SceneObject& object = CreateObject("o");
    Tracked& tracked = object.AddComponent<Tracked>(&trace);
    const Ref<Behaviour> asBase = Ref<Tracked>(tracked);
    EXPECT_EQ(asBase.Get(), &tracked);
    EXPECT_TRUE(asBase == Ref<Tracked>(tracked));
    EXPECT_FALSE(Ref<Tracked>());
}

}  // namespace
