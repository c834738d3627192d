#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/rules_comparison.h"

namespace tessaro::balance {
namespace {

// Three bots down the chain on six seeds; `overlap` moves the weaker ones'
// scores up towards the stronger ones', so that they win more deals.
TournamentBalance Chain(const std::string& name, std::int64_t overlap) {
    std::vector<BalanceResult> results;
    const char* bots[] = {"perfect", "skilled:0.5", "random"};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        for (int b = 0; b < 3; ++b) {
            BalanceResult r;
            r.tournament = name;
            r.bot = bots[b];
            r.seed = seed;
            r.score =
                3000 - 1000 * b + (b > 0 ? overlap : 0) + 100 * static_cast<std::int64_t>(seed);
            r.reason = "Out of Knives";
            r.gameSeconds = 60.0;
            results.push_back(r);
        }
    }
    return TournamentBalance::Of(name, {{"time", 120}}, results);
}

TEST(RulesComparisonTest, TheRulesWhoseBetterPlayerWinsMoreDealsRewardSkillMore) {
    const TournamentBalance apart = Chain("Apart", 0);
    const TournamentBalance close = Chain("Close", 800);
    EXPECT_DOUBLE_EQ(RewardOf(apart).neighbourWins, 1.0) << "every deal to the better";
    EXPECT_LT(RewardOf(close).neighbourWins, 0.9);
    const auto c = CompareRules(close, apart);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->verdict.rfind("Apart rewards skill more, by ", 0), 0u) << c->verdict;
    const auto same = CompareRules(apart, Chain("Again", 0));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->verdict.rfind("the two reward skill alike", 0), 0u) << same->verdict;

    // Played by other bots, they cannot be compared.
    std::vector<BalanceResult> other = {{}};
    other[0].tournament = "Other";
    other[0].bot = "perfect";
    other[0].seed = 1;
    EXPECT_FALSE(CompareRules(apart, TournamentBalance::Of("Other", {}, other)));
}

}  // namespace
}  // namespace tessaro::balance
