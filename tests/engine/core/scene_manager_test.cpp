/*
 * Drives SceneManager through loads made between frames and from inside a running one, and checks
 * which objects wake, start, die or stay. The fixture registers three scenes whose builders each
 * make two objects carrying a Marker, and the markers append their callbacks to one shared trace,
 * so the order of events reads as a plain list of strings. Start calls and a load asked for in
 * Update take effect only as Frames runs, so where a check stands relative to that call matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Logs to a vector it does not own, which has to stay valid for as long as callbacks can arrive.
class Marker : public Behaviour {
public:
    explicit Marker(std::vector<std::string>* trace) : trace_(trace) {}

protected:
    void Awake() override { trace_->push_back(sceneObject().Name() + " awake"); }
    void Start() override { trace_->push_back(sceneObject().Name() + " start"); }
    void OnDestroy() override { trace_->push_back(sceneObject().Name() + " destroyed"); }

private:
    std::vector<std::string>* trace_;
};

class SceneManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The first pair fixes the element type for the other two. A builder runs at load time,
        // after this loop has ended, so it carries its own copy of the name.
        for (const auto& [name, index] : {std::pair{"Init", 0}, {"Home", 1}, {"Game", 2}}) {
            SceneManager::Register(name, index, [this, n = std::string(name)](Scene&) {
                CreateObject(n + "/a").AddComponent<Marker>(&trace);
                CreateObject(n + "/b").AddComponent<Marker>(&trace);
            });
        }
    }
    std::vector<std::string> trace;
};

TEST_F(SceneManagerTest, LoadBetweenFramesBuildsAtOnceInBuilderOrder) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Init");
    // No frame has run yet, so there are awakes but no starts.
    EXPECT_EQ(trace, (std::vector<std::string>{"Init/a awake", "Init/b awake"}));
    Frames(1);
    EXPECT_EQ(trace.back(), "Init/b start");
}

TEST_F(SceneManagerTest, LoadDuringAFrameReplacesTheSceneAtItsEndKeepingMarkedObjects) {
    SceneManager::LoadScene("Init");
    SceneObject& loader = CreateObject("loader");
    loader.AddComponent<Marker>(&trace);
    SceneObject& child = CreateObject("loader child", &loader.transform());
    SceneManager::DontDestroyOnLoad(child);  // keeps its root, and so itself
    Frames(1);
    // Drops the start entries of the first frame, leaving only what the scene change causes for
    // the exact comparison below.
    trace.clear();

    class Switcher : public Behaviour {
    protected:
        void Update() override { SceneManager::LoadScene("Game"); }
    };
    SceneObject& switcher = CreateObject("switcher");
    switcher.AddComponent<Switcher>();
    // The Ref turns false once its object is destroyed, which shows that the unmarked switcher
    // went with its scene.
    const Ref<SceneObject> switcherRef(switcher);
    Frames(1);

    EXPECT_FALSE(switcherRef);
    EXPECT_TRUE(loader.IsAlive());
    EXPECT_TRUE(child.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Game");
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 2);
    // The loader also has a Marker, so a missing "loader destroyed" proves it was kept. The new
    // objects have no start entry because the load came at the end of the frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"Init/a destroyed", "Init/b destroyed",
                                               "Game/a awake", "Game/b awake"}));
    trace.clear();
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Game/a start", "Game/b start"}));

    // The kept object survives a second load as well.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(loader.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Home");
}

TEST_F(SceneManagerTest, AnUnknownSceneIsRefusedWithAnError) {
    LogCapture log;
    SceneManager::LoadScene(1);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_FALSE(SceneManager::LoadScene(9));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // A refused load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Home");
}

}  // namespace

namespace {

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneGoesLandInTheNextOne) {
    class Spawner : public Behaviour {
    protected:
        void OnDestroy() override { CreateObject("made on the way out"); }
    };
    SceneManager::LoadScene("Init");
    CreateObject("spawner").AddComponent<Spawner>();
    SceneManager::LoadScene("Home");
    Frames(1);
    const auto& roots = SceneManager::GetActiveScene().Roots();
    ASSERT_FALSE(roots.empty());
    // The object comes first among the roots because it was made while Init was torn down, before
    // Home's builder ran.
    EXPECT_EQ(roots.front()->sceneObject().Name(), "made on the way out");
    EXPECT_EQ(&roots.front()->sceneObject().GetScene(), &SceneManager::GetActiveScene());
}

}  // namespace
