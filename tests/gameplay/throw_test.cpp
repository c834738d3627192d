#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "core/game_param.h"
#include "core/match_events.h"
#include "engine/core/components_of_type.h"
#include "engine/core/time.h"
#include "gameplay/coin_controller.h"
#include "gameplay/dynamic_knife_controller.h"
#include "gameplay/static_knife_controller.h"
#include "hud/message_box.h"
#include "hud/over_ui_panel.h"
#include "match_fixture.h"
#include "sound/sound_manager.h"

namespace tessaro {
namespace {

using testing_support::TestLevel;

// The shared draws that build the first level up to its chance rolls: the
// target's seed and two colour pairs, the difficulty and the level, health
// and speed.
std::deque<float> FirstLevelPrefix() {
    return {testing_support::BackdropDraw, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
}

constexpr float Bottom = 1.5f / 8.0f;  // the second of the eight rim places
constexpr float No = 0.5f;             // a chance roll that fails a chance of 0
constexpr float Yes = 0.0f;            // any chance succeeds with a roll of 0

class ThrowTest : public testing_support::MatchTest {
protected:
    // A level whose only object is one of the given kind at the bottom of the rim.
    void StartWithStaticKnifeAtTheBottom(TestLevel level) {
        level.staticKnifeChance = 99;
        level.staticKnives = 1;
        UseLevel(level);
        Platform().matchInProgress = true;
        Platform().sharedValues = FirstLevelPrefix();
        for (float f : {No, Yes, 0.0f, No, Bottom}) Platform().sharedValues.push_back(f);
        StartMatch();
    }
    void StartWithCoinAtTheBottom(TestLevel level, int coinTemplate) {
        level.coinChance = 99;
        level.coins = 1;
        UseLevel(level);
        Platform().matchInProgress = true;
        Platform().sharedValues = FirstLevelPrefix();
        const float pick = (static_cast<float>(coinTemplate) + 0.5f) / 3.0f;
        for (float f : {Yes, 0.0f, No, No, Bottom, pick}) Platform().sharedValues.push_back(f);
        StartMatch();
    }
    // Turns the target so that the static knife stands `offset` beside the
    // thrown knife's line (its collider's centre is 2.5 from the target's).
    void PutStaticKnifeAt(float offset) {
        const engine::Vector3 centre = Enemy().transform().Position();
        const engine::Vector3 p =
            engine::FindFirstObjectByType<StaticKnifeController>()->transform().Position();
        const float now = std::atan2(p.x - centre.x, centre.y - p.y);
        const float wanted = std::asin(offset / 2.5f);
        const engine::Vector3 e = Enemy().transform().EulerAngles();
        Enemy().transform().SetEulerAngles({0, 0, e.z + (wanted - now) * 180.0f / 3.14159265f});
    }
};

TEST_F(ThrowTest, AKnifeThatMeetsTheBareTargetSticksScoresAndTurnsWithIt) {
    UseLevel({.health = 3});
    StartMatch();
    const int lives = Data::LivesCount();
    ASSERT_TRUE(WaitUntilReady());
    Tap();
    Frames(1);
    DynamicKnifeController* knife = Game().CurrentKnife();
    ASSERT_TRUE(knife->IsUsed());
    // From (0, -7) to 0.6 below the target's bottom edge at 0.5: 6.9 units at 100 a second.
    Frames(3);
    EXPECT_EQ(Data::EnemyHealth(), 3) << "still flying";
    Frames(6);
    EXPECT_EQ(Data::EnemyHealth(), 2);
    EXPECT_EQ(Data::Score(), 100);
    EXPECT_EQ(Data::LivesCount(), lives);
    // It ends 0.8 r below the centre as the target stood at the throw, and turns with it.
    const engine::Transform& target = Enemy().transform();
    ASSERT_EQ(knife->transform().Parent(), &target);
    const engine::Vector3 local = knife->transform().LocalPosition();
    EXPECT_NEAR(std::hypot(local.x, local.y), 1.6f, 1e-3f);
    EXPECT_EQ(PlayedClips("throw_"), 1);
    EXPECT_EQ(PlayedClips("hit_target_"), 1);
}

TEST_F(ThrowTest, AStuckObjectInFrontOfEitherEdgeMakesTheThrowStrike) {
    // The static knife's collider is 0.3 wide; the thrown knife's rays run at
    // its edges (±0.15) and centre. The collider's centre stands 2.5 from the
    // target's, so turning the target moves it sideways by 2.5 sin(angle).
    const struct {
        float offset;  // of the static knife's centre from the thrown knife's
        bool strikes;
    } cases[] = {{0.0f, true}, {-0.25f, true}, {0.25f, true}, {-0.4f, false}, {0.4f, false}};
    for (const auto& c : cases) {
        StartWithStaticKnifeAtTheBottom({.health = 5});
        ASSERT_TRUE(WaitUntilReady());
        PutStaticKnifeAt(c.offset);
        Tap();
        Frames(20);
        EXPECT_EQ(Data::LivesCount(), c.strikes ? 4 : 5) << c.offset;
        EXPECT_EQ(Data::EnemyHealth(), c.strikes ? 5 : 4) << c.offset;
    }
}

TEST_F(ThrowTest, AStrikeCostsALifeAndTheKnifeFallsAway) {
    StartWithStaticKnifeAtTheBottom({.health = 5});
    std::vector<int> strikes;
    const auto subscription =
        MatchEvents::OnStrike.Subscribe([&](int lives) { strikes.push_back(lives); });
    ASSERT_TRUE(WaitUntilReady());
    Tap();
    Frames(1);
    DynamicKnifeController* thrown = Game().CurrentKnife();
    const engine::Ref<engine::SceneObject> knife(thrown->sceneObject());
    EXPECT_EQ(strikes, (std::vector<int>{4})) << "the life goes at the throw";
    Frames(10);
    EXPECT_LT(knife->transform().Position().y, 0.5f);
    const float y = knife->transform().Position().y;
    Frames(20);
    EXPECT_LT(knife->transform().Position().y, y - 0.3f) << "falling";
    EXPECT_NE(Game().CurrentKnife(), thrown) << "the next knife came out";
    Frames(100);
    EXPECT_FALSE(knife) << "removed two seconds after it struck";
}

TEST_F(ThrowTest, ABonusGoesToTheKnifeThatNextSticks) {
    const struct {
        int coinTemplate;
        int lives;
        int expectedLives;
        int expectedMoves;  // after the throw
        int expectedPoints;
    } cases[] = {
        {0, 3, 4, 49, 250},  // a life, below the ceiling
        {0, 5, 5, 49, 250},  // at the ceiling: only the points
        {1, 5, 5, 51, 250},  // two knives
    };
    for (const auto& c : cases) {
        StartWithCoinAtTheBottom({.health = 4}, c.coinTemplate);
        Data::SetLivesCount(c.lives);
        ThrowAndLand();
        EXPECT_EQ(Data::LivesCount(), c.expectedLives) << c.coinTemplate;
        EXPECT_EQ(Data::MovesCount(), c.expectedMoves) << c.coinTemplate;
        EXPECT_EQ(Data::Score(), c.expectedPoints) << c.coinTemplate;
        EXPECT_EQ(Data::GameOverData()->BonusesCount, 1);
        EXPECT_EQ(Game().PendingBonus(), Data::BonusType::Unknown);
        EXPECT_EQ(Game().ReserveCount(), static_cast<std::size_t>(Data::MovesCount() - 1));
    }
}

TEST_F(ThrowTest, DoubleDamageOnTheLastPointOfHealthStillScoresTwoHits) {
    StartWithCoinAtTheBottom({.health = 1}, 2);
    std::vector<int> hitPoints;
    const auto subscription = MatchEvents::OnHit.Subscribe(
        [&](int, int points, Data::BonusType) { hitPoints.push_back(points); });
    ThrowAndLand();
    EXPECT_EQ(hitPoints, (std::vector<int>{100 + 150 + 100}));
    EXPECT_EQ(Data::EnemyHealth(), 0);
    EXPECT_EQ(Data::CurrentGameState(), Data::GameState::FinishState);
    EXPECT_EQ(Data::Score(), 350 + 500);
}

TEST_F(ThrowTest, ABonusTakenByAKnifeThatStrikesWaitsForTheNextHit) {
    StartWithStaticKnifeAtTheBottom({.health = 5});
    Game().HitBonus(Data::BonusType::Knife);
    ThrowAndLand();
    EXPECT_EQ(Data::LivesCount(), 4);
    EXPECT_EQ(Game().PendingBonus(), Data::BonusType::Knife);
    ASSERT_TRUE(WaitUntilReady());
    PutStaticKnifeAt(2.4f);  // out of the way, to the right
    Tap();
    Frames(30);
    EXPECT_EQ(Game().PendingBonus(), Data::BonusType::Unknown);
    EXPECT_EQ(Data::Score(), 250);
    EXPECT_EQ(Data::MovesCount(), 50);
}

TEST_F(ThrowTest, TapsBeforeTheKnifeHasComeUpAreIgnored) {
    // The level is built in some frame N; the knife takes 0.05 s (three
    // frames) to come up, and taps wait for the end of frame N + 3.
    for (const auto& [framesBeforeTap, throws] : {std::pair{0, false}, {2, false}, {3, true}}) {
        UseLevel({.health = 3});
        StartMatch();
        Frames(framesBeforeTap);
        Backend().PressPointer({540, 960});
        Frames(1);
        EXPECT_EQ(Data::MovesCount() < 50, throws)
            << "pressed in frame N + " << framesBeforeTap + 1;
    }
}

TEST_F(ThrowTest, ATapOverTheTouchShieldNeverThrows) {
    UseLevel({.health = 3});
    StartMatch();
    ASSERT_TRUE(WaitUntilReady());
    engine::FindFirstObjectByType<OverUiPanel>()->Show();
    const int moves = Data::MovesCount();
    Tap();
    Frames(5);
    EXPECT_EQ(Data::MovesCount(), moves);
}

TEST_F(ThrowTest, ATapWhenTheLevelsOneSecondUnblockFiresMidFlightDoesNotThrowAgain) {
    UseLevel({.health = 5});
    StartMatch();
    // The level's one-second unblock started with it; throw so that it fires
    // while the knife is in the air.
    ASSERT_TRUE(WaitUntilReady());
    const std::int64_t levelFrame = engine::Time::FrameCount() - 3;
    Frames(static_cast<int>(levelFrame + 57 - engine::Time::FrameCount()));
    Tap();
    Frames(1);
    ASSERT_TRUE(Game().CurrentKnife()->IsUsed());
    int throws = 1;
    int hits = 0;
    const auto throwSubscription = MatchEvents::OnThrow.Subscribe([&](int) { ++throws; });
    const auto hitSubscription =
        MatchEvents::OnHit.Subscribe([&](int, int, Data::BonusType) { ++hits; });
    ASSERT_TRUE(Engine().RunUntil([this] { return !Game().TouchesBlocked(); }, 10));
    ASSERT_EQ(hits, 0) << "the unblock must come while the knife flies";
    Tap();
    Frames(30);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Data::MovesCount(), 49);
    EXPECT_EQ(Data::EnemyHealth(), 4);
}

TEST_F(ThrowTest, TheLastKnifeOfACleanKillBringsMoreAndTheMatchGoesOn) {
    GameParam::InitWith({{"moves", 3}});
    UseLevel({.health = 3, .speed = 150});
    StartMatch();
    for (int i = 0; i < 3; ++i) ThrowCleanly();
    EXPECT_EQ(Data::GameOverData()->MonstersCount, 1);
    EXPECT_EQ(Data::MovesCount(), 3);
    Frames(90);
    EXPECT_EQ(Data::CurrentGameState(), Data::GameState::Playing) << "the next level";
    EXPECT_FALSE(InGameOverScene());
}

// Ten thousand knives to throw make no more knives than fifty do: the
// reserve counts them all and makes a level's worth, the rest as they come up.
TEST_F(ThrowTest, AHugeReserveIsCountedNotMade) {
    GameParam::InitWith({{"moves", 10'000}});
    UseLevel({.health = 30, .speed = 150});
    StartMatch();
    // Made ones, waiting (inactive) or not.
    const auto knives = [] {
        std::size_t alive = 0;
        for (const auto& entry : engine::ComponentsOf<DynamicKnifeController>().Entries())
            alive += entry.component->IsAlive() ? 1 : 0;
        return alive;
    };
    EXPECT_EQ(Game().ReserveCount(), 9'999u);
    EXPECT_LE(Game().MadeReserveCount(), 20u);
    EXPECT_LE(knives(), 21u);
    for (int i = 0; i < 22; ++i) ThrowCleanly(8);
    EXPECT_EQ(Data::MovesCount(), 9'978);
    EXPECT_EQ(Game().ReserveCount(), 9'977u);
    EXPECT_EQ(Data::EnemyHealth(), 8) << "every knife stuck, those made as they came up too";
    EXPECT_LE(knives(), 21u + 22u);
}

TEST_F(ThrowTest, RunningOutOfKnivesEndsTheMatchAtOnce) {
    GameParam::InitWith({{"moves", 2}});
    UseLevel({.health = 5});
    StartMatch();
    ThrowAndLand();
    ASSERT_TRUE(WaitUntilReady());
    Tap();
    Frames(12);
    EXPECT_EQ(Data::CurrentGameState(), Data::GameState::GameOver);
    EXPECT_EQ(engine::FindFirstObjectByType<MessageBox>()->Text(), "Out of Knives");
    EXPECT_TRUE(engine::FindFirstObjectByType<OverUiPanel>()->IsShown());
    Frames(121);
    EXPECT_TRUE(InGameOverScene());
}

TEST_F(ThrowTest, TheLastLifeEndsTheMatchOnlyOnceTheKnifeHasLeftTheScreen) {
    GameParam::InitWith({{"lives", 1}});
    StartWithStaticKnifeAtTheBottom({.health = 5});
    ASSERT_TRUE(WaitUntilReady());
    Tap();
    Frames(2);
    EXPECT_EQ(Data::LivesCount(), 0);
    EXPECT_TRUE(engine::FindFirstObjectByType<OverUiPanel>()->IsShown()) << "at the throw";
    Frames(20);
    EXPECT_NE(Data::CurrentGameState(), Data::GameState::GameOver)
        << "the knife still falls in view";
    EXPECT_NE(engine::FindFirstObjectByType<MessageBox>()->Text(), "Out of Lives");
    ASSERT_TRUE(Engine().RunUntil(
        [] { return Data::CurrentGameState() == Data::GameState::GameOver; }, 120));
    EXPECT_EQ(engine::FindFirstObjectByType<MessageBox>()->Text(), "Out of Lives");
}

}  // namespace
}  // namespace tessaro
