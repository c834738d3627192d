#include <gtest/gtest.h>

#include "core/data.h"
#include "core/match_events.h"
#include "hud/message_box.h"
#include "match_fixture.h"

namespace tessaro {
namespace {

// A whole match, as a player meets it: the scene opens, a target turns in the
// middle, a knife waits at the bottom. Each tap throws the knife; a knife that
// reaches the bare target sticks and scores; one that meets a knife already
// stuck costs a life. A target whose health is gone breaks, and a second later
// the next one is built. The match ends when the knives or the lives run out.
class WholeMatchTest : public testing_support::MatchTest {};

TEST_F(WholeMatchTest, APlayerWhoThrowsWheneverTheKnifeIsReady) {
    // The shipped catalogue, and the default rules: 50 knives, 5 lives.
    int hits = 0, strikes = 0, destroyed = 0, points = 0;
    std::string reason;
    const auto hitSubscription = MatchEvents::OnHit.Subscribe([&](int, int p, Data::BonusType) {
        ++hits;
        points += p;
    });
    const auto strikeSubscription = MatchEvents::OnStrike.Subscribe([&](int) { ++strikes; });
    const auto destroyedSubscription = MatchEvents::OnLevelDestroyed.Subscribe([&](int p, bool) {
        ++destroyed;
        points += p;
    });
    const auto endSubscription =
        MatchEvents::OnMatchEnd.Subscribe([&](const std::string& r) { reason = r; });

    TutorialPanel::SetShouldShowTutorialOnStart(false);
    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene("Game");
    Frames(1);
    // The match state is set up on the controller's first frame.
    EXPECT_EQ(Data::MovesCount(), 50);
    EXPECT_EQ(Data::LivesCount(), 5);
    EXPECT_EQ(Data::CountOfPracticeGamesPlayed(), 1);

    // The first level: VeryEasy, the knife comes up and waits at (0, -7).
    ASSERT_TRUE(WaitUntilReady());
    EXPECT_EQ(Data::CurrentGameState(), Data::GameState::Playing);
    EXPECT_NEAR(Game().CurrentKnife()->transform().Position().y, -7.0f, 1e-4f);
    const int health = Data::EnemyHealth();
    EXPECT_GE(health, 4);

    // One throw: a knife fewer at once, the hit a moment later.
    Tap();
    Frames(1);
    EXPECT_EQ(Data::MovesCount(), 49);
    EXPECT_TRUE(Data::GameStarted());
    Frames(20);
    EXPECT_EQ(hits + strikes, 1);

    // Keep throwing whenever the knife is ready, until the match is over.
    int frames = 0;
    while (!InGameOverScene() && frames < 60 * 600) {
        const auto* game = engine::FindFirstObjectByType<GameManager>();
        const auto* knife = game ? game->CurrentKnife() : nullptr;
        if (knife && knife->IsReadyToThrow() && !game->TouchesBlocked() &&
            !Backend().HasPendingInput()) {
            Tap();
        }
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(InGameOverScene());
    // Throwing blind, some knives meet stuck ones; every point came from a
    // hit or a destroyed target.
    EXPECT_GT(destroyed, 0);
    EXPECT_EQ(points, Data::Score());
    EXPECT_TRUE(reason == "Out of Knives" || reason == "Out of Lives") << reason;
    EXPECT_EQ(Data::CurrentGameState(), Data::GameState::GameOver);
    EXPECT_EQ(Data::HighScore(), Data::Score());
    EXPECT_EQ(Data::GameOverData()->MonstersCount, destroyed);
}

}  // namespace
}  // namespace tessaro
