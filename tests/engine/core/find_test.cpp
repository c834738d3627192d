/*
 * Checks the finds by type against a slow scan that walks the components and uses dynamic_cast.
 * One test makes up to 400 random changes to a scene and compares after each, so a list kept
 * between finds cannot drift from the scene unnoticed. The others cover walkers made and destroyed
 * within a frame, and a restarted engine. Order matters as well as content: results come in
 * creation order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "marked_components.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace component_testing;

namespace {

// Its own flag and every ancestor's, read afresh.
bool ActiveUpTheTree(const SceneObject& object) {
    // Starts with the object's own transform and ends above the root, where Parent() is null. One
    // inactive ancestor is enough for false.
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        if (!t->sceneObject().ActiveSelf()) return false;
    }
    return true;
}

// What the finds must agree with: every live component of an active object
// that casts to T, in creation order.
template <class T>
std::vector<T*> Scan() {
    std::vector<T*> found;
    for (Component* c : Runtime::Current().AllComponents()) {
        // A destroyed component may still be listed until a frame frees it, so being listed is not
        // enough.
        if (!c->IsAlive() || !ActiveUpTheTree(c->sceneObject())) continue;
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
}

template <class T>
void ExpectFindsAgreeWithScan(const std::string& when) {
    const std::vector<T*> expected = Scan<T>();
    EXPECT_EQ(FindObjectsByType<T>(), expected) << when;
    // With no match the first find has to return null, and otherwise the same object as the front
    // of the full list.
    EXPECT_EQ(FindFirstObjectByType<T>(), expected.empty() ? nullptr : expected.front()) << when;
}

void ExpectEveryFindAgrees(const std::string& when) {
    for (Component* c : Runtime::Current().AllComponents()) {
        if (!c->IsAlive()) continue;
        // Compares the engine's own answer with the walk up the tree, so a wrong active state is
        // reported apart from a wrong list.
        EXPECT_EQ(c->sceneObject().ActiveInHierarchy(), ActiveUpTheTree(c->sceneObject()))
            << c->sceneObject().Name() << ", " << when;
    }
    ExpectFindsAgreeWithScan<Component>(when);
    ExpectFindsAgreeWithScan<Behaviour>(when);
    ExpectFindsAgreeWithScan<Plain>(when);
    ExpectFindsAgreeWithScan<Walker>(when);
    ExpectFindsAgreeWithScan<MarkedWalker>(when);
    ExpectFindsAgreeWithScan<Marked>(when);
}

class FindTest : public testing_support::EngineTest {};

TEST_F(FindTest, FindsAgreeWithAScanOfEveryComponentThroughChanges) {
    // The fixed seed makes a failing step repeatable. The distribution's results may differ
    // between standard libraries, so the sequence holds for one of them.
    std::mt19937 draw(7);
    // The count must be at least 1, as 0 - 1 would wrap to the largest value. Callers check for an
    // empty list first.
    const auto pick = [&draw](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(draw);
    };
    // Entries are not removed when their object is destroyed; a Ref then gives null, where a raw
    // pointer would dangle.
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Component>> components;
    // Null when nothing has been made yet or when the object drawn is already destroyed, so each
    // use tests for it.
    const auto anyObject = [&]() -> SceneObject* {
        return objects.empty() ? nullptr : objects[pick(objects.size())].Get();
    };
    const std::function<void(SceneObject&)> attachSome = [&](SceneObject& object) {
        switch (pick(4)) {
            case 0: components.emplace_back(&object.AddComponent<Plain>()); break;
            case 1: components.emplace_back(&object.AddComponent<MarkedPlain>()); break;
            case 2: components.emplace_back(&object.AddComponent<Walker>()); break;
            default: components.emplace_back(&object.AddComponent<MarkedWalker>()); break;
        }
    };
    // Asked for before anything exists, so every list is made early and kept
    // up to date from then on.
    ExpectEveryFindAgrees("at the start");
    // A step whose object is null may change nothing; the comparison still runs.
    for (int step = 0; step < 400; ++step) {
        std::string what;
        SceneObject* object = anyObject();
        // Making an object has two of the eight numbers and destroying one has a single number, so
        // the scene tends to grow.
        switch (pick(8)) {
            case 0:
            case 1: {
                // The drawn object becomes the parent; without one the new object is a root.
                SceneObject& made = CreateObject("o" + std::to_string(step),
                                                 object ? &object->transform() : nullptr);
                objects.emplace_back(&made);
                attachSome(made);
                what = "made an object";
                break;
            }
            case 2:
                if (object) attachSome(*object);
                what = "attached a component";
                break;
            case 3:
                if (object) Destroy(*object);
                what = "destroyed an object";
                break;
            case 4:
                if (!components.empty()) {
                    // The component may be gone already, for instance with its object.
                    if (Component* c = components[pick(components.size())].Get()) Destroy(*c);
                }
                what = "destroyed a component";
                break;
            case 5:
                // Switches the object's own flag, which also changes whether the objects below it
                // are active in the hierarchy.
                if (object) object->SetActive(!object->ActiveSelf());
                what = "switched an object";
                break;
            case 6:
                // A parent from below the object would close a loop in the tree, so that draw is
                // skipped. Otherwise one move in three makes the object a root.
                if (SceneObject* parent = anyObject();
                    object && parent && !parent->transform().IsChildOf(object->transform()))
                    object->transform().SetParent(pick(3) == 0 ? nullptr : &parent->transform());
                what = "moved an object";
                break;
            default:
                // Lets the engine free what was destroyed, so the lists are compared both before
                // and after the memory goes.
                Frames(1);
                what = "ran a frame";
                break;
        }
        ExpectEveryFindAgrees("step " + std::to_string(step) + ": " + what);
        // Stops at the first wrong step, since the ones after it would mostly repeat the same
        // failure.
        if (HasFailure()) return;
    }
}

// Makes an object with a walker in its Update and destroys the one made before.
class Spawner : public Behaviour {
public:
    std::vector<Ref<Walker>> made;
    std::vector<std::size_t> seenInUpdate;

protected:
    void Update() override {
        // Destroys the walker alone, not the object it sits on. This comes before the new one is
        // made, so the count below is 1 and not 2.
        if (!made.empty() && made.back()) Destroy(*made.back());
        made.emplace_back(&CreateObject("spawned").AddComponent<Walker>());
        seenInUpdate.push_back(FindObjectsByType<Walker>().size());
    }
};

// Counts walkers after every Update of the frame.
class Counter : public Behaviour {
public:
    std::vector<std::size_t> seen;

protected:
    // LateUpdate follows the Updates of the frame, so the count holds whichever of the two objects
    // was made first.
    void LateUpdate() override { seen.push_back(FindObjectsByType<Walker>().size()); }
};

TEST_F(FindTest, AComponentAddedOrDestroyedMidFrameIsFoundOrLostAtOnce) {
    Counter& counter = CreateObject("counter").AddComponent<Counter>();
    Spawner& spawner = CreateObject("spawner").AddComponent<Spawner>();
    // Asks before there is a walker, so the frames below test a list that already exists and has
    // to be kept up to date.
    EXPECT_EQ(FindFirstObjectByType<Walker>(), nullptr);
    Frames(3);
    // Each frame's walker is there in the frame it was made; from the second
    // frame the older one is gone in the same frame.
    EXPECT_EQ(spawner.seenInUpdate, (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(counter.seen, (std::vector<std::size_t>{1, 1, 1}));
    // Of the three walkers made, only the last is alive.
    EXPECT_EQ(FindFirstObjectByType<Walker>(), spawner.made.back().Get());
}

TEST_F(FindTest, ANewEngineFindsNothingOfTheLastOne) {
    CreateObject("old").AddComponent<MarkedWalker>();
    // Makes sure the old engine has an answer to leave behind; otherwise the null after the
    // restart would prove nothing.
    ASSERT_NE(FindFirstObjectByType<Marked>(), nullptr);
    RestartEngine();
    EXPECT_EQ(FindFirstObjectByType<Marked>(), nullptr);
    EXPECT_TRUE(FindObjectsByType<Walker>().empty());
    // A list left over from the old engine would put its freed walker before this one.
    Walker& fresh = CreateObject("new").AddComponent<Walker>();
    EXPECT_EQ(FindFirstObjectByType<Walker>(), &fresh);
}

}  // namespace
