/*
 * Checks the persistent loader: its shield over the screen, the timed move from Init to Home, the
 * back key, and the static calls when no loader exists. The main fixture loads Init, runs one
 * frame and keeps the loader and its canvas group, which stay valid because the loader survives
 * scene loads. Time is counted in frames, 60 to the second, so a half-second fade takes 30.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_raycast.h"
#include "flow/persistent_manager.h"
#include "scenes/scene_registry.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

class PersistentManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        Frames(1);
        loader = PersistentManager::Instance();
        ASSERT_NE(loader, nullptr);
        group = loader->faderCanvasGroup.Get();
    }
    // The point has to be clear of Home's own widgets, or the result would stay true after the
    // shield stops taking touches.
    bool Blocked() { return !engine::UIRaycastAll({540, 300}).empty(); }

    PersistentManager* loader = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(PersistentManagerTest, StartUpShowsTheShieldThenHomeLowersItInHalfASecond) {
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Init");
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Frames(59);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Init");
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home") << "one second after start-up";
    EXPECT_EQ(PersistentManager::Instance(), loader) << "the loader survives the load";
    Frames(15);
    // Sixteen fade steps, not fifteen, because the frame that opened Home counts too: 1 - 16/30 is
    // about 0.467.
    EXPECT_NEAR(group->Alpha(), 1.0f - 16.0f / 30.0f, 1e-3f);
    EXPECT_TRUE(Blocked()) << "touches wait for the fade";
    Frames(16);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(Blocked());
}

TEST_F(PersistentManagerTest, EveryFadeLastsHalfASecondWhateverItStartsFrom) {
    Frames(100);  // home, with its own fade over
    // The duration is fixed, not the speed: from 1.0 the alpha falls by about 1/30 a frame, from
    // 0.5 by about 1/60.
    for (const float start : {1.0f, 0.5f}) {
        group->SetAlpha(start);
        PersistentManager::StopLoading(false);
        int frames = 1;
        // The limit of 100 turns a fade that never ends into a failed check instead of a hang.
        while (group->Alpha() > 0.0f && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames, 30, 1) << "from " << start;
        Frames(2);  // the fade sees it is there and ends
    }
}

TEST_F(PersistentManagerTest, AFadeToWhereItStandsEndsAtOnceAndSetsInput) {
    group->SetAlpha(0.0f);
    // With the alpha already at its goal, only this flag can show that StopLoading did its work.
    group->SetBlocksRaycasts(true);
    PersistentManager::StopLoading(false);
    EXPECT_FALSE(group->BlocksRaycasts());
    PersistentManager::StartLoading(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "immediately, in the same frame";
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(Blocked());
}

TEST_F(PersistentManagerTest, AShieldRaisedDuringHomesFadeOutStaysUp) {
    Frames(60 + 10);  // Home opened ten frames ago: its fade-out is under way
    ASSERT_GT(group->Alpha(), 0.0f);
    PersistentManager::StartLoading(true);  // the Play tap
    // Longer than the whole 30-frame fade, so an old fade still running would have lowered the
    // alpha by now.
    Frames(40);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "the old fade-out must not bring it down again";
    EXPECT_TRUE(Blocked());
}

TEST_F(PersistentManagerTest, TheBackKeyQuitsInAnyScene) {
    Frames(61);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
    Backend().PressBackKey();
    Frames(1);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

// Built on the plain game fixture, so Init is not loaded and no loader is created.
class NoLoaderTest : public testing_support::GameTest {};

TEST_F(NoLoaderTest, WithoutALoaderScenesStillLoadAndTheShieldCallsDoNothing) {
    scenes::RegisterScenes();
    engine::LogCapture log;
    PersistentManager::StartLoading(false);
    PersistentManager::LoadScene(Scenes::Home, true);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "An instance of PersistentManager is needed in the scene"));
}

}  // namespace
}  // namespace tessaro
