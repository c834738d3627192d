#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "core/game_over_data.h"
#include "engine/core/color.h"
#include "engine/core/event.h"

namespace tessaro {

struct LevelData;

namespace detail {
// The plain match events start with one subscriber that does nothing, and
// Reset puts such a subscriber back in place of all of theirs. Safe while the
// event is being raised.
template <class... Args>
void ReplaceWithDoNothing(engine::Event<Args...>& event) {
    event.Clear();
    event.SubscribeForever([](Args...) {});
}
template <class... Args>
engine::Event<Args...> StartsWithDoNothing() {
    engine::Event<Args...> event;
    ReplaceWithDoNothing(event);
    return event;
}
}  // namespace detail

// The one match state of the process: game state, knives, lives, target
// health, seconds and score with its breakdown; the player's records in
// stored settings; the change events; the scoring rules; and the single
// entry point of every random draw.
class Data {
public:
    enum class GameState : std::int32_t { Prepare = 0, Playing = 1, GameOver = 2, FinishState = 3 };
    enum class PlayerState : std::int32_t { Prepare = 0, Living = 1, Die = 2 };
    // Unknown: no bonus pending.
    enum class BonusType : std::int32_t { Life = 0, Knife = 1, DoubleDamage = 2, Unknown = 3 };
    enum class ParticleType : std::int32_t { BossExplode = 0, CoinExplode = 1, HitTarget = 2 };
    enum class LevelDifficulty : std::int32_t { VeryEasy = 0, Easy = 1, Medium = 2, Hard = 3 };
    // Used only through the text of its name: the tag of everything a knife must not hit.
    enum class Tags : std::int32_t { Finish = 0 };

    // Colours of the current target, set when a target is enabled.
    // Body colour: the start colour of the hit particles.
    static inline engine::Color MainColor = engine::Color::White();
    // Face colour of the second pair: the text colour of floating score labels.
    static inline engine::Color AdditionalColor = engine::Color::Black();

    // Raised by AddScore. The score views subscribe once, when made, with
    // themselves as owner: they are skipped from the moment they are destroyed.
    static inline engine::Event<> OnScoreUpdated;
    // The new state, when CurrentGameState changes.
    static inline engine::Event<GameState> OnGameStateChanged =
        detail::StartsWithDoNothing<GameState>();
    // The level just built; valid for the duration of the call.
    static inline engine::Event<const LevelData&> OnLevelCreated =
        detail::StartsWithDoNothing<const LevelData&>();
    // The new count, on every assignment of MovesCount, LivesCount or EnemyHealth.
    static inline engine::Event<std::int32_t> OnMovesUpdated =
        detail::StartsWithDoNothing<std::int32_t>();
    static inline engine::Event<std::int32_t> OnLivesUpdated =
        detail::StartsWithDoNothing<std::int32_t>();
    static inline engine::Event<std::int32_t> OnMonsterHealthUpdated =
        detail::StartsWithDoNothing<std::int32_t>();
    // On every assignment of SelectedKnifeIndex.
    static inline engine::Event<> OnKnifeSelected = detail::StartsWithDoNothing<>();

    // Player records, read from and written to stored settings at every access.
    static std::int32_t SelectedKnifeIndex();
    static void SetSelectedKnifeIndex(std::int32_t value);
    static std::int32_t HighScore();
    static void SetHighScore(std::int32_t value);
    static std::int32_t CountOfProGamesPlayed();
    static void SetCountOfProGamesPlayed(std::int32_t value);
    static std::int32_t CountOfPracticeGamesPlayed();
    static void SetCountOfPracticeGamesPlayed(std::int32_t value);
    static bool StartTutorialWasShowed();
    static void SetStartTutorialWasShowed(bool value);
    static bool ChooseKnifePanelWasShowed();
    static void SetChooseKnifePanelWasShowed(bool value);
    // True while the stored flag is 1 and no score was ever made on the device.
    static bool IsFirstLaunch();
    static void SetIsFirstLaunch(bool value);

    // Match state, in memory only.
    static std::int32_t Score() { return score; }
    static void SetScore(std::int32_t value) { score = value; }
    // Whole seconds.
    static std::int32_t TimeLeft() { return timeLeft; }
    static void SetTimeLeft(std::int32_t value) { timeLeft = value; }
    static bool GamePaused() { return gamePaused; }
    static void SetGamePaused(bool value) { gamePaused = value; }
    static bool GameStarted() { return gameStarted; }
    static void SetGameStarted(bool value) { gameStarted = value; }
    static GameState CurrentGameState() { return currentGameState; }
    // Raises OnGameStateChanged only when the value changes.
    static void SetCurrentGameState(GameState value);
    // Knives left, the one waiting to be thrown included.
    static std::int32_t MovesCount() { return movesCount; }
    static void SetMovesCount(std::int32_t value);
    static std::int32_t LivesCount() { return livesCount; }
    static void SetLivesCount(std::int32_t value);
    static std::int32_t EnemyHealth() { return enemyHealth; }
    static void SetEnemyHealth(std::int32_t value);
    // The breakdown of the current match; none outside a match.
    static std::shared_ptr<::tessaro::GameOverData> GameOverData() { return gameOverData; }
    static void SetGameOverData(std::shared_ptr<::tessaro::GameOverData> value) {
        gameOverData = std::move(value);
    }
    // True once a life was lost since the current target was built.
    static inline bool IsLostLivesOnCurrentEnemy = false;

    static bool IsEnemyDestroyed() { return enemyHealth <= 0; }
    static bool IsOutOfMoves() { return movesCount == 0; }
    static bool IsOutOfLives() { return livesCount == 0; }

    // Start of a match: new breakdown, time, knives and lives from the match parameters.
    static void Init();
    // End of a match: score and breakdown cleared, four events' subscribers dropped.
    static void Reset();

    // Scoring rules; each returns the points it added.
    static std::int32_t AddHitScore();
    static std::int32_t AddHitBonusScore();
    static std::int32_t AddEnemyDestroyedScore();
    static void AddLivesScore();
    static void AddTimeScore();
    static void AddScore(std::int32_t value);

    static void AddKnivesForCleanMonster();
    static void AddBonusKnife();
    static void TakeOneLife();

    // Integer in [min, max); the platform's shared generator during a match.
    static std::int32_t GetRandomNumber(std::int32_t min = 0, std::int32_t max = INT32_MAX);
    // Float between min and max.
    static float GetRandomNumber(float min, float max);

    // Back to the process-start values. Only tests need this.
    static void RestoreInitialState();

private:
    static inline std::int32_t score = 0;
    static inline std::int32_t timeLeft = 0;
    static inline bool gamePaused = false;
    static inline bool gameStarted = false;
    static inline GameState currentGameState = GameState::GameOver;
    static inline std::int32_t movesCount = 0;
    static inline std::int32_t livesCount = 0;
    static inline std::int32_t enemyHealth = 0;
    static inline std::shared_ptr<::tessaro::GameOverData> gameOverData;

    static void ResetToDoNothing();
};

}  // namespace tessaro
