/*
 * Follows a match from the Play button on Home, through the platform's launch and delegate calls,
 * to the Game scene or back to Home. The fake platform records launches and keeps the last
 * delegate, which the tests call as the platform would. Social events, analytics events, the
 * shield's alpha and the game parameters are then compared with what each step should have left
 * behind. Each test calls OpenHome before TapPlay, since the button belongs to the Home scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/game_param.h"
#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "flow/home_manager.h"
#include "flow/persistent_manager.h"
#include "scenes/scene_registry.h"
#include "social_fixture.h"
#include "support/widgets.h"

namespace tessaro {
namespace {

// The way from the home screen into the platform's matches and back.
class MatchLifecycleTest : public testing_support::SocialTest {
protected:
    void OpenHome() {
        scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Init");
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(Engine().RunUntil([] { return Scene() == "Home"; }, 200));
        // Forty frames outlast the shield's half-second fade at 60 frames a second, so the tests
        // start with it down.
        Frames(40);
    }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().Name(); }
    // Looked up at each call instead of being kept, because RestartEngine replaces the scene
    // objects. A PersistentManager must exist, so call it after OpenHome.
    static float Shield() {
        return engine::FindFirstObjectByType<PersistentManager>()->faderCanvasGroup->Alpha();
    }
    void TapPlay() {
        ASSERT_TRUE(testing_support::TapWidget(Backend(), "Play"));
        Frames(3);
    }
    static platform::MatchDescription Match(std::string name, std::optional<bool> isCash) {
        return {.name = std::move(name),
                .isCash = isCash,
                .cashEntryFee = std::nullopt,
                .pointsEntryFee = 100};
    }
};

TEST_F(MatchLifecycleTest, PlayHandsTheScreenToThePlatformWithAFreshDelegateEveryTime) {
    OpenHome();
    EXPECT_TRUE(Data::IsFirstLaunch());
    TapPlay();
    EXPECT_FALSE(Data::IsFirstLaunch()) << "stored at the tap";
    EXPECT_FLOAT_EQ(Shield(), 1.0f) << "the shield is up at once";
    ASSERT_EQ(Platform().launches, 1);
    EXPECT_EQ(Scene(), "Home") << "the home screen stays under the platform";
    EXPECT_EQ(social_->EventNames(),
              (std::vector<std::string>{"uniq_day_launches", "uniq_day_launches_at_1",
                                        "all_launches", "OnPlayClick"}))
        << "the launch counted at start-up, then the tap";
    // Holding the first delegate keeps its address in use, so the inequality at the end really
    // proves that a second object was made.
    const std::shared_ptr<platform::MatchDelegate> first = Platform().lastDelegate;

    // Leaving the platform without playing: Home again, its shield fading out.
    first->OnPlatformWillExit();
    Frames(2);
    EXPECT_EQ(Scene(), "Home");
    Frames(40);
    EXPECT_FLOAT_EQ(Shield(), 0.0f);
    TapPlay();
    ASSERT_EQ(Platform().launches, 2);
    EXPECT_NE(Platform().lastDelegate, first);
}

TEST_F(MatchLifecycleTest, AMatchBeginsWithThePlatformsRulesAndIsAnnouncedTwice) {
    const struct {
        std::optional<bool> isCash;
        const char* event;
    } cases[] = {{true, "Pro Game"}, {false, "Game"}, {std::nullopt, "Game"}};
    for (const auto& c : cases) {
        RestartEngine();
        // The analytics fake outlives the engine restart. Clearing it before OpenHome also means
        // that the indices below fail if start-up or the tap puts an event ahead of the match's
        // own.
        analytics_->events.clear();
        OpenHome();
        // The rules decide the game's cash flag, whatever the description says.
        Platform().rules = {{"time", platform::RuleValue(45)},
                            {"isCash", platform::RuleValue(true)}};
        TapPlay();
        ASSERT_NE(Platform().lastDelegate, nullptr);
        Platform().matchInProgress = true;
        // The description chooses the event name and the rules choose the cash flag: with isCash
        // false the event is "Game", yet GameParam::isCash() is still true.
        Platform().lastDelegate->OnMatchWillBegin(Match("Pro Cup", c.isCash));
        EXPECT_EQ(GameParam::duration(), 45);
        EXPECT_TRUE(GameParam::isCash());
        ASSERT_GE(analytics_->events.size(), 2u);
        EXPECT_EQ(analytics_->events[0], c.event);
        EXPECT_EQ(analytics_->events[1], c.event) << "once by the delegate, once by the analytics";
        Frames(2);
        EXPECT_EQ(Scene(), "Game") << "loaded at once";
        Platform().matchInProgress = false;
    }
}

TEST_F(MatchLifecycleTest, TheDevelopmentSwitchPlaysWithoutThePlatform) {
    HomeManager::playWithoutPlatform = true;
    OpenHome();
    TapPlay();
    Frames(2);
    // The switch is static and would carry over into later tests, so it is put back before the
    // expectations.
    HomeManager::playWithoutPlatform = false;
    EXPECT_EQ(Platform().launches, 0);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_FALSE(platform::Tournament().IsMatchInProgress());
}

}  // namespace
}  // namespace tessaro
