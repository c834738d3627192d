/*
 * Checks how coroutine routines are started, resumed and stopped by the behaviour that hosts them.
 * StartRoutine runs a routine up to its first wait; later frames resume it in the phase its wait
 * names, and a nested routine holds its parent until it ends. Tests write frame numbers or
 * counters from inside routines and compare them after a known number of frames. The later tests
 * cover stopping, exceptions and the reuse of coroutine memory. Routines write through references
 * and pointers to a test's own variables, so these must outlive the running routine.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/routine_frames.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A behaviour that runs whatever routine a test hands it.
class Host : public Behaviour {
public:
    using Behaviour::StartRoutine;
    using Behaviour::StopRoutine;
};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host& MakeHost(const std::string& name = "host") {
        return CreateObject(name).AddComponent<Host>();
    }
    std::vector<std::string> trace;
};

// Notes the frame count before each wait and once at the end, so n waits give n + 1 entries. The
// wait comes as a function because each round needs a fresh awaiter.
Routine Steps(std::vector<std::string>& out, std::function<detail::WaitAwaiter()> wait, int n) {
    for (int i = 0; i < n; ++i) {
        out.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
        co_await wait();
    }
    out.push_back("end@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    Host& host = MakeHost();
    host.StartRoutine(Steps(trace, NextFrame, 2));
    EXPECT_EQ(trace, (std::vector<std::string>{"step0@0"}));
    // One frame more than needed, to show that an ended routine adds nothing.
    Frames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"step0@0", "step1@1", "end@2"}));
}

TEST_F(RoutineTest, SecondWaitsAreExactInTicks) {
    struct Case {
        Ticks frame;
        float seconds;
        int framesToWake;  // counted from the frame in which the wait began
    };
    // At 1/60 s, 0.3 s make 18 frames. The float 0.3f lies slightly above 0.3, yet must not cost a
    // nineteenth. A wait of zero, or one shorter than a frame such as 0.01 s, still takes one
    // frame.
    const Case cases[] = {
        {TicksPerSecond / 60, 1.0f, 60},  {TicksPerSecond / 30, 1.0f, 30},
        {TicksPerSecond / 60, 0.3f, 18},  {TicksPerSecond / 60, 0.0f, 1},
        {TicksPerSecond / 60, 2.0f, 120}, {TicksPerSecond / 144, 0.5f, 72},
        {TicksPerSecond / 60, 0.01f, 1},
    };
    for (const Case& c : cases) {
        // The frame length is given when the engine starts, so each case needs a new one.
        StartEngine({.frameDuration = c.frame});
        Host& host = MakeHost();
        Frames(1);
        std::int64_t wokeAt = -1;
        const std::int64_t began = Time::FrameCount();
        // The values go in as parameters, which the coroutine frame keeps. Captures would live in
        // the lambda object, a temporary gone at the end of this statement while the routine still
        // waits.
        host.StartRoutine([](float s, std::int64_t* out) -> Routine {
            co_await WaitForSeconds(s);
            *out = Time::FrameCount();
        }(c.seconds, &wokeAt));
        // Two spare frames let a late wake show up as a wrong count instead of as no wake at all.
        Frames(c.framesToWake + 2);
        EXPECT_EQ(wokeAt - began, c.framesToWake) << c.seconds << " s at " << c.frame << " ticks";
    }
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenOncePerFrame) {
    Host& host = MakeHost();
    int polls = 0;
    bool open = false;
    std::int64_t passedAt = -1;
    host.StartRoutine([](int* p, bool* o, std::int64_t* at) -> Routine {
        co_await WaitUntil([p, o] {
            ++*p;
            return *o;
        });
        *at = Time::FrameCount();
    }(&polls, &open, &passedAt));
    EXPECT_EQ(polls, 1);
    Frames(3);
    // One test at the start and one in each of three frames.
    EXPECT_EQ(polls, 4);
    open = true;
    Frames(1);
    EXPECT_EQ(passedAt, 4);

    // A condition that already holds does not wait at all.
    std::int64_t immediate = -1;
    host.StartRoutine([](std::int64_t* at) -> Routine {
        co_await WaitUntil([] { return true; });
        *at = Time::FrameCount();
    }(&immediate));
    // The count is still that of the fourth frame, so the routine ran through without waiting.
    EXPECT_EQ(immediate, 4);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    Host& host = MakeHost();
    Frames(1);
    // Started between frames: the end of the next frame.
    host.StartRoutine(Steps(trace, EndOfFrame, 2));
    // Each frame resumes the routine once: the wait begun at the end of frame 2 is met at the end
    // of frame 3, not again in the same pass.
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"step0@1", "step1@2", "end@3"}));
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowTheFixedStepNotTheFrame) {
    // Frames of 1/30 s run two fixed steps each; frames of 1/120 s one every other frame.
    StartEngine({.frameDuration = TicksPerSecond / 30});
    Host& fast = MakeHost();
    fast.StartRoutine(Steps(trace, NextPhysicsStep, 4));
    // The first frame's two fixed steps give step1 and step2 the same frame number; the second
    // frame's two give step3 and the end.
    Frames(2);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"step0@0", "step1@1", "step2@1", "step3@2", "end@2"}));

    trace.clear();
    StartEngine({.frameDuration = TicksPerSecond / 120});
    Host& slow = MakeHost();
    slow.StartRoutine(Steps(trace, NextPhysicsStep, 2));
    // Frames 1 and 3 hold no fixed step, so the routine moves on in frames 2 and 4.
    Frames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"step0@0", "step1@2", "end@4"}));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndInsideTheParent) {
    Host& host = MakeHost();
    host.StartRoutine([](std::vector<std::string>* out) -> Routine {
        out->push_back("parent begins");
        // The child's first step runs at once, inside the parent's own first step.
        co_await Steps(*out, NextFrame, 2);
        out->push_back("parent after child @" + std::to_string(Time::FrameCount()));
        // A child that ends without waiting hands back straight away, so the parent finishes in
        // the same frame.
        co_await [](std::vector<std::string>* o) -> Routine {
            o->push_back("instant child");
            co_return;
        }(out);
        out->push_back("parent ends");
    }(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "step0@0"}));
    Frames(2);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent begins", "step0@0", "step1@1", "end@2",
                                        "parent after child @2", "instant child", "parent ends"}));
}

// Counts live coroutine frames, so a test can see that a stopped chain is torn down.
struct FrameGuard {
    explicit FrameGuard(int* live) : live_(live) { ++*live_; }
    // Runs when the coroutine frame holding the guard is destroyed, whether the routine ended or
    // was stopped in the middle.
    ~FrameGuard() { --*live_; }
    int* live_;
};

// Each chain holds two guards, one in the outer routine and one in the child it waits for, so a
// running chain counts as 2 in live. Seeing 0 means both frames are gone, not just the inner one.
Routine Forever(int* live, int* ticks) {
    FrameGuard guard(live);
    co_await [](int* l, int* t) -> Routine {
        FrameGuard inner(l);
        while (true) {
            ++*t;
            co_await NextFrame();
        }
    }(live, ticks);
}

TEST_F(RoutineTest, EveryWayOfStoppingTearsDownTheWholeChain) {
    // Each entry stops the routine by another path. The parent's deactivation has to reach the
    // host through the hierarchy, and destroying the component leaves its object alive.
    const std::vector<std::pair<std::string, std::function<void(Host&)>>> stops = {
        {"disable", [](Host& h) { h.SetEnabled(false); }},
        {"deactivate", [](Host& h) { h.sceneObject().SetActive(false); }},
        {"deactivate parent",
         [](Host& h) { h.transform().Parent()->sceneObject().SetActive(false); }},
        {"destroy", [](Host& h) { Destroy(h.sceneObject()); }},
        {"destroy component", [](Host& h) { Destroy(h); }},
        {"stop all", [](Host& h) { h.StopAllRoutines(); }},
    };
    for (const auto& [name, stop] : stops) {
        SceneObject& parent = CreateObject("parent");
        Host& host = CreateObject("host", &parent.transform()).AddComponent<Host>();
        int live = 0;
        int ticks = 0;
        host.StartRoutine(Forever(&live, &ticks));
        Frames(2);
        // An assertion, since a chain that is not running would make the checks after the stop
        // meaningless.
        ASSERT_EQ(live, 2) << name;
        stop(host);
        // Checked before another frame runs: the teardown happens inside the stopping call.
        EXPECT_EQ(live, 0) << name;
        const int ticksAtStop = ticks;
        Frames(2);
        EXPECT_EQ(ticks, ticksAtStop) << name;
        if (parent.IsAlive()) Destroy(parent);
        Frames(1);
    }
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne) {
    Host& host = MakeHost();
    int live = 0;
    int a = 0;
    int b = 0;
    const RoutineHandle first = host.StartRoutine(Forever(&live, &a));
    host.StartRoutine(Forever(&live, &b));
    Frames(1);
    host.StopRoutine(first);
    Frames(2);
    // a counts its first step and one frame before the stop; b counts its first step and three
    // frames.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(live, 2);
    host.StopAllRoutines();  // before the counters it writes to go out of scope
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ARoutineStoppedDuringThePassIsNotResumedAgain) {
    Host& a = MakeHost("a");
    Host& b = MakeHost("b");
    int live = 0;
    int bTicks = 0;
    // a's routine, resumed first in the pass, stops b's routine, which is later in the pass.
    a.StartRoutine([](Host* victim) -> Routine {
        co_await NextFrame();
        // b's routine is due in this same pass. Its frame is destroyed here, so the pass must skip
        // the entry instead of resuming freed memory.
        victim->StopAllRoutines();
    }(&b));
    b.StartRoutine(Forever(&live, &bTicks));
    Frames(1);
    EXPECT_EQ(bTicks, 1) << "only its first step ran";
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnBehaviourEndsCleanly) {
    Host& host = MakeHost();
    int after = 0;
    host.StartRoutine([](Host* self, int* afterStop) -> Routine {
        co_await NextFrame();
        // This stops the routine whose step is running. Its frame cannot be freed beneath it, so
        // the teardown has to wait until the step suspends.
        Destroy(self->sceneObject());
        ++*afterStop;  // the step goes on to its next wait, as it would anywhere
        co_await NextFrame();
        ++*afterStop;
    }(&host, &after));
    // The first frame resumes the routine; the others show that its second wait does not come
    // back.
    Frames(3);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourIsRefused) {
    LogCapture log;
    Host& host = MakeHost();
    host.sceneObject().SetActive(false);
    bool ran = false;
    const RoutineHandle handle = host.StartRoutine([](bool* r) -> Routine {
        *r = true;
        co_return;
    }(&ran));
    // A refused start gives an empty handle, and the body does not run even to its first step.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot start"));
}

TEST_F(RoutineTest, AnExceptionEndsTheChainAndIsLogged) {
    LogCapture log;
    Host& host = MakeHost();
    bool parentResumed = false;
    host.StartRoutine([](bool* resumed) -> Routine {
        co_await []() -> Routine {
            // Waits first, so that the exception comes out of a resume during a frame and not out
            // of StartRoutine.
            co_await NextFrame();
            throw std::runtime_error("bad data");
        }();
        *resumed = true;
    }(&parentResumed));
    Frames(2);
    EXPECT_FALSE(parentResumed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad data"));
    // The parent must not be left in the list waiting for a child that failed.
    EXPECT_EQ(Engine().RunningRoutineCount(), 0u);
}

}  // namespace

namespace {

// Frames of one coroutine function have the same size whatever the argument, so a frame kept from
// one call fits the next.
Routine Waits(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

// A frame too big to keep: it comes from the heap and goes back to it.
Routine Large(int& sink) {
    // Read again after the wait, so it has to live in the coroutine frame, which makes that larger
    // than 4096 bytes.
    std::array<char, 4096> scratch{};
    scratch[7] = 1;
    co_await NextFrame();
    sink = scratch[7];
}

TEST_F(RoutineTest, EndedRoutinesFramesAreKeptForTheNextOnesOfTheirSize) {
    if (!RoutineFrames::Recycling) GTEST_SKIP() << "this build frees every frame as it ends";
    Host& host = MakeHost();
    host.StartRoutine(Waits(1));
    const auto stopped = host.StartRoutine(Waits(100));
    // Its frame exists as soon as it is called, though the body has not begun. The optional lets
    // the test destroy it at a chosen moment.
    std::optional<Routine> neverStarted = Waits(3);
    // Read after three frames are taken and before any is given back.
    const std::size_t before = RoutineFrames::Kept();
    // Ended, stopped while waiting, and never started: every frame is kept.
    Frames(2);
    host.StopRoutine(stopped);
    neverStarted.reset();
    EXPECT_EQ(RoutineFrames::Kept(), before + 3);
    // The next ones take them instead of the heap's.
    host.StartRoutine(Waits(100));
    host.StartRoutine(Waits(100));
    // Three were kept and two are in use again, which leaves one above the start.
    EXPECT_EQ(RoutineFrames::Kept(), before + 1);
    int sink = 0;
    host.StartRoutine(Large(sink));
    Frames(2);
    EXPECT_EQ(sink, 1);
    // Unchanged after a large frame has come and gone, so that one was neither taken from the kept
    // ones nor added to them.
    EXPECT_EQ(RoutineFrames::Kept(), before + 1);
}

}  // namespace
