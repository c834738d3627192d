#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "balance/bot.h"
#include "core/data.h"
#include "engine/core/find.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "gameplay/dynamic_knife_controller.h"
#include "gameplay/enemy_controller.h"
#include "gameplay/game_manager.h"
#include "hud/tutorial_panel.h"
#include "scenes/scene_registry.h"
#include "support/game_fixture.h"

namespace testing_support {

// The shared value the backdrop draws its picture with, first of all while
// the Game scene is built.
inline constexpr float BackdropDraw = 0.0f;

// One level description, written as the catalogue writes it.
struct TestLevel {
    int health = 3;
    int speed = 1;  // degrees a second: the target all but stands still
    int coinChance = 0;
    int coins = 0;
    int staticKnifeChance = 0;
    int staticKnives = 0;
    int obstacleChance = 0;
    int obstacles = 0;

    std::string Json() const {
        const auto range = [](int v) {
            return "{\"min\": " + std::to_string(v) + ", \"max\": " + std::to_string(v) + "}";
        };
        return "{\"name\": \"test\", \"enemyHealth\": " + range(health) +
               ", \"rotatingSpeed\": " + range(speed) +
               ", \"coinChance\": " + std::to_string(coinChance) +
               ", \"coinsCount\": " + range(coins) +
               ", \"staticKnifeChance\": " + std::to_string(staticKnifeChance) +
               ", \"staticKnivesCount\": " + range(staticKnives) +
               ", \"obstacleChance\": " + std::to_string(obstacleChance) +
               ", \"obstaclesCount\": " + range(obstacles) + ", \"lerpTypes\": [\"Liner\"]}";
    }
};

// The Game scene on the game's real templates, with a level catalogue of the
// test's own (every difficulty the same level).
class MatchTest : public GameTest {
protected:
    // Plays so far of the clips whose names start with the prefix ("throw_").
    int PlayedClips(std::string_view prefix) {
        int count = 0;
        for (const engine::RecordedSound& sound : Backend().PlayedSounds()) {
            if (sound.clip.starts_with(prefix)) ++count;
        }
        return count;
    }

    void UseLevel(const TestLevel& level) {
        const auto folder = Folder() / "resources";
        std::filesystem::create_directories(folder / "Data");
        for (const char* name :
             {"MonsterColorsData", "KnivesData", "TimedEvents", "SoundConfigs"}) {
            std::filesystem::copy_file(
                DataDir() / "resources" / "Data" / (std::string(name) + ".json"),
                folder / "Data" / (std::string(name) + ".json"),
                std::filesystem::copy_options::overwrite_existing);
        }
        for (const char* shared : {"Sprites", "Fonts", "Sounds"}) {
            if (!std::filesystem::exists(folder / shared)) {
                std::filesystem::create_directory_symlink(DataDir() / "resources" / shared,
                                                          folder / shared);
            }
        }
        const std::string list = "[" + level.Json() + "]";
        std::ofstream(folder / "Data" / "LevelsData.json")
            << "{\"veryEasyLevels\": " << list << ", \"easyLevels\": " << list
            << ", \"mediumLevels\": " << list << ", \"hardLevels\": " << list << "}";
        UseResources(folder);
        // A new match: the static match state as at process start.
        tessaro::Data::RestoreInitialState();
        RestartEngine();
    }

    // Loads the Game scene and runs until the first level is built; the
    // tutorial that opens at a first match is taken as read.
    void StartMatch() {
        tessaro::TutorialPanel::SetShouldShowTutorialOnStart(false);
        tessaro::scenes::RegisterScenes();
        engine::SceneManager::LoadScene("Game");
        ASSERT_TRUE(Engine().RunUntil(
            [] {
                const auto* game = engine::FindFirstObjectByType<tessaro::GameManager>();
                return game && game->CurrentEnemy() &&
                       tessaro::Data::CurrentGameState() == tessaro::Data::GameState::Playing;
            },
            10));
    }

    tessaro::GameManager& Game() { return *engine::FindFirstObjectByType<tessaro::GameManager>(); }
    tessaro::EnemyController& Enemy() { return *Game().CurrentEnemy(); }

    // Runs until a tap would throw the waiting knife.
    bool WaitUntilReady(int maxFrames = 200) {
        return Engine().RunUntil(
            [this] {
                const auto* knife = Game().CurrentKnife();
                return knife && knife->IsReadyToThrow() && !Game().TouchesBlocked();
            },
            maxFrames);
    }

    // A tap in the middle of the screen: pressed in the next frame.
    void Tap() {
        Backend().Tap({static_cast<float>(engine::Screen::Width()) / 2,
                       static_cast<float>(engine::Screen::Height()) / 2});
    }

    // Waits for the knife, throws it and lets it land.
    void ThrowAndLand(int landingFrames = 30) {
        ASSERT_TRUE(WaitUntilReady());
        Tap();
        Frames(landingFrames);
    }

    // Throws as the perfect player would, when the path is bare, and lets the knife land.
    void ThrowCleanly(int landingFrames = 30) {
        const int moves = tessaro::Data::MovesCount();
        tessaro::balance::PerfectBot bot;
        ASSERT_TRUE(Engine().RunUntil(
            [&] {
                bot.AfterFrame(Backend());
                return tessaro::Data::MovesCount() < moves;
            },
            600));
        Frames(landingFrames);
    }

    bool InGameOverScene() { return engine::SceneManager::GetActiveScene().Name() == "GameOver"; }
};

}  // namespace testing_support
