/*
 * Drives a swipe detector with scripted pointer input and checks which of its two static events
 * follows a release. Input takes one of two paths: Drag queues a press and a release through the
 * backend and lets two frames consume them, while SameFrameTap writes both flags into the input
 * state within one frame. Lambdas subscribed in SetUp record the outcome in swipes and failed,
 * which the tests compare along with the detector's finger positions. Because both events are
 * static, their subscribers do not belong to any one detector.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "hud/swipe_detector.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

using engine::Vector2;

// Stands in for a platform that reports a press and its release in the same
// frame: it runs before the detector and marks both on the frame's input.
class SameFrameTap : public engine::Behaviour {
public:
    std::optional<Vector2> at;

protected:
    void Update() override {
        if (!at) return;
        engine::InputState& input = engine::Runtime::Current().Input();
        input.pointerDown = true;
        input.pointerUp = true;
        input.pointerPosition = *at;
        // Cleared so that the tap lasts a single frame; left set, it would press and release again
        // on every update.
        at.reset();
    }
};

class SwipeDetectorTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SceneObject& object = engine::CreateObject("SwipeDetector");
        tap = &object.AddComponent<SameFrameTap>();
        detector = &object.AddComponent<SwipeDetector>();
        swiped = SwipeDetector::OnSwipe.Subscribe(
            [this](const SwipeData& swipe) { swipes.push_back(swipe); });
        swipeFailed = SwipeDetector::OnSwipeFailed.Subscribe([this] { ++failed; });
    }
    // Press in one frame, release in the next.
    void Drag(Vector2 from, Vector2 to) {
        Backend().PressPointer(from);
        Backend().ReleasePointer(to);
        Frames(2);
    }

    SameFrameTap* tap = nullptr;
    SwipeDetector* detector = nullptr;
    std::vector<SwipeData> swipes;
    int failed = 0;
    engine::Subscription swiped;
    engine::Subscription swipeFailed;
};

TEST_F(SwipeDetectorTest, AReleaseIsASwipeAlongTheLongerAxisOnlyPastTheThreshold) {
    // The default threshold is 200, and the distance must exceed it: 400 to 600 is 200 and fails,
    // 400 to 601 is 201 and counts. The longer axis picks the direction, so 250 across and 260 up
    // is Up, while 250 on both goes sideways.
    const struct {
        const char* what;
        Vector2 from;
        Vector2 to;
        std::optional<SwipeDirection> direction;  // none: a failed swipe
        float threshold = 200.0f;
    } cases[] = {
        {"150 px is too short", {400, 800}, {550, 800}, std::nullopt},
        {"exactly the threshold is too short", {400, 800}, {600, 800}, std::nullopt},
        {"exactly the threshold up is too short", {400, 800}, {400, 1000}, std::nullopt},
        {"just past it counts", {400, 800}, {601, 800}, SwipeDirection::Right},
        {"leftwards", {700, 800}, {400, 800}, SwipeDirection::Left},
        {"up the screen, where y grows", {500, 600}, {500, 900}, SwipeDirection::Up},
        {"down the screen", {500, 900}, {500, 600}, SwipeDirection::Down},
        {"a tie right and up is sideways", {400, 600}, {650, 850}, SwipeDirection::Right},
        {"a tie left and down is sideways", {650, 850}, {400, 600}, SwipeDirection::Left},
        {"more up than sideways", {400, 600}, {650, 860}, SwipeDirection::Up},
        {"short sideways, long down", {400, 900}, {550, 650}, SwipeDirection::Down},
        {"a threshold of 100 takes 150 px", {400, 800}, {550, 800}, SwipeDirection::Right, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One detector serves every row, so the records are emptied and the threshold is set again
        // each time.
        swipes.clear();
        failed = 0;
        detector->minDistanceForSwipe = c.threshold;
        Drag(c.from, c.to);
        if (!c.direction) {
            EXPECT_EQ(failed, 1);
            EXPECT_TRUE(swipes.empty());
            continue;
        }
        EXPECT_EQ(failed, 0);
        ASSERT_EQ(swipes.size(), 1u);
        EXPECT_EQ(swipes[0].Direction, *c.direction);
        EXPECT_EQ(swipes[0].StartPosition, c.from);
        EXPECT_EQ(swipes[0].EndPosition, c.to);
        EXPECT_EQ(detector->fingerUpPosition, c.to) << "caught up after the swipe";
    }
}

TEST_F(SwipeDetectorTest, APressAndReleaseInOneFrameMeasureNothing) {
    // A short drag leaves its press behind in fingerUpPosition; a release
    // measured against it would be an 800 px swipe.
    Drag({100, 800}, {250, 800});
    ASSERT_EQ(failed, 1);
    // The braced value needs its own parentheses, as the preprocessor would otherwise split it at
    // the comma.
    ASSERT_EQ(detector->fingerUpPosition, (Vector2{100, 800}));
    tap->at = Vector2{900, 800};
    Frames(1);
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(detector->fingerDownPosition, (Vector2{900, 800}));
    EXPECT_EQ(detector->fingerUpPosition, (Vector2{900, 800}));
}

TEST_F(SwipeDetectorTest, HoldingWithoutReleasingRaisesNothing) {
    // The pointer travels 500 px, well past the threshold, yet only a release is measured.
    Backend().PressPointer({400, 800});
    Backend().PressPointer({900, 800});  // still held: the pointer only moves
    Frames(5);
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(failed, 0);
}

TEST_F(SwipeDetectorTest, RestoringTheInitialStateDropsEverySubscriber) {
    SwipeDetector::RestoreInitialState();
    // One subscriber remains on each event although the fixture's two are gone; a 500 px drag and
    // a 50 px drag then reach neither record.
    EXPECT_EQ(SwipeDetector::OnSwipe.Count(), 1u);
    EXPECT_EQ(SwipeDetector::OnSwipeFailed.Count(), 1u);
    Drag({400, 800}, {900, 800});
    Drag({400, 800}, {450, 800});
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace tessaro
