/*
 * Pins down the order in which the engine calls behaviours within a frame. Recorders append each
 * callback to the fixture's trace; a test clears it, runs frames and compares the whole list, so
 * an extra, missing or misplaced call fails. Creating, switching, destroying or throwing in the
 * middle of an Update shows how the running walk copes with change. Most tests run one frame
 * before the trace they check, to get the Start calls out of the way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Writes every call the engine makes into a shared trace, prefixed by its name.
class Recorder : public Behaviour {
public:
    Recorder(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}

    void Add(const std::string& what) { trace_.push_back(name_ + "." + what); }

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }

private:
    // Held by reference so that several recorders write into one list, which keeps the order of
    // calls between them. The list must outlive each recorder.
    Trace& trace_;
    std::string name_;
};

class WaitingRecorder : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // The base call comes first to record "Start". The routine then runs up to its first wait
    // inside StartRoutine and adds nothing, because it waits before it writes.
    void Start() override {
        Recorder::Start();
        StartRoutine(Waits());
    }

private:
    // One round of the three waits spans two frames: "physics" comes in one, "frame" and
    // "endOfFrame" in the next, and then the physics wait carries over into the frame after that.
    Routine Waits() {
        while (true) {
            co_await NextPhysicsStep();
            Add("physics");
            co_await NextFrame();
            Add("frame");
            co_await EndOfFrame();
            Add("endOfFrame");
        }
    }
};

class FrameOrderTest : public testing_support::EngineTest {
protected:
    // Outlives the engine, whose shutdown still reports to it.
    Trace trace;
};

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInOrder) {
    SceneObject& object = CreateObject("a");
    object.AddComponent<WaitingRecorder>(trace, "a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));

    trace.clear();
    Frames(1);
    // The routine starts in Start and waits for the next physics step, which
    // in this frame has already run.
    EXPECT_EQ(trace, (Trace{"a.Start", "a.Update", "a.LateUpdate"}));

    // A next-frame wait always means the routine pass of a later frame, even
    // when it began in this frame's physics phase.
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"a.physics", "a.Update", "a.LateUpdate"}));
    trace.clear();
    Frames(1);
    // The next-frame wait resumes between Update and LateUpdate, and the end-of-frame wait begun
    // there is still met in the same frame.
    EXPECT_EQ(trace, (Trace{"a.Update", "a.frame", "a.LateUpdate", "a.endOfFrame"}));
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (Trace{"a.physics", "a.Update", "a.LateUpdate"}));
}

TEST_F(FrameOrderTest, BehavioursRunInCreationOrderAndNewOnesStartNextFrame) {
    class Spawner : public Recorder {
    public:
        using Recorder::Recorder;
        // Recorder keeps its trace private, so the spawner needs its own way to it in order to
        // hand it on. It must be set before the first frame, since Update dereferences it.
        Trace* sink = nullptr;

    protected:
        void Update() override {
            Recorder::Update();
            // Without this flag each Update would create another object and the second frame's
            // trace would not match.
            if (!spawned_) {
                spawned_ = true;
                CreateObject("late").AddComponent<Recorder>(*sink, "late");
            }
        }

    private:
        bool spawned_ = false;
    };
    CreateObject("first").AddComponent<Recorder>(trace, "first");
    auto& spawner = CreateObject("spawner").AddComponent<Spawner>(trace, "spawner");
    spawner.sink = &trace;
    CreateObject("last").AddComponent<Recorder>(trace, "last");
    trace.clear();

    Frames(1);
    // The new behaviour wakes and is enabled in the middle of the spawner's Update, but gets
    // neither Update nor LateUpdate in this frame, as it has not had its Start.
    EXPECT_EQ(trace, (Trace{"first.Start", "spawner.Start", "last.Start", "first.Update",
                            "spawner.Update", "late.Awake", "late.OnEnable", "last.Update",
                            "first.LateUpdate", "spawner.LateUpdate", "last.LateUpdate"}));
    trace.clear();
    Frames(1);
    // "late" starts before the first Update of the frame and then takes the last place in both
    // phases, as the newest of the four.
    EXPECT_EQ(trace, (Trace{"late.Start", "first.Update", "spawner.Update", "last.Update",
                            "late.Update", "first.LateUpdate", "spawner.LateUpdate",
                            "last.LateUpdate", "late.LateUpdate"}));
}

// The walk of one phase meets what is switched on ahead of it, not what is
// switched on behind it, and nothing twice.
TEST_F(FrameOrderTest, BehavioursSwitchedOnDuringUpdateAreMetWhereTheySit) {
    class Switcher : public Recorder {
    public:
        using Recorder::Recorder;
        std::vector<Behaviour*> switched;

    protected:
        void Update() override {
            Recorder::Update();
            for (Behaviour* b : switched) {
                // For "behind" and "ahead", already off, the first call changes nothing and leaves
                // no entry. "twice" is on, so it goes through OnDisable and OnEnable and may
                // change its place in the walk while the walk is running.
                b->SetEnabled(false);
                b->SetEnabled(true);
            }
            switched.clear();
        }
    };
    auto& behind = CreateObject("behind").AddComponent<Recorder>(trace, "behind");
    auto& switcher = CreateObject("switcher").AddComponent<Switcher>(trace, "switcher");
    auto& ahead = CreateObject("ahead").AddComponent<Recorder>(trace, "ahead");
    auto& twice = CreateObject("twice").AddComponent<Recorder>(trace, "twice");
    // Gets the Start calls done, so that the frame under test shows only switching and phases.
    Frames(1);
    behind.SetEnabled(false);
    ahead.SetEnabled(false);
    trace.clear();

    switcher.switched = {&behind, &ahead, &twice};
    Frames(1);
    // "behind" sits before the switcher, so the Update walk has passed it and it joins in at
    // LateUpdate. "ahead" is still to come and gets its Update at once. "twice" gets one Update
    // despite having left and rejoined.
    EXPECT_EQ(trace,
              (Trace{"switcher.Update", "behind.OnEnable", "ahead.OnEnable", "twice.OnDisable",
                     "twice.OnEnable", "ahead.Update", "twice.Update", "behind.LateUpdate",
                     "switcher.LateUpdate", "ahead.LateUpdate", "twice.LateUpdate"}));
}

// A behaviour with only one of Update and LateUpdate of its own keeps
// getting that one, in creation order with the others, frame after frame.
TEST_F(FrameOrderTest, EachPhaseMeetsTheBehavioursThatHaveIt) {
    struct UpdateOnly : Behaviour {
        Trace* trace = nullptr;
        void Update() override { trace->push_back("u.Update"); }
    };
    struct LateOnly : Behaviour {
        Trace* trace = nullptr;
        void LateUpdate() override { trace->push_back("l.LateUpdate"); }
    };
    // Overrides neither phase, so it must leave no gap or shift in the walks of the others.
    struct Neither : Behaviour {};
    CreateObject("n").AddComponent<Neither>();
    CreateObject("u").AddComponent<UpdateOnly>().trace = &trace;
    CreateObject("l").AddComponent<LateOnly>().trace = &trace;
    CreateObject("both").AddComponent<Recorder>(trace, "both");
    Frames(1);
    // Repeated, because a walk that lost or reordered a behaviour after its first pass would look
    // right for a single frame.
    for (int frame = 0; frame < 3; ++frame) {
        trace.clear();
        Frames(1);
        EXPECT_EQ(trace, (Trace{"u.Update", "both.Update", "l.LateUpdate", "both.LateUpdate"}))
            << "frame " << frame;
    }
}

TEST_F(FrameOrderTest, BuildScopeAwakesEverythingBeforeEnablingAnything) {
    {
        // While the scope lives, added behaviours are held back; its end at the closing brace
        // wakes them. This lets a parent's Awake run when its children already exist.
        BuildScope scope;
        SceneObject& parent = CreateObject("parent");
        parent.AddComponent<Recorder>(trace, "p");
        SceneObject& child = CreateObject("child", &parent.transform());
        child.AddComponent<Recorder>(trace, "c");
        SceneObject& hidden = CreateObject("hidden", &parent.transform());
        hidden.AddComponent<Recorder>(trace, "h");
        // Switched off before the scope ends, so "h" gets neither Awake nor OnEnable when the
        // others wake.
        hidden.SetActive(false);
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_EQ(trace, (Trace{"p.Awake", "c.Awake", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(FrameOrderTest, ActivationWakesOnceAndEnablesEachTime) {
    SceneObject& object = CreateObject("o");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(trace, "o");
    EXPECT_TRUE(trace.empty()) << "an inactive object's behaviour is not awake yet";

    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Two activations give one Awake but two OnEnable calls.
    EXPECT_EQ(trace, (Trace{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"}));

    trace.clear();
    // Switched off before its first frame, the behaviour has not started yet. The frame run in
    // this state adds nothing, and Start comes once in the first frame after it is switched on
    // again.
    recorder.SetEnabled(false);
    Frames(1);
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"o.OnDisable", "o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
}

TEST_F(FrameOrderTest, SystemPauseReachesRunningBehavioursAtTheNextFrame) {
    CreateObject("a").AddComponent<Recorder>(trace, "a");
    SceneObject& off = CreateObject("off");
    off.AddComponent<Recorder>(trace, "off");
    // An inactive object is not told of the pause; its OnDisable entry is cleared away below.
    off.SetActive(false);
    Frames(1);
    trace.clear();

    // The backend's signal is only noted here. Behaviours hear of it at the start of the next
    // frame, before Update, so no callback runs outside the frame.
    Backend().SimulatePause(true);
    EXPECT_TRUE(trace.empty());
    Frames(1);
    // The frame that delivers the pause still runs its Update and LateUpdate.
    EXPECT_EQ(trace, (Trace{"a.Pause", "a.Update", "a.LateUpdate"}));
}

}  // namespace

namespace {

TEST_F(FrameOrderTest, AFailingBehaviourIsLoggedAndTheFrameGoesOn) {
    class Faulty : public Recorder {
    public:
        using Recorder::Recorder;

    protected:
        // Throws without calling the base, so "faulty.Update" is absent from the expected trace.
        void Update() override { throw std::runtime_error("broken data"); }
    };
    class Killer : public Recorder {
    public:
        using Recorder::Recorder;
        SceneObject* victim = nullptr;

    protected:
        void Update() override {
            Recorder::Update();
            // The exchange empties the pointer before the destruction, so a later Update cannot
            // destroy the same object again.
            if (victim) Destroy(*std::exchange(victim, nullptr));
        }
    };
    engine::LogCapture log;
    CreateObject("faulty").AddComponent<Faulty>(trace, "faulty");
    auto& killer = CreateObject("killer").AddComponent<Killer>(trace, "killer");
    SceneObject& victim = CreateObject("victim");
    victim.AddComponent<Recorder>(trace, "victim");
    Frames(1);
    trace.clear();
    killer.victim = &victim;
    // Faulty throws first in creation order, yet the killer behind it still runs, and faulty keeps
    // its own LateUpdate in the same frame.
    Frames(1);
    // The victim, destroyed before its turn, gets no Update.
    EXPECT_EQ(trace, (Trace{"killer.Update", "victim.OnDisable", "victim.OnDestroy",
                            "faulty.LateUpdate", "killer.LateUpdate"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken data"));
}

}  // namespace
