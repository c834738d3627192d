/*
 * Walks the game from the Init scene through Home into Game by stepping frames, and checks the
 * clips the backend recorded on the way. The test also plays the platform's part: after the Play
 * tap it calls the delegate captured at launch, and the Game scene follows from that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "scenes/scene_registry.h"
#include "support/game_fixture.h"
#include "support/widgets.h"

namespace tessaro {
namespace {

class HomeSoundTest : public testing_support::GameTest {
protected:
    // Rebuilt from the backend's record at each call, so a list taken earlier does not show later
    // sounds.
    std::vector<std::string> Clips() {
        std::vector<std::string> clips;
        for (const auto& sound : Backend().PlayedSounds()) clips.push_back(sound.clip);
        return clips;
    }
};

TEST_F(HomeSoundTest, TheMusicPlaysOnceThroughTheScreensAndTappingPlayIsHeard) {
    scenes::RegisterScenes();
    engine::SceneManager::LoadScene("Init");
    Frames(100);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
    EXPECT_EQ(Clips(), std::vector<std::string>{"music_loop"});

    ASSERT_TRUE(testing_support::TapWidget(Backend(), "Play"));
    Frames(10);
    ASSERT_EQ(Platform().launches, 1);
    // The platform begins a match.
    Platform().lastDelegate->OnMatchWillBegin({.name = "Practice",
                                               .isCash = false,
                                               .cashEntryFee = std::nullopt,
                                               .pointsEntryFee = std::nullopt});
    Frames(5);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
    const std::vector<std::string> clips = Clips();
    // Ends the test before clips[1] is read if fewer than two sounds were played.
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(clips[1], "button_click");
    // Counts over the whole list, so a second start of the music at either scene change would give
    // 2.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "music_loop"), 1) << "not restarted";
}

}  // namespace
}  // namespace tessaro
