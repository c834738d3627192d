#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine_event.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

TEST(EventTest, SubscribersRunInOrderAndChangesDuringARaiseAreSafe) {
    Event<int> event;
    std::vector<int> calls;
    Event<int>::Token second = 0;
    event.Subscribe([&](int v) {
        calls.push_back(v);
        event.Unsubscribe(second);  // removed before its turn: not called
        event.Subscribe([&](int w) { calls.push_back(100 + w); });  // from the next raise
    });
    second = event.Subscribe([&](int v) { calls.push_back(-v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
    event.Clear();
    event.Raise(3);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, ASubscriberMayRemoveItselfWhileRunning) {
    Event<> event;
    int runs = 0;
    Event<>::Token self = 0;
    self = event.Subscribe([&] {
        ++runs;
        event.Unsubscribe(self);
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(runs, 1);
}

class EngineEventTest : public testing_support::EngineTest {};

TEST_F(EngineEventTest, ListenersOfDestroyedOwnersAreSkipped) {
    class View : public Behaviour {};
    EngineEvent<> event;
    SceneObject& object = CreateObject("view");
    View& view = object.AddComponent<View>();
    int owned = 0;
    int free = 0;
    event.AddListener(view, [&] { ++owned; });
    event.AddListener([&] { ++free; });
    event.Invoke();
    Destroy(object);
    event.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 2);
    event.RemoveAllListeners();
    EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
