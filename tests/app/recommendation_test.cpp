/*
 * Builds small tournament balances by hand and checks the cash verdict that Recommendation::For
 * gives each, with its first reason. Pair makes the scores of a stronger and a weaker bot, and the
 * table then adds a flag or payouts to spoil an otherwise good balance. The gap between the bots
 * decides whether skill outweighs the luck of the seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/recommendation.h"

namespace tessaro::balance {
namespace {

// Two bots on twenty seeds; the weaker one's score is `gap` below the
// stronger's on each seed, the seeds spread 100 apart.
TournamentBalance Pair(std::int64_t gap) {
    std::vector<BalanceResult> results;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        for (const char* bot : {"skilled:0.8", "skilled:0.5"}) {
            BalanceResult r;
            r.tournament = "Cup";
            r.bot = bot;
            r.seed = seed;
            // With a gap of 150 the weaker bot gets 5150 on seed 3, more than the stronger's 5100
            // on seed 1. With 5000 its best is 2000, below every score of the stronger.
            r.score = 5000 + 100 * static_cast<std::int64_t>(seed) -
                      (std::string(bot) == "skilled:0.5" ? gap : 0);
            r.reason = "Out of Knives";
            r.gameSeconds = 60.0;
            results.push_back(r);
        }
    }
    return TournamentBalance::Of("Cup", {{"time", 120}}, results);
}

TEST(RecommendationTest, CashWantsNoFlagSkillBeyondChanceAndPrizesThatFollowSkill) {
    using Verdict = Recommendation::Verdict;
    const struct {
        const char* name;
        TournamentBalance balance;
        Verdict verdict;
        const char* reason;
    } cases[] = {
        {"far apart", Pair(5000), Verdict::SafeForCash, "no flag"},
        {"close on different deals", Pair(150), Verdict::PointsOnly, "chance may decide"},
        {"a flag",
         [] {
             TournamentBalance b = Pair(5000);
             b.flags.push_back({"upsets", "random beats perfect"});
             return b;
         }(),
         Verdict::NotYet, "upsets: random beats perfect"},
        {"the weaker expects more of the prizes",
         [] {
             // The scores are those of the row that passes, so only the payouts can change the
             // verdict: the weaker bot's return of 0.2 is above the stronger's -0.1.
             TournamentBalance b = Pair(5000);
             b.payouts = {{"skilled:0.8", 0.5, {}, -0.1}, {"skilled:0.5", 0.5, {}, 0.2}};
             return b;
         }(),
         Verdict::PointsOnly, "skilled:0.5 expects as much back as skilled:0.8"},
    };
    for (const auto& c : cases) {
        const Recommendation r = Recommendation::For(c.balance);
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
        ASSERT_FALSE(r.reasons.empty()) << c.name;
        EXPECT_NE(r.reasons.front().find(c.reason), std::string::npos)
            << c.name << ": " << r.reasons.front();
    }
    // A recommendation nobody has filled in must not read as an approval.
    EXPECT_EQ(Recommendation{}.Words(), "not yet");
}

}  // namespace
}  // namespace tessaro::balance
