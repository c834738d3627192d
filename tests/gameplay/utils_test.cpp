/*
 * Runs the movement, easing, chance, raycast and delayed-destroy helpers in a headless engine and
 * checks where objects end up and how many frames that takes. A test starts routines on a Host,
 * steps time with Frames and then reads the result; FramesToFinish does the stepping when the
 * length itself is the question. StartRoutine runs a routine up to its first wait at once, so a
 * change can show before the next frame. Frames last 1/60 s unless a test calls Restart, which
 * comes before its objects are made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_raycast.h"
#include "gameplay/destroyer.h"
#include "motion/lerp_extensions.h"
#include "motion/utils.h"
#include "support/game_fixture.h"

using engine::Routine;
using engine::SceneObject;
using engine::Ticks;
using engine::TicksPerSecond;
using engine::Vector2;
using engine::Vector3;

namespace tessaro {
namespace {

class Host : public engine::Behaviour {};

class UtilsTest : public testing_support::GameTest {
protected:
    // Routines started between frames read the last frame's duration: run one.
    void SetUp() override {
        GameTest::SetUp();
        Frames(1);
    }
    void Restart(engine::HeadlessBackend::Options options) {
        StartEngine(options);
        Frames(1);
    }
    Host& MakeHost() { return engine::CreateObject("host").AddComponent<Host>(); }
    // Frames until the routine ends (it must end within `limit`).
    int FramesToFinish(Host& host, Routine routine, int limit = 1000) {
        bool done = false;
        // The lambda captures nothing: its closure dies at the end of this statement, while the
        // routine may run on for many frames. Parameters are kept in the coroutine frame, so r and
        // d stay valid.
        host.StartRoutine([](Routine r, bool* d) -> Routine {
            co_await r;
            *d = true;
        }(std::move(routine), &done));
        // A routine that ends inside StartRoutine has already set done, so the loop is skipped and
        // the result is 0.
        int frames = 0;
        while (!done && frames < limit) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(done);
        return frames;
    }
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(UtilsTest, FrameCountedMovesTakeTheirFramesWhateverTheFrameRate) {
    // Steps are counted at 60 a second: 0.2 s gives 12, and 0.21 s gives 12.6, rounded to 13. Zero
    // and negative durations give no change.
    const struct {
        float duration;
        int changes;
    } cases[] = {{0.2f, 12}, {0.21f, 13}, {0.0f, 0}, {-1.0f, 0}, {1.0f / 60.0f, 1}};
    for (const auto& c : cases) {
        // At 30 frames a second the 12 steps of 0.2 s take 12 frames, 0.4 s of engine time; a move
        // driven by time would be done after 6.
        Restart({.frameDuration = TicksPerSecond / 30});
        Host& host = MakeHost();
        SceneObject& label = engine::CreateObject("label");
        int changes = 0;
        Vector3 last = label.transform().Position();
        host.StartRoutine(Utils::MoveTo(label.transform(), {6, 3, 0}, c.duration));
        // The position is compared before the frame runs, so a change made within StartRoutine
        // counts in round 0. Twenty rounds leave room past the longest case of 13.
        for (int i = 0; i < 20; ++i) {
            if (!(label.transform().Position() == last)) ++changes;
            last = label.transform().Position();
            Frames(1);
        }
        EXPECT_EQ(changes, c.changes) << c.duration;
        if (c.changes > 0) {
            EXPECT_EQ(label.transform().Position(), (Vector3{6, 3, 0})) << "ends exactly on it";
        }
    }
}

TEST_F(UtilsTest, FrameCountedScaleAndRotateEndExactly) {
    Host& host = MakeHost();
    SceneObject& object = engine::CreateObject("o");
    object.transform().SetLocalScale({0, 0, 0});
    host.StartRoutine(Utils::ScaleTo(object.transform(), {1, 1, 1}));
    host.StartRoutine(Utils::RotateTo(object.transform(), {0, 0, 90}, 0.1f));
    Frames(12);
    EXPECT_EQ(object.transform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_NEAR(object.transform().LocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(UtilsTest, TimedMoveFollowsFrameTimeAndFlattensZ) {
    Host& host = MakeHost();
    SceneObject& knife = engine::CreateObject("knife");
    knife.transform().SetPosition({0, 0, 5});
    // The first change comes in the frame it starts: 1/60 of 0.1 s.
    host.StartRoutine(Utils::MoveToPositionRoutine(knife.transform(), {0, -7}, {0, 3}, 0.1f));
    // One step covers (1/60) / 0.1 = 1/6 of the 10 units from -7 to 3, so y is about -5.33.
    ExpectNear(knife.transform().Position(), {0, -7 + 10.0f / 6.0f, 0});
    Frames(6);
    ExpectNear(knife.transform().Position(), {0, 3, 0});

    SceneObject& parent = engine::CreateObject("target");
    parent.transform().SetPosition({0, 2.5f, 0});
    // Under a parent at y 2.5 the local end -1.6 lies at world y 0.9, so a move in world space
    // would miss the check below.
    knife.transform().SetParent(&parent.transform());
    host.StartRoutine(
        Utils::MoveToLocalPositionRoutine(knife.transform(), {0, 0}, {0, -1.6f}, 0.05f));
    Frames(3);
    ExpectNear(knife.transform().LocalPosition(), {0, -1.6f, 0});
}

TEST_F(UtilsTest, ZeroTimeChangesNothing) {
    Host& host = MakeHost();
    SceneObject& o = engine::CreateObject("o");
    o.transform().SetPosition({1, 1, 1});
    EXPECT_EQ(
        FramesToFinish(host, Utils::MoveToPositionRoutine(o.transform(), {5, 5}, {6, 6}, 0.0f)), 0);
    EXPECT_EQ(o.transform().Position(), (Vector3{1, 1, 1}));
}

TEST_F(UtilsTest, EasedTurnStopsShortWhenTheCurveComesBackBelowOne) {
    // Frames of 0.275 s over a 1 s turn: the last fraction is 1.1.
    Restart({.frameDuration = TicksPerSecond * 275 / 1000});
    Host& host = MakeHost();
    SceneObject& target = engine::CreateObject("target");
    host.StartRoutine(Utils::RotateToAngleRoutine(target.transform(), {0, 0, 0}, {0, 0, 100},
                                                  LerpType::EaseOutQuad, 1.0f));
    Frames(5);
    // The fractions run 0.275, 0.55, 0.825, 1.1. EaseOutQuad at 1.1 gives 1.1 * (2 - 1.1) = 0.99,
    // so the turn rests at 99 of 100 degrees.
    EXPECT_NEAR(target.transform().EulerAngles().z, 99.0f, 1e-3f);

    // EaseInQuad squares the same 1.1 to 1.21, and a value above one is held at the full 100
    // degrees rather than 121.
    host.StartRoutine(Utils::RotateToAngleRoutine(target.transform(), {0, 0, 0}, {0, 0, 100},
                                                  LerpType::EaseInQuad, 1.0f));
    Frames(5);
    EXPECT_NEAR(target.transform().EulerAngles().z, 100.0f, 1e-3f);
}

TEST_F(UtilsTest, SpeedMoveJumpsWhenCloseOrStuck) {
    Host& host = MakeHost();
    SceneObject& o = engine::CreateObject("o");
    // Speed 0 makes no progress: the frame after it starts, it jumps.
    EXPECT_EQ(FramesToFinish(host, Utils::MoveToPosition(o.transform(), {3, 4, 0}, 0.0f)), 1);
    EXPECT_EQ(o.transform().Position(), (Vector3{3, 4, 0}));
    // 12 units a second: steps of 0.2, the last one short of the end, then the jump.
    EXPECT_EQ(FramesToFinish(host, Utils::MoveToPosition(o.transform(), {3, 5, 0}, 12.0f)), 5);
    EXPECT_EQ(o.transform().Position(), (Vector3{3, 5, 0}));
}

TEST_F(UtilsTest, ParabolaPassesThroughTheStartAndAimsAtTheEnd) {
    SceneObject& from = engine::CreateObject("from");
    SceneObject& to = engine::CreateObject("to");
    to.transform().SetPosition({4, -2, 0});
    const auto points = Utils::GetParabolicPositions(from.transform(), to.transform(), 4, 0.5f);
    ASSERT_EQ(points.size(), 4u);
    // With the start at the origin the points lie on y = 1.5x - 0.5x * x: 1 at x = 1 and x = 2, 0
    // at x = 3. The end (4, -2) is on the same curve, one step past the last of the four points.
    const float expectedY[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(points[static_cast<std::size_t>(i)], {static_cast<float>(i), expectedY[i], 0});
    }

    Host& host = MakeHost();
    SceneObject& coin = engine::CreateObject("coin");
    bool arrived = false;
    FramesToFinish(
        host, Utils::MoveToPositionByParabola(coin.transform(), from.transform(), to.transform(), 4,
                                              0.5f, 30.0f, [&] { arrived = true; }));
    EXPECT_TRUE(arrived);
    // The four curve points stop at x = 3, so reaching (4, -2) exactly takes a final placement on
    // the end.
    EXPECT_EQ(coin.transform().Position(), (Vector3{4, -2, 0}));
}

TEST_F(UtilsTest, ARoutineWhoseObjectIsDestroyedEndsWithoutTouchingIt) {
    Host& host = MakeHost();
    SceneObject& label = engine::CreateObject("label");
    host.StartRoutine(Utils::MoveTo(label.transform(), {1, 1, 0}, 1.0f));
    // Both kinds of move are still under way when the object goes: the first needs 60 frames, the
    // second has about 12.7 units to cover at 1 a second.
    host.StartRoutine(Utils::MoveToPosition(label.transform(), {9, 9, 0}, 1.0f));
    Frames(2);
    engine::Destroy(label);
    Frames(3);  // the object is freed; the routines must not write to it
    EXPECT_EQ(Engine().RunningRoutineCount(), 0u);
}

TEST_F(UtilsTest, ChanceDrawsThroughTheSharedEntryPoint) {
    // The five queued values serve the five calls below in order; an added or moved call would
    // shift the rest.
    Platform().matchInProgress = true;
    // Draws of 0, 1, 99 out of 0..99.
    Platform().sharedValues = {0.0f, 0.01f, 0.995f, 0.995f, 0.995f};
    EXPECT_TRUE(Utils::CanDoWithChance(0));   // 0 <= 0: a chance of 0 still hits once in 100
    EXPECT_FALSE(Utils::CanDoWithChance(0));  // 1 > 0
    EXPECT_FALSE(Utils::CanDoWithChance(98));
    EXPECT_TRUE(Utils::CanDoWithChance(99));
    EXPECT_TRUE(Utils::CanDoWithChance(100));
}

class Widget : public engine::Behaviour, public engine::UIRaycastTarget {
public:
    bool RaycastHit(Vector2 p) const override { return p.x < 100 && p.y < 100; }
};

TEST_F(UtilsTest, PointerOverUiAsksTheUiRaycast) {
    Backend().PressPointer({50, 50});
    Frames(1);
    EXPECT_FALSE(Utils::IsPointerOverUiObject()) << "no widget exists";
    SceneObject& button = engine::CreateObject("button");
    button.AddComponent<Widget>();
    // No frame runs between adding or hiding the widget and the question, so the answer comes from
    // the widgets as they stand at the call.
    EXPECT_TRUE(Utils::IsPointerOverUiObject());
    button.SetActive(false);
    EXPECT_FALSE(Utils::IsPointerOverUiObject());
    button.SetActive(true);
    Backend().ReleasePointer({500, 50});
    Frames(1);
    EXPECT_FALSE(Utils::IsPointerOverUiObject());
}

TEST_F(UtilsTest, LerpCallsFractionsAndItsWrappersEndOnTheTarget) {
    Host& host = MakeHost();
    std::vector<float> fractions;
    FramesToFinish(host, LerpExtensions::Lerp(0.05f, [&](float f) { fractions.push_back(f); }));
    ASSERT_EQ(fractions.size(), 3u);
    EXPECT_NEAR(fractions[0], 1.0f / 3.0f, 1e-5f);
    EXPECT_GE(fractions[2], 1.0f);

    std::vector<float> alphas;
    FramesToFinish(
        host, LerpExtensions::Lerp(&host, 1.0f, 0.3f, 0.3f, [&](float a) { alphas.push_back(a); }));
    EXPECT_EQ(alphas.back(), 0.3f);
    Vector3 last;
    FramesToFinish(host, LerpExtensions::Lerp(&host, Vector3{0, 0, 0}, Vector3{2, 4, 0}, 0.1f,
                                              [&](Vector3 v) { last = v; }));
    EXPECT_EQ(last, (Vector3{2, 4, 0}));

    bool called = false;
    // No time means no call at all, not even a last one with fraction 1.
    EXPECT_EQ(FramesToFinish(host, LerpExtensions::Lerp(0.0f, [&](float) { called = true; })), 0);
    EXPECT_FALSE(called);
}

TEST_F(UtilsTest, ALerpStoppedHalfwayFreesItsActionOnce) {
    Host& host = MakeHost();
    auto kept = std::make_shared<int>(0);
    host.StartRoutine(LerpExtensions::Lerp(&host, 0.0f, 1.0f, 1.0f, [kept](float) { ++*kept; }));
    host.StartRoutine(LerpExtensions::Lerp(&host, engine::Vector3{}, engine::Vector3{1, 1, 1}, 1.0f,
                                           [kept](engine::Vector3) { ++*kept; }));
    Frames(5);
    host.StopAllRoutines();
    // Both actions hold a copy of kept while their routines live. Back to 1 means the copies are
    // gone; a leaked action would leave the count higher.
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_GT(*kept, 0);
}

TEST_F(UtilsTest, SwapExchangesTwoElements) {
    std::vector<int> list{1, 2, 3};
    Utils::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

TEST_F(UtilsTest, DestroyerRemovesItsObjectAfterItsDelay) {
    SceneObject& burst = engine::CreateObject("burst");
    burst.AddComponent<Destroyer>().delay = 0.5f;
    // The Ref turns false once the object is destroyed, so it can be asked when burst itself may
    // no longer be used.
    const engine::Ref<SceneObject> ref(burst);
    Frames(30);  // Start in frame 1, then half a second
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);

    SceneObject& other = engine::CreateObject("other");
    Destroyer& now = other.AddComponent<Destroyer>();
    // A delay far beyond the test leaves DestroyNow as the one cause of the loss, and no frame is
    // run before the check.
    now.delay = 100.0f;
    now.DestroyNow();
    EXPECT_FALSE(engine::Ref<SceneObject>(other));
}

}  // namespace
}  // namespace tessaro
