/*
 * Pins down what Event and its Subscription handles do when subscribers come, go, throw or raise
 * again, above all in the middle of a raise. A handle owns its subscriber, which is no longer
 * called once the handle is ended, destroyed or overwritten. Handles may outlive their event and
 * follow it when it is moved. The lambdas write to local counters and lists, which are then
 * compared with the exact calls expected. The last test ties a subscriber to a component, whose
 * destruction silences it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/core/subscription.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

TEST(EventTest, SubscribersRunInOrderAndChangesDuringARaiseAreSafe) {
    Event<int> event;
    std::vector<int> calls;
    // Both handles come before the first subscriber because its lambda captures them by reference.
    // They are inactive until something is assigned.
    Subscription second;
    Subscription added;
    const Subscription first = event.Subscribe([&](int v) {
        calls.push_back(v);
        second.End();  // ended before its turn: not called
        // Added once; called from the next raise.
        if (!added.Active()) added = event.Subscribe([&](int w) { calls.push_back(100 + w); });
    });
    second = event.Subscribe([&](int v) { calls.push_back(-v); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    // Now the subscriber added during the first raise takes part: 2 from the first, then 100 + 2.
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
    // The first and the added one; the ended one no longer counts.
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, ASubscriberMayEndItselfWhileRunning) {
    Event<> event;
    int runs = 0;
    // Declared apart from the assignment because the lambda refers to the handle that will hold
    // it.
    Subscription self;
    self = event.Subscribe([&] {
        ++runs;
        // The lambda is still running here, so the event must not free it before it returns.
        self.End();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, ASubscriberMayRaiseTheEventAgain) {
    Event<int> event;
    std::vector<int> calls;
    Subscription late;
    const Subscription outer = event.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            // Assigned at depth 0 only; otherwise the inner raise would subscribe once more and go
            // on raising.
            late = event.Subscribe([&](int d) { calls.push_back(10 + d); });
            event.Raise(1);  // a raise of its own: it already sees the one just added
        }
    });
    // The -1 keeps this subscriber's entries apart from the others': depth 0 gives -1 and depth 1
    // gives -2.
    const Subscription after = event.Subscribe([&](int depth) { calls.push_back(-depth - 1); });
    event.Raise(0);
    // Outer raise: 0, then the inner raise (1, after, late), then after; the
    // one added during the outer raise is not part of it.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, -2, 11, -1}));
}

// Every way a handle lets go ends its subscriber at once and leaves the others.
TEST(EventTest, AHandleEndsItsSubscriberWhicheverWayItGoes) {
    const struct {
        std::string way;
        // Gets the optional itself, so that a case can destroy the handle. The event and the
        // counter are there for the case that subscribes anew.
        std::function<void(std::optional<Subscription>&, Event<>&, int&)> end;
        // The handle holds a new subscriber instead.
        bool replaced = false;
    } cases[] = {
        {"destroyed", [](auto& handle, auto&, int&) { handle.reset(); }},
        {"End", [](auto& handle, auto&, int&) { handle->End(); }},
        {"End twice",
         [](auto& handle, auto&, int&) {
             handle->End();
             // The second call finds an empty handle and must not end the bystander instead.
             handle->End();
         }},
        {"assigned an empty handle", [](auto& handle, auto&, int&) { *handle = Subscription(); }},
        {"moved into a handle that goes",
         [](auto& handle, auto&, int&) { const Subscription taken = std::move(*handle); }},
        {"assigned another subscription",
         [](auto& handle, Event<>& event, int& other) {
             *handle = event.Subscribe([&other] { ++other; });
         },
         true},
    };
    // Each case starts with a new event. The first raise calls both subscribers, the second only
    // the bystander and a replacement if there is one, hence 1, 2 and 0 or 1.
    for (const auto& c : cases) {
        Event<> event;
        int ended = 0;
        int bystander = 0;
        int other = 0;
        std::optional<Subscription> handle = event.Subscribe([&] { ++ended; });
        const Subscription stays = event.Subscribe([&] { ++bystander; });
        event.Raise();
        c.end(handle, event, other);
        event.Raise();
        EXPECT_EQ(ended, 1) << c.way;
        EXPECT_EQ(bystander, 2) << c.way;
        EXPECT_EQ(other, c.replaced ? 1 : 0) << c.way;
        EXPECT_EQ(event.Count(), c.replaced ? 2u : 1u) << c.way;
        EXPECT_TRUE(stays.Active()) << c.way;
    }
}

TEST(EventTest, AMovedFromHandleEndsNothingAndTheNewOneHoldsTheSubscriber) {
    Event<> event;
    int calls = 0;
    Subscription from = event.Subscribe([&] { ++calls; });
    Subscription to = std::move(from);
    EXPECT_FALSE(from.Active());
    EXPECT_TRUE(to.Active());
    // End and assignment both let go of what a handle holds; on a moved-from handle they must not
    // reach the subscriber that now belongs to the other.
    from.End();
    from = Subscription();
    event.Raise();
    EXPECT_EQ(calls, 1) << "the moved-from handle ended nothing";
    to.End();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, TheEventMayGoBeforeItsHandles) {
    int calls = 0;
    // Outside the block, so that it outlives the event it subscribes to.
    Subscription handle;
    {
        Event<> event;
        handle = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    // The handle has to find out that the event is gone without reading the event's freed memory.
    EXPECT_FALSE(handle.Active());
    handle.End();  // nothing left to end; the sanitizers check the rest
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, ClearEndsEverySubscriberAndTheirHandlesEndNothingLater) {
    Event<> event;
    std::vector<int> calls;
    std::optional<Subscription> before = event.Subscribe([&] { calls.push_back(1); });
    event.Clear();
    EXPECT_FALSE(before->Active());
    // Subscribed while the old handle still exists, so that handle must be able to tell this
    // subscriber from its own even if it takes the same place.
    const Subscription after = event.Subscribe([&] { calls.push_back(2); });
    before.reset();  // must not take the subscriber that came after the clear
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_TRUE(after.Active());
}

TEST(EventTest, SubscriptionsFollowAMovedEvent) {
    Event<int> source;
    int sum = 0;
    Subscription handle = source.Subscribe([&](int v) { sum += v; });
    // The handle was made with the old object, so it cannot depend on that object's address: it
    // must end the subscriber in the new one.
    Event<int> moved = std::move(source);
    moved.Raise(3);
    EXPECT_TRUE(handle.Active());
    handle.End();
    // The sum stays at 3 because the 4 reaches nobody.
    moved.Raise(4);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(moved.Count(), 0u);
}

TEST(EventTest, APlainFunctionStaysUntilClear) {
    // Static so that the lambda can use it without a capture, which keeps it convertible to a
    // plain function.
    static int calls = 0;
    // A static keeps its value when the test is repeated in one process.
    calls = 0;
    Event<> event;
    event.SubscribeForever([] { ++calls; });
    event.Raise();
    EXPECT_EQ(event.Count(), 1u);
    event.Clear();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, WhatAnEndedSubscriberCapturedIsReleased) {
    Event<> event;
    auto held = std::make_shared<int>(0);
    Subscription handle = event.Subscribe([held] { ++*held; });
    const std::weak_ptr<int> watch = held;
    // From here the subscriber's capture is the sole owner, so the weak pointer shows when it is
    // freed.
    held.reset();
    event.Raise();
    // The handle itself lives on, so the release is due to End and not to its destructor.
    handle.End();
    EXPECT_TRUE(watch.expired())
        << "an ended subscriber's entry waits for reuse without its captures";
}

TEST(EventTest, CapturesFreedWithOneSubscriberMayEndAnother) {
    Event<> event;
    int calls = 0;
    // A handle kept in shared memory, so that another subscriber's captures can own it.
    auto other = std::make_shared<Subscription>(event.Subscribe([&] { ++calls; }));
    Subscription holder = event.Subscribe([other] {});
    other.reset();  // only the holder's captures keep it now
    holder.End();   // frees them, which ends the other in the middle of the clean-up
    event.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.Count(), 0u);
}

// A subscriber that throws ends the raise; ending one afterwards still frees it.
TEST(EventTest, AThrowingSubscriberLeavesTheEventWorking) {
    Event<> event;
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    // Moved into the capture, which leaves the subscriber as the only owner.
    Subscription counted = event.Subscribe([held = std::move(held)] { ++*held; });
    const Subscription throws = event.Subscribe([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    // If the event still took itself to be in a raise after the throw, it would hold the captures
    // back and the weak pointer would not expire.
    counted.End();
    EXPECT_TRUE(watch.expired()) << "the raise is over although it threw";
    EXPECT_EQ(event.Count(), 1u);
}

// A raise under way finishes even when a subscriber drops the event.
TEST(EventTest, ASubscriberMayDestroyTheEventItIsCalledBy) {
    // An optional lets a subscriber destroy the event on cue; in_place builds the event at once.
    std::optional<Event<>> event(std::in_place);
    std::vector<int> calls;
    const Subscription first = event->Subscribe([&] {
        calls.push_back(1);
        event.reset();
    });
    const Subscription second = event->Subscribe([&] { calls.push_back(2); });
    // The event object is gone after the first call, so the list being walked has to be kept alive
    // apart from it. The second subscriber is still called.
    event->Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active());
}

class OwnedEventTest : public testing_support::EngineTest {};

TEST_F(OwnedEventTest, SubscribersOfADestroyedOwnerAreSkippedUntilTheirHandleGoes) {
    class View : public Behaviour {};
    Event<> event;
    SceneObject& object = CreateObject("view");
    View& view = object.AddComponent<View>();
    int owned = 0;
    int free = 0;
    // Naming the view as owner ties the calls to its life; the handle stays active in its own
    // right.
    Subscription ownedHandle = event.Subscribe(view, [&] { ++owned; });
    const Subscription freeHandle = event.Subscribe([&] { ++free; });
    event.Raise();
    EXPECT_EQ(event.Count(), 2u);
    Destroy(object);
    event.Raise();
    EXPECT_EQ(owned, 1) << "skipped from the moment its owner is destroyed";
    EXPECT_EQ(free, 2);
    EXPECT_EQ(event.Count(), 1u) << "a raise would not call it";
    Frames(1);  // the owner is freed
    // The owner's memory is gone by now, so the check for a live owner must not read it.
    event.Raise();
    EXPECT_EQ(owned, 1);
    // Ending works after the owner has gone and leaves the free subscriber in place.
    ownedHandle.End();
    EXPECT_FALSE(ownedHandle.Active());
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
