/*
 * Drives the static match state through its setters and scoring calls, then checks the stored
 * values, the events listeners hear and what reaches the platform. Data::Init copies the current
 * rules into the match and creates the breakdown behind GameOverData, so tests call it before they
 * score. Points then land in the running score, the breakdown and, once it is passed, the high
 * score. Player records take another path, through stored settings that outlive an engine restart.
 * Platform() and Engine() come from the fixture and let a test feed in or read back what the state
 * exchanges with them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/data.h"
#include "core/game_param.h"
#include "engine/core/scene_object.h"
#include "support/game_fixture.h"

using tessaro::Data;
using tessaro::GameParam;
using GameState = tessaro::Data::GameState;

namespace {

// The tests count on starting from the process-start state: one reads it directly, and another
// relies on GameOver already being the current state.
class DataTest : public testing_support::GameTest {};

TEST_F(DataTest, ProcessStartState) {
    EXPECT_EQ(Data::CurrentGameState(), GameState::GameOver);
    EXPECT_EQ(Data::Score(), 0);
    EXPECT_EQ(Data::GameOverData(), nullptr);
    EXPECT_EQ(Data::MainColor, engine::Color::White());
    EXPECT_EQ(Data::AdditionalColor, engine::Color::Black());
    EXPECT_EQ(Data::SelectedKnifeIndex(), 1);
    EXPECT_TRUE(Data::IsFirstLaunch());
}

TEST_F(DataTest, InitStartsAMatchFromTheParametersAndLeavesScoreStateAndHealth) {
    // The rules must be in place before Init, which takes the time, moves and lives from them.
    GameParam::InitWith({{"time", 60}, {"moves", 12}, {"lives", 2}});
    Data::SetScore(40);
    Data::SetEnemyHealth(7);
    Data::SetCurrentGameState(GameState::Playing);
    Data::SetGamePaused(true);
    Data::IsLostLivesOnCurrentEnemy = true;
    std::vector<int> moves;
    std::vector<int> lives;
    const auto movesSubscription =
        Data::OnMovesUpdated.Subscribe([&](int v) { moves.push_back(v); });
    const auto livesSubscription =
        Data::OnLivesUpdated.Subscribe([&](int v) { lives.push_back(v); });

    // Init announces the new moves and lives once each, so the lists hold just 12 and 2.
    Data::Init();
    ASSERT_NE(Data::GameOverData(), nullptr);
    EXPECT_EQ(Data::GameOverData()->TotalScore(), 0);
    EXPECT_EQ(Data::TimeLeft(), 60);
    EXPECT_EQ(moves, (std::vector<int>{12}));
    EXPECT_EQ(lives, (std::vector<int>{2}));
    EXPECT_FALSE(Data::GamePaused());
    EXPECT_FALSE(Data::GameStarted());
    EXPECT_FALSE(Data::IsLostLivesOnCurrentEnemy);
    // The running score stays at 40 while the new breakdown totals 0. Init alone therefore does
    // not make the two agree; a caller that wants a match from zero has to clear the score first.
    EXPECT_EQ(Data::Score(), 40);
    EXPECT_EQ(Data::EnemyHealth(), 7);
    EXPECT_EQ(Data::CurrentGameState(), GameState::Playing);
}

TEST_F(DataTest, StateEventsFireOnChangeButCountEventsOnEveryAssignment) {
    std::vector<GameState> states;
    int moves = 0;
    int health = 0;
    const auto stateSubscription =
        Data::OnGameStateChanged.Subscribe([&](GameState s) { states.push_back(s); });
    const auto movesSubscription = Data::OnMovesUpdated.Subscribe([&](int) { ++moves; });
    const auto healthSubscription = Data::OnMonsterHealthUpdated.Subscribe([&](int) { ++health; });
    Data::SetCurrentGameState(GameState::GameOver);  // already so
    Data::SetCurrentGameState(GameState::Prepare);
    Data::SetCurrentGameState(GameState::Prepare);
    // The second assignment changes nothing yet still fires, so a listener cannot take a moves
    // event as proof that the number changed.
    Data::SetMovesCount(0);
    Data::SetMovesCount(0);
    Data::SetEnemyHealth(0);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Prepare}));
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(health, 1);
}

TEST_F(DataTest, KillingATargetScoresItsHitsAndTheCleanOrDirtyBonus) {
    struct Case {
        bool lifeLost;
        int total;
        int monstersScore;
    };
    // With the default rules three hits give 3 * 100 = 300. A clean kill adds 500 for 800, and a
    // kill during which a life was lost adds 300 for 600.
    for (const Case c : {Case{false, 800, 500}, Case{true, 600, 300}}) {
        // Init keeps the running score, so without this call the second case would start from the
        // 800 points of the first.
        Data::RestoreInitialState();
        Data::Init();
        Data::SetLivesCount(5);
        Data::SetEnemyHealth(3);
        int points = 0;
        for (int i = 0; i < 3; ++i) {
            points += Data::AddHitScore();
            Data::SetEnemyHealth(Data::EnemyHealth() - 1);
            // The life goes after the second hit, when health has fallen 3, 2, 1 and the target
            // still stands. That marks the current enemy, and the mark later picks the smaller
            // bonus.
            if (i == 1 && c.lifeLost) Data::TakeOneLife();
        }
        EXPECT_TRUE(Data::IsEnemyDestroyed());
        points += Data::AddEnemyDestroyedScore();
        EXPECT_EQ(points, c.total);
        EXPECT_EQ(Data::Score(), c.total);
        const auto breakdown = Data::GameOverData();
        // The breakdown's Score holds the hit points alone. The kill bonus sits in MonstersScore,
        // and TotalScore adds them up to match the running score.
        EXPECT_EQ(breakdown->Score, 300);
        EXPECT_EQ(breakdown->MonstersCount, 1);
        EXPECT_EQ(breakdown->MonstersScore, c.monstersScore);
        EXPECT_EQ(breakdown->TotalScore(), Data::Score());
    }
}

TEST_F(DataTest, BonusesKnivesAndLives) {
    Data::Init();
    EXPECT_EQ(Data::AddHitBonusScore(), 150);
    EXPECT_EQ(Data::GameOverData()->BonusesCount, 1);
    EXPECT_EQ(Data::GameOverData()->BonusesScore, 150);

    Data::SetMovesCount(1);
    Data::AddBonusKnife();
    Data::AddKnivesForCleanMonster();
    // One move to start with, 2 for the bonus hit and 3 for the clean monster under the default
    // rules: 1 + 2 + 3 = 6.
    EXPECT_EQ(Data::MovesCount(), 6);

    Data::SetLivesCount(1);
    Data::TakeOneLife();
    EXPECT_TRUE(Data::IsOutOfLives());
    EXPECT_TRUE(Data::IsLostLivesOnCurrentEnemy);
    Data::TakeOneLife();  // no floor here: the caller ends the match at zero
    EXPECT_EQ(Data::LivesCount(), -1);
    // The test for being out of lives is equality with zero, so at -1 it answers false. A caller
    // has to look after each loss, before another one can step past zero. Moves behave the same
    // way below.
    EXPECT_FALSE(Data::IsOutOfLives());
    Data::SetMovesCount(-1);
    EXPECT_FALSE(Data::IsOutOfMoves());
}

TEST_F(DataTest, EndOfMatchPointsAreAssignedButAddedEachTime) {
    Data::Init();
    Data::SetTimeLeft(12);
    Data::SetLivesCount(3);
    Data::AddTimeScore();
    Data::AddTimeScore();
    Data::AddLivesScore();
    // 12 seconds at 10 points give 120, and the second call assigns the same 120 again. The
    // running score takes it twice: 120 + 120 + 300 = 540, while the breakdown fields hold 420.
    // The two agree only if each end-of-match call is made once.
    EXPECT_EQ(Data::GameOverData()->TimeScore, 120);
    EXPECT_EQ(Data::GameOverData()->LivesScore, 300);
    EXPECT_EQ(Data::Score(), 540);
}

// Generous rules stop a score at the largest 32-bit one: the running
// score, the breakdown, its total and the high score agree there.
TEST_F(DataTest, AScoreStopsAtTheLargestItCanHold) {
    GameParam::InitWith(
        {{"time", 3600}, {"score_hit_enemy", 1000000}, {"score_per_second_left", 1000000}});
    Data::Init();
    // 2200 hits of 1000000 points make 2200000000, already past 2147483647. The 3600 seconds left
    // would bring 3600000000 more, so both the sum and the single product have to be held at the
    // limit.
    for (int i = 0; i < 2200; ++i) Data::AddHitScore();
    Data::SetTimeLeft(3600);
    Data::AddTimeScore();
    constexpr std::int32_t Largest = 2147483647;
    EXPECT_EQ(Data::Score(), Largest);
    EXPECT_EQ(Data::GameOverData()->Score, Largest);
    EXPECT_EQ(Data::GameOverData()->TimeScore, Largest);
    EXPECT_EQ(Data::GameOverData()->TotalScore(), Largest);
    EXPECT_EQ(Data::HighScore(), Largest);
}

TEST_F(DataTest, ListenersSeeTheNewBreakdownAndTheHighScoreRisesAsPointsCome) {
    // With 250 to beat, the totals 100 and 200 leave the high score alone and 300 raises it. The
    // listener reads both numbers inside the callback, so both must be updated before the event
    // fires.
    Data::SetHighScore(250);
    Data::Init();
    std::vector<std::pair<int, int>> seen;  // breakdown score, high score
    const auto subscription = Data::OnScoreUpdated.Subscribe(
        [&] { seen.emplace_back(Data::GameOverData()->Score, Data::HighScore()); });
    Data::AddHitScore();
    Data::AddHitScore();
    Data::AddHitScore();
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{100, 250}, {200, 250}, {300, 300}}));
}

TEST_F(DataTest, ScoreReachesThePlatformOnlyDuringAMatch) {
    Data::Init();
    Data::AddHitScore();
    EXPECT_TRUE(Platform().currentScores.empty());
    Platform().matchInProgress = true;
    // The platform is sent the running total, not the points just won: 200 includes the hit made
    // before the match began, and the bonus hit makes it 350.
    Data::AddHitScore();
    Data::AddHitBonusScore();
    EXPECT_EQ(Platform().currentScores, (std::vector<int>{200, 350}));
}

TEST_F(DataTest, ResetClearsTheScoreAndDropsTheMatchListeners) {
    Data::Init();
    int score = 0, state = 0, level = 0, moves = 0, lives = 0, health = 0, knife = 0;
    // The order here is the order of the kept table below; the two are matched by index.
    const engine::Subscription subscriptions[] = {
        Data::OnScoreUpdated.Subscribe([&] { ++score; }),
        Data::OnGameStateChanged.Subscribe([&](GameState) { ++state; }),
        Data::OnLevelCreated.Subscribe([&](const tessaro::LevelData&) { ++level; }),
        Data::OnMovesUpdated.Subscribe([&](int) { ++moves; }),
        Data::OnLivesUpdated.Subscribe([&](int) { ++lives; }),
        Data::OnMonsterHealthUpdated.Subscribe([&](int) { ++health; }),
        Data::OnKnifeSelected.Subscribe([&] { ++knife; }),
    };
    Data::AddHitScore();
    Data::IsLostLivesOnCurrentEnemy = true;
    // The hit above was heard once. Clearing the count means that the final zero also shows Reset
    // itself not calling the old score listener.
    score = 0;

    Data::Reset();
    EXPECT_EQ(Data::Score(), 0);
    EXPECT_EQ(Data::GameOverData(), nullptr);
    EXPECT_FALSE(Data::IsLostLivesOnCurrentEnemy);
    EXPECT_EQ(Data::OnScoreUpdated.Count(), 0u);
    // The four replaced events keep one subscriber that does nothing.
    EXPECT_EQ(Data::OnGameStateChanged.Count(), 1u);
    // Only the handles on the two events left alone still hold a subscriber.
    const bool kept[] = {false, false, false, false, false, true, true};
    for (std::size_t i = 0; i < std::size(kept); ++i)
        EXPECT_EQ(subscriptions[i].Active(), kept[i]) << i;

    Data::SetCurrentGameState(GameState::Prepare);
    Data::SetMovesCount(3);
    Data::SetLivesCount(3);
    Data::SetEnemyHealth(2);
    Data::SetSelectedKnifeIndex(2);
    // The first five listeners stay silent through Reset and the setters after it. Health and
    // knife listeners survive and hear one event each, from their own setter.
    EXPECT_EQ(score + state + level + moves + lives, 0);
    EXPECT_EQ(health, 1);
    EXPECT_EQ(knife, 1);
}

TEST_F(DataTest, ScoreListenersOfDestroyedViewsAreSkipped) {
    class View : public engine::Behaviour {};
    engine::SceneObject& object = engine::CreateObject("score view");
    View& view = object.AddComponent<View>();
    int heard = 0;
    // The view is passed as the listener's owner, which ties the callback to the life of its
    // object as well as to the handle.
    const auto subscription = Data::OnScoreUpdated.Subscribe(view, [&] { ++heard; });
    Data::Init();
    Data::AddHitScore();
    // The handle is still held and no frame is run before the next hit, so destroying the object
    // must silence the callback at once.
    engine::Destroy(object);
    Data::AddHitScore();
    EXPECT_EQ(heard, 1);
}

TEST_F(DataTest, PlayerRecordsLiveInStoredSettings) {
    int selected = 0;
    const auto subscription = Data::OnKnifeSelected.Subscribe([&] { ++selected; });
    Data::SetSelectedKnifeIndex(4);
    Data::SetSelectedKnifeIndex(4);
    // Selecting the knife that is already selected fires the event again.
    EXPECT_EQ(selected, 2);
    Data::SetCountOfProGamesPlayed(3);
    Data::SetCountOfPracticeGamesPlayed(5);
    Data::SetStartTutorialWasShowed(true);
    Data::SetChooseKnifePanelWasShowed(true);
    Data::SetIsFirstLaunch(false);

    // After the restart the values have to come from the stored settings. The raw keys are read
    // too, since renaming one would cut players off from what they have saved.
    RestartEngine();
    EXPECT_EQ(Engine().Settings().GetInt("SelectedKnife"), 4);
    EXPECT_EQ(Data::SelectedKnifeIndex(), 4);
    EXPECT_EQ(Data::CountOfProGamesPlayed(), 3);
    EXPECT_EQ(Data::CountOfPracticeGamesPlayed(), 5);
    EXPECT_TRUE(Data::StartTutorialWasShowed());
    EXPECT_TRUE(Data::ChooseKnifePanelWasShowed());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine().Settings().GetInt("IsFirstLaunch", -1), 0);
    EXPECT_FALSE(Data::IsFirstLaunch());
}

TEST_F(DataTest, FlagsAreTrueOnlyForAStoredOne) {
    Engine().Settings().SetInt("StartTutorialWasShowed", 2);
    EXPECT_FALSE(Data::StartTutorialWasShowed());
    // A score ever made on the device ends the first launch, whatever the flag says.
    Engine().Settings().SetInt("IsFirstLaunch", 1);
    EXPECT_TRUE(Data::IsFirstLaunch());
    Data::SetHighScore(10);
    EXPECT_FALSE(Data::IsFirstLaunch());
}

TEST_F(DataTest, RandomNumbersComeFromThePlatformDuringAMatch) {
    Platform().matchInProgress = true;
    // A draw is scaled over the range and integers drop the fraction: 0.5 over -4 to 4 gives 0,
    // 0.25 over 2 to 6 gives 3, and 0.999 over 0 to 10 gives 9. The empty range 5 to 5 gives 5 but
    // still uses up a draw, so five calls take five values.
    Platform().sharedValues = {0.999f, 0.0f, 0.5f, 0.25f, 0.999f};
    EXPECT_EQ(Data::GetRandomNumber(5, 5), 5);
    EXPECT_EQ(Data::GetRandomNumber(0, 10), 0);
    EXPECT_EQ(Data::GetRandomNumber(-4, 4), 0);
    EXPECT_FLOAT_EQ(Data::GetRandomNumber(2.0f, 6.0f), 3.0f);
    EXPECT_EQ(Data::GetRandomNumber(0, 10), 9);
    EXPECT_EQ(Platform().sharedDraws, 5);
}

TEST_F(DataTest, RandomNumbersComeFromTheEngineOutsideAMatch) {
    for (int i = 0; i < 1000; ++i) {
        const int n = Data::GetRandomNumber(3, 7);
        EXPECT_GE(n, 3);
        // The upper bound is excluded for integers, while the float form is allowed to reach it.
        EXPECT_LT(n, 7);
        const float f = Data::GetRandomNumber(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(Data::GetRandomNumber(8, 8), 8);
    EXPECT_EQ(Platform().sharedDraws, 0);
}

}  // namespace
