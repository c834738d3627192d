/*
 * Keeps the running match in static fields and the player's records in stored settings. Init fills
 * knives, lives, time and a fresh breakdown from the match parameters. The scoring rules then book
 * their points in that breakdown and pass them to AddScore, which updates the total, the record,
 * the score event and the platform in turn. Reset drops the breakdown, so the scoring rules that
 * write to it need Init to have run before them. Random draws pick their source by whether a
 * platform match is in progress.
 */
#include "core/data.h"

#include <algorithm>
#include <string_view>

#include "core/game_param.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "platform/tournament_platform.h"

namespace tessaro {
namespace {

// These texts are the keys of values already stored on devices: change one and its reader falls
// back to the default.
constexpr std::string_view SelectedKnifeKey = "SelectedKnife";
constexpr std::string_view HighScoreKey = "HighScore";
constexpr std::string_view CountOfProGamesPlayedKey = "CountOfProGamesPlayed";
constexpr std::string_view CountOfPracticeGamesPlayedKey = "CountOfPracticeGamesPlayed";
constexpr std::string_view StartTutorialWasShowedKey = "StartTutorialWasShowed";
constexpr std::string_view ChooseKnifePanelWasShowedKey = "ChooseKnifePanelWasShowed";
constexpr std::string_view IsFirstLaunchKey = "IsFirstLaunch";

engine::StoredSettings& Settings() { return engine::Runtime::Current().Settings(); }

// Flags are stored as integers, and only exactly 1 reads as true; a stored 2 gives false.
bool GetFlag(std::string_view key, bool defaultValue) {
    return Settings().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SetFlag(std::string_view key, bool value) { Settings().SetInt(key, value ? 1 : 0); }

}  // namespace

std::int32_t Data::SelectedKnifeIndex() { return Settings().GetInt(SelectedKnifeKey, 1); }
// Stores before raising, so a subscriber that reads SelectedKnifeIndex gets the new choice.
void Data::SetSelectedKnifeIndex(std::int32_t value) {
    Settings().SetInt(SelectedKnifeKey, value);
    OnKnifeSelected.Raise();
}

std::int32_t Data::HighScore() { return Settings().GetInt(HighScoreKey, 0); }
void Data::SetHighScore(std::int32_t value) { Settings().SetInt(HighScoreKey, value); }

std::int32_t Data::CountOfProGamesPlayed() {
    return Settings().GetInt(CountOfProGamesPlayedKey, 0);
}
void Data::SetCountOfProGamesPlayed(std::int32_t value) {
    Settings().SetInt(CountOfProGamesPlayedKey, value);
}

std::int32_t Data::CountOfPracticeGamesPlayed() {
    return Settings().GetInt(CountOfPracticeGamesPlayedKey, 0);
}
void Data::SetCountOfPracticeGamesPlayed(std::int32_t value) {
    Settings().SetInt(CountOfPracticeGamesPlayedKey, value);
}

bool Data::StartTutorialWasShowed() { return GetFlag(StartTutorialWasShowedKey, false); }
void Data::SetStartTutorialWasShowed(bool value) { SetFlag(StartTutorialWasShowedKey, value); }

bool Data::ChooseKnifePanelWasShowed() { return GetFlag(ChooseKnifePanelWasShowedKey, false); }
void Data::SetChooseKnifePanelWasShowed(bool value) {
    SetFlag(ChooseKnifePanelWasShowedKey, value);
}

// AddScore writes the record, so the first points above zero end the first launch even while the
// flag is still 1.
bool Data::IsFirstLaunch() { return GetFlag(IsFirstLaunchKey, true) && HighScore() == 0; }
void Data::SetIsFirstLaunch(bool value) { SetFlag(IsFirstLaunchKey, value); }

// The state is assigned before the event, so subscribers read the new one, and setting the same
// state again from inside a subscriber stops at the check.
void Data::SetCurrentGameState(GameState value) {
    if (value == currentGameState) return;
    currentGameState = value;
    OnGameStateChanged.Raise(value);
}

void Data::SetMovesCount(std::int32_t value) {
    movesCount = value;
    OnMovesUpdated.Raise(value);
}

void Data::SetLivesCount(std::int32_t value) {
    livesCount = value;
    OnLivesUpdated.Raise(value);
}

void Data::SetEnemyHealth(std::int32_t value) {
    enemyHealth = value;
    OnMonsterHealthUpdated.Raise(value);
}

// Leaves score and enemyHealth as they are; clearing the score is up to Reset. The breakdown and
// time are in place before the knife and life events reach their subscribers.
void Data::Init() {
    gameOverData = std::make_shared<::tessaro::GameOverData>();
    timeLeft = GameParam::duration();
    SetMovesCount(GameParam::moves());
    SetLivesCount(GameParam::lives());
    gamePaused = false;
    gameStarted = false;
    IsLostLivesOnCurrentEnemy = false;
}

// OnMonsterHealthUpdated and OnKnifeSelected are not in this list, so their subscribers outlive a
// Reset.
void Data::ResetToDoNothing() {
    detail::ReplaceWithDoNothing(OnGameStateChanged);
    detail::ReplaceWithDoNothing(OnLevelCreated);
    detail::ReplaceWithDoNothing(OnMovesUpdated);
    detail::ReplaceWithDoNothing(OnLivesUpdated);
}

void Data::Reset() {
    score = 0;
    gameOverData.reset();
    IsLostLivesOnCurrentEnemy = false;
    OnScoreUpdated.Clear();
    ResetToDoNothing();
}

// The sum is made in 64 bits before it is capped: 2147483600 plus 100 gives 2147483647 instead of
// wrapping.
std::int32_t Data::AddHitScore() {
    const std::int32_t points = GameParam::scoreHitEnemyValue();
    gameOverData->Score = SaturatedScore(std::int64_t{gameOverData->Score} + points);
    AddScore(points);
    return points;
}

std::int32_t Data::AddHitBonusScore() {
    const std::int32_t points = GameParam::scoreHitEnemyBonusValue();
    gameOverData->BonusesCount += 1;
    gameOverData->BonusesScore = SaturatedScore(std::int64_t{gameOverData->BonusesScore} + points);
    AddScore(points);
    return points;
}

// Reads the lost-life flag but does not clear it. With the default rules a target broken without
// losing a life pays 500, otherwise 300.
std::int32_t Data::AddEnemyDestroyedScore() {
    const std::int32_t points = IsLostLivesOnCurrentEnemy
                                    ? GameParam::scoreDestroyedEnemyValue()
                                    : GameParam::scoreDestroyedEnemyClearValue();
    gameOverData->MonstersCount += 1;
    gameOverData->MonstersScore =
        SaturatedScore(std::int64_t{gameOverData->MonstersScore} + points);
    AddScore(points);
    return points;
}

// LivesScore is overwritten while the total grows, so call this once per match: a second call
// would pay the lives again in the total only. Three lives at 100 points give 300.
void Data::AddLivesScore() {
    const std::int32_t points =
        SaturatedScore(std::int64_t{livesCount} * GameParam::scorePerLifeLeftValue());
    gameOverData->LivesScore = points;
    AddScore(points);
}

void Data::AddTimeScore() {
    const std::int32_t points =
        SaturatedScore(std::int64_t{timeLeft} * GameParam::scorePerSecondLeftValue());
    gameOverData->TimeScore = points;
    AddScore(points);
}

// The record is stored before the event, so score views already see it. The platform receives the
// new total, not the points just added.
void Data::AddScore(std::int32_t value) {
    score = SaturatedScore(std::int64_t{score} + value);
    SetHighScore(std::max(HighScore(), score));
    OnScoreUpdated.Raise();
    platform::TournamentPlatform& tournament = platform::Tournament();
    if (tournament.IsMatchInProgress()) tournament.UpdateCurrentScore(score);
}

void Data::AddKnivesForCleanMonster() {
    SetMovesCount(movesCount + GameParam::countOfKnivesForCleanMonsterValue());
}

void Data::AddBonusKnife() { SetMovesCount(movesCount + GameParam::movesHitEnemyBonusValue()); }

// Call only with a life left: IsOutOfLives tests for exactly 0, which a count of -1 would miss.
// Subscribers to the lives event run before the flag is set.
void Data::TakeOneLife() {
    SetLivesCount(livesCount - 1);
    IsLostLivesOnCurrentEnemy = true;
}

// In a match each call takes one shared value, even when min equals max, so an added or dropped
// draw shifts the ones after it. The fraction is cut off: min 2, max 6 and 0.9 give 2 + 3 = 5. The
// span is taken in 64 bits because max - min can exceed 32.
std::int32_t Data::GetRandomNumber(std::int32_t min, std::int32_t max) {
    platform::TournamentPlatform& tournament = platform::Tournament();
    if (tournament.IsMatchInProgress()) {
        const float f = tournament.GetSharedRandomValue();
        const float span = static_cast<float>(static_cast<std::int64_t>(max) - min);
        return min + static_cast<std::int32_t>(f * span);
    }
    return engine::Random::Range(min, max);
}

// Argument types choose the overload: (0, 1) picks the integer one, which leaves out max, while
// (0.0f, 1.0f) lands here.
float Data::GetRandomNumber(float min, float max) {
    platform::TournamentPlatform& tournament = platform::Tournament();
    if (tournament.IsMatchInProgress()) {
        const float f = tournament.GetSharedRandomValue();
        return (max - min) * f + min;
    }
    return engine::Random::Range(min, max);
}

// Stored settings keep their values. The state is assigned directly, so no change event is raised;
// the values must match the initialisers in the class.
void Data::RestoreInitialState() {
    MainColor = engine::Color::White();
    AdditionalColor = engine::Color::Black();
    OnScoreUpdated.Clear();
    ResetToDoNothing();
    detail::ReplaceWithDoNothing(OnMonsterHealthUpdated);
    detail::ReplaceWithDoNothing(OnKnifeSelected);
    score = 0;
    timeLeft = 0;
    gamePaused = false;
    gameStarted = false;
    currentGameState = GameState::GameOver;
    movesCount = 0;
    livesCount = 0;
    enemyHealth = 0;
    gameOverData.reset();
    IsLostLivesOnCurrentEnemy = false;
}

}  // namespace tessaro
