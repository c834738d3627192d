#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "balance/bot.h"
#include "core/data.h"
#include "engine/core/time.h"
#include "match_fixture.h"

namespace tessaro {
namespace {

class BotsTest : public testing_support::MatchTest {
protected:
    // Seconds from the moment the first knife could be thrown at a bare,
    // still target to the skilled player's throw, for one match.
    float FirstThrowDelay(float skill, std::uint64_t seed) {
        UseLevel({});
        StartMatch();
        EXPECT_TRUE(WaitUntilReady());
        const float ready = engine::Time::TimeSinceStart();
        balance::SkilledBot bot(skill, seed);
        const int moves = Data::MovesCount();
        EXPECT_TRUE(Engine().RunUntil(
            [&] {
                bot.AfterFrame(Backend());
                return Data::MovesCount() < moves;
            },
            600));
        return engine::Time::TimeSinceStart() - ready;
    }
};

// The model of a person: late and unsure at 0, near the perfect player at 1;
// on a still target its delay is its reaction time, spread by its timing error.
TEST_F(BotsTest, TheSkilledPlayersDelayAndItsSpreadShrinkAsSkillGrows) {
    struct Seen {
        float skill;
        float mean = 0.0f;
        float deviation = 0.0f;
    };
    std::vector<Seen> seen = {{0.0f}, {0.5f}, {1.0f}};
    constexpr int Matches = 12;
    for (Seen& s : seen) {
        std::vector<float> delays;
        for (int seed = 1; seed <= Matches; ++seed)
            delays.push_back(FirstThrowDelay(s.skill, seed));
        for (const float d : delays) s.mean += d / Matches;
        for (const float d : delays) s.deviation += (d - s.mean) * (d - s.mean) / Matches;
        s.deviation = std::sqrt(s.deviation);
    }
    EXPECT_GT(seen[0].mean, seen[1].mean + 0.05f);
    EXPECT_GT(seen[1].mean, seen[2].mean + 0.05f);
    EXPECT_GT(seen[0].deviation, seen[1].deviation);
    EXPECT_GT(seen[1].deviation, seen[2].deviation);
    // At 1 it throws within a frame or two of seeing the way clear.
    EXPECT_LT(seen[2].mean, 0.05f);
    EXPECT_NEAR(seen[0].mean, balance::SkilledBot::ReactionAt(0.0f), 0.12f);
}

TEST_F(BotsTest, TheSameSeedAndSkillThrowAtTheSameMomentsAndOthersDoNot) {
    const float first = FirstThrowDelay(0.3f, 9);
    EXPECT_FLOAT_EQ(FirstThrowDelay(0.3f, 9), first);
    bool differs = false;
    for (std::uint64_t seed = 10; seed < 14 && !differs; ++seed) {
        differs = FirstThrowDelay(0.3f, seed) != first;
    }
    EXPECT_TRUE(differs);
}

// The quitter throws into what is stuck: every knife after the first few
// that can meet one costs a life.
TEST_F(BotsTest, TheQuitterLosesItsLivesOnStuckKnives) {
    UseLevel({.health = 40, .speed = 60});
    StartMatch();
    balance::QuitterBot bot;
    const int lives = Data::LivesCount();
    ASSERT_GT(lives, 0);
    EXPECT_TRUE(Engine().RunUntil(
        [&] {
            bot.AfterFrame(Backend());
            return Data::IsOutOfLives();
        },
        60 * 60));
    EXPECT_GT(Data::MovesCount(), 0) << "out of lives before out of knives";
}

TEST(BotNamesTest, EveryNameTheOptionTakesMakesItsPlayerAndNoOtherDoes) {
    for (const char* name :
         {"perfect", "random", "quitter", "ender", "skilled:0", "skilled:0.5", "skilled:1"}) {
        EXPECT_NE(balance::Bot::Make(name, 1), nullptr) << name;
    }
    for (const char* name : {"", "Perfect", "skilled", "skilled:", "skilled:1.5", "skilled:-0.1",
                             "skilled:nan", "skilled:0.5x", "skilled: 0.5"}) {
        EXPECT_EQ(balance::Bot::Make(name, 1), nullptr) << name;
    }
    EXPECT_EQ(balance::Bot::SkillOf("skilled:0.25"), 0.25f);
}

}  // namespace
}  // namespace tessaro
