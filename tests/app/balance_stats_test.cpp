/*
 * Checks how match results become a tournament's balance figures and flags, and how jobs and
 * results pass to and from worker processes. Most statistics tests start from FairChain, a set of
 * results that raises no flag, change a few scores or endings and compare what
 * TournamentBalance::Of makes of them. The remaining ones use samples small enough to work out by
 * hand. The worker tests cover the JSON round trip and a run in which the worker process dies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "balance/balance_stats.h"
#include "balance/balance_workers.h"

namespace tessaro::balance {
namespace {

// Match stamps this name on its results and the tests pass the same one to Of, which counts only
// results that carry it.
constexpr const char* Cup = "Cup";

BalanceResult Match(const std::string& bot, std::uint64_t seed, std::int64_t score,
                    double seconds = 60.0, const char* reason = "Out of Knives") {
    BalanceResult result;
    result.tournament = Cup;
    result.bot = bot;
    result.seed = seed;
    result.score = score;
    result.reason = reason;
    result.gameSeconds = seconds;
    return result;
}

// Five seeds of a chain that rewards skill: each bot well above the next on every seed.
std::vector<BalanceResult> FairChain() {
    // The bots average 9300, 5300, 3300 and 1300. The four results of a seed stand together in
    // this order, and the cases below rely on it when they index: r[2] is random on seed 1, r[5]
    // is skilled:0.5 on seed 2.
    std::vector<BalanceResult> results;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const auto s = static_cast<std::int64_t>(seed);
        results.push_back(Match("perfect", seed, 9000 + 100 * s));
        results.push_back(Match("skilled:0.5", seed, 5000 + 100 * s, 40.0));
        results.push_back(Match("random", seed, 3000 + 100 * s, 30.0, "Out of Lives"));
        results.push_back(Match("quitter", seed, 1000 + 100 * s, 10.0, "Out of Lives"));
    }
    return results;
}

// Keeps the order of balance.flags, so the expected lists below fix the order of the flags as well
// as their names.
std::vector<std::string> FlagNames(const TournamentBalance& balance) {
    std::vector<std::string> names;
    for (const BalanceFlag& flag : balance.flags) names.push_back(flag.name);
    return names;
}

// The bot and seed must be among the results, since the iterator found is dereferenced directly.
// The reference lasts only until the vector grows.
std::int64_t& ScoreOf(std::vector<BalanceResult>& results, const std::string& bot,
                      std::uint64_t seed) {
    return std::find_if(results.begin(), results.end(),
                        [&](const BalanceResult& r) { return r.bot == bot && r.seed == seed; })
        ->score;
}

TEST(BalanceStatsTest, EachFlagIsRaisedByWhatItNamesAndNothingElse) {
    // One change to a fair chain and the complete list of flags it must raise. An extra flag fails
    // the case just as a missing one does.
    struct Case {
        const char* name;
        platform::MatchRules rules;
        void (*change)(std::vector<BalanceResult>&);
        std::vector<std::string> flags;
    };
    const platform::MatchRules standard = {{"time", 120}};
    const std::vector<Case> cases = {
        {"a fair chain", standard, [](std::vector<BalanceResult>&) {}, {}},
        {"a skilled player out-scoring the perfect one",
         standard,
         [](std::vector<BalanceResult>& r) {
             // The skilled bot now scores 10100 to 10500 against 9100 to 9500, so it wins on each
             // seed and on average, which raises both flags.
             for (std::uint64_t seed = 1; seed <= 5; ++seed)
                 ScoreOf(r, "skilled:0.5", seed) += 5000;
         },
         {"skill not rewarded", "upsets"}},
        {"random winning two deals in five, though lower on average",
         standard,
         [](std::vector<BalanceResult>& r) {
             // Random now beats the skilled bot's 5100 and 5200 on two seeds of five, or 40%. Its
             // average rises only to 4120, still under 5300, so the order of skill holds and
             // upsets stands alone.
             ScoreOf(r, "random", 1) = 5150;
             ScoreOf(r, "random", 2) = 5250;
         },
         {"upsets"}},
        {"one deal in five goes to the weaker: within the limit",
         standard,
         [](std::vector<BalanceResult>& r) { ScoreOf(r, "random", 1) = 5150; },
         {}},
        {"the quitter above random",
         standard,
         [](std::vector<BalanceResult>& r) {
             // The quitter moves to 3600 to 4000, above random's 3100 to 3500 on each seed but
             // still below the skilled bot, so only the bottom pair is reversed.
             for (std::uint64_t seed = 1; seed <= 5; ++seed) ScoreOf(r, "quitter", seed) += 2500;
         },
         {"skill not rewarded", "upsets", "quitting pays"}},
        {"hits worth a million each",
         {{"time", 120}, {"score_hit_enemy", 1000000}},
         [](std::vector<BalanceResult>&) {},
         {"score overflow"}},
        {"a match that never ended",
         standard,
         [](std::vector<BalanceResult>& r) { r[5].reason = BalanceResult::NeverEnded; },
         {"never ends"}},
        {"the best player done in a tenth of the time",
         standard,
         [](std::vector<BalanceResult>& r) {
             // 12 of the 120 seconds in the rules is the tenth the case speaks of. Scores are left
             // alone, so no flag about skill joins in.
             for (BalanceResult& m : r) {
                 if (m.bot == "perfect") m.gameSeconds = 12.0;
             }
         },
         {"too short"}},
        {"a match that took its process down",
         standard,
         [](std::vector<BalanceResult>& r) { r[2].reason = BalanceResult::Crashed; },
         {"crashed"}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh chain, because change edits the results in place.
        std::vector<BalanceResult> results = FairChain();
        c.change(results);
        EXPECT_EQ(FlagNames(TournamentBalance::Of(Cup, c.rules, results)), c.flags) << c.name;
    }
}

// Ending at once scores what the time and lives left pay: it must not beat
// a beginner on more than a tenth of the deals, nor any player on average.
TEST(BalanceStatsTest, EndingAtOncePaysWhenItBeatsABeginnerOnMoreThanATenthOfTheSeeds) {
    // Adds two bots to the fair chain: a beginner scoring 3700 to 4000 on seeds 2 to 5 with seed 1
    // left to the case, and an ender with one flat score on all five seeds.
    const auto chain = [](std::int64_t beginnerOnSeedOne, std::int64_t ender) {
        std::vector<BalanceResult> results = FairChain();
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const auto s = static_cast<std::int64_t>(seed);
            results.push_back(
                Match("skilled:0.2", seed, seed == 1 ? beginnerOnSeedOne : 3500 + 100 * s));
            results.push_back(Match("ender", seed, ender, 5.0, "End game"));
        }
        return TournamentBalance::Of(Cup, {{"time", 120}}, results);
    };
    const struct {
        const char* name;
        std::int64_t beginnerOnSeedOne;
        std::int64_t ender;
        std::vector<std::string> flags;
        const char* says;
    } cases[] = {
        {"below the beginner on every seed", 3600, 1700, {}, ""},
        {"above the beginner on one seed in five",
         1600,
         1700,
         {"quitting pays"},
         "ender beats skilled:0.2 on 20% of the seeds (the limit is 10%)"},
        {"above random on average",
         3600,
         3400,
         {"skill not rewarded", "upsets", "quitting pays"},
         "ender averages 3,400, not less than random's 3,300"},
    };
    for (const auto& c : cases) {
        const TournamentBalance balance = chain(c.beginnerOnSeedOne, c.ender);
        EXPECT_EQ(FlagNames(balance), c.flags) << c.name;
        const auto paying =
            std::find_if(balance.flags.begin(), balance.flags.end(),
                         [](const BalanceFlag& f) { return f.name == "quitting pays"; });
        // Whether the flag must be there at all is settled by the comparison above; this only
        // checks its wording when it is.
        if (paying != balance.flags.end()) {
            EXPECT_NE(paying->detail.find(c.says), std::string::npos)
                << c.name << ": " << paying->detail;
        }
    }
}

// The intervals against values worked by hand: Wilson's, and t = 2.776 for 4 degrees of freedom.
TEST(BalanceStatsTest, IntervalsAreWilsonsForSharesAndStudentsForMeans) {
    // The extreme shares show why a plain symmetric interval will not do: 30 wins of 30 still give
    // a low end of 30 / (30 + 1.96 squared) = 0.8865, and neither end leaves the range 0 to 1.
    const struct {
        double share;
        std::size_t n;
        double low, high;
    } shares[] = {{0.5, 100, 0.4038, 0.5962}, {1.0, 30, 0.8865, 1.0}, {0.0, 10, 0.0, 0.2775}};
    for (const auto& c : shares) {
        const Estimate e = TournamentBalance::ShareInterval(c.share, c.n);
        EXPECT_NEAR(e.low, c.low, 1e-4) << c.share << " of " << c.n;
        EXPECT_NEAR(e.high, c.high, 1e-4) << c.share << " of " << c.n;
    }
    // The sample deviation is 1.5811, so the standard error is 1.5811 / sqrt(5) = 0.7071, and
    // 2.776 times that puts the ends 1.9629 either side of 3.
    const Estimate mean = TournamentBalance::MeanInterval({1, 2, 3, 4, 5});
    EXPECT_DOUBLE_EQ(mean.value, 3.0);
    EXPECT_NEAR(mean.low, 1.0371, 1e-4);
    EXPECT_NEAR(mean.high, 4.9629, 1e-4);
}

// Different deals: the better bot's match on one seed against the other's on another.
TEST(BalanceStatsTest, EachPairIsComparedOnTheSameDealAndOnDifferentOnes) {
    std::vector<BalanceResult> results;
    // On its own seed the better always wins; across seeds, seed 3's worse beats seed 1's better.
    const std::int64_t better[] = {100, 200, 300};
    const std::int64_t worse[] = {50, 150, 250};
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        results.push_back(Match("perfect", seed, better[seed - 1]));
        results.push_back(Match("random", seed, worse[seed - 1]));
    }
    const TournamentBalance balance = TournamentBalance::Of(Cup, {{"time", 120}}, results);
    ASSERT_EQ(balance.pairs.size(), 1u);
    const PairBalance& pair = balance.pairs[0];
    // pair.better is an index into balance.bots, not a name.
    EXPECT_EQ(balance.bots[pair.better].bot, "perfect");
    EXPECT_DOUBLE_EQ(pair.sameDeal.value, 1.0);
    // Of the six (s, t) pairs, the better's 100 loses to 150 and 250, its 200 to 250.
    EXPECT_DOUBLE_EQ(pair.otherDeals.value, 3.0 / 6.0);
    EXPECT_DOUBLE_EQ(pair.difference.value, 50.0);
    EXPECT_DOUBLE_EQ(pair.difference.low, 50.0) << "the same difference on every seed";
}

TEST(BalanceStatsTest, OnlyTheTournamentsOwnMatchesCountAndCrashesLeaveTheirSeedOut) {
    std::vector<BalanceResult> results = FairChain();
    // A score of 1 would drag perfect's average far down if the other tournament's match were
    // counted.
    BalanceResult other = Match("perfect", 1, 1);
    other.tournament = "Another";
    results.push_back(other);
    results[0].reason = BalanceResult::Crashed;  // perfect on seed 1
    const TournamentBalance balance = TournamentBalance::Of(Cup, {{"time", 120}}, results);
    ASSERT_EQ(balance.bots.size(), 4u);
    EXPECT_EQ(balance.bots[0].bot, "perfect");
    EXPECT_EQ(balance.bots[0].scores.size(), 4u);
    EXPECT_EQ(balance.bots[0].endings.at(BalanceResult::Crashed), 1);
    // Seed 1 leaves the shared list for all bots, although only perfect crashed on it.
    EXPECT_EQ(balance.seeds, (std::vector<std::uint64_t>{2, 3, 4, 5}));
    // 9200 to 9500 remain, averaging 9350; with the crashed match's 9100 it would be 9300.
    EXPECT_DOUBLE_EQ(balance.bots[0].mean, 9350.0);
    // The skilled bot's own figures still include seed 1: the median of 5100 to 5500 is 5300,
    // while without that seed it would be 5350.
    EXPECT_DOUBLE_EQ(balance.bots[1].median, 5300.0);
}

// Two bots, two seeds: the bot and the seed each move the score by 10.
TEST(BalanceStatsTest, TheVarianceSplitsBetweenBotSeedAndTheRest) {
    // The overall mean is 10, the bots average 15 and 5 and the seeds 5 and 15. Bot and seed each
    // explain 100 of the total squared deviation of 200, which leaves nothing over.
    const std::vector<BalanceResult> even = {Match("perfect", 1, 10), Match("perfect", 2, 20),
                                             Match("random", 1, 0), Match("random", 2, 10)};
    const TournamentBalance balance = TournamentBalance::Of(Cup, {}, even);
    EXPECT_DOUBLE_EQ(balance.botShare, 0.5);
    EXPECT_DOUBLE_EQ(balance.seedShare, 0.5);
    EXPECT_NEAR(balance.restShare, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(balance.wins[0][1], 1.0);
    EXPECT_DOUBLE_EQ(balance.upsets[0][1], 0.0);

    // The same seeds, but the seed decides nothing: all of it is the bot, or what is left.
    const std::vector<BalanceResult> crossed = {Match("perfect", 1, 20), Match("perfect", 2, 0),
                                                Match("random", 1, 0), Match("random", 2, 20)};
    const TournamentBalance noise = TournamentBalance::Of(Cup, {}, crossed);
    EXPECT_DOUBLE_EQ(noise.botShare, 0.0);
    EXPECT_DOUBLE_EQ(noise.seedShare, 0.0);
    EXPECT_DOUBLE_EQ(noise.restShare, 1.0);
    EXPECT_DOUBLE_EQ(noise.upsets[0][1], 0.5);
}

TEST(BalanceStatsTest, TheChainRunsFromMostToLeastSkilled) {
    // The input is deliberately out of order, and the two skilled bots have to be ordered by the
    // number after the colon.
    EXPECT_EQ(
        TournamentBalance::Chain({"random", "quitter", "skilled:0.2", "perfect", "skilled:0.9"}),
        (std::vector<std::string>{"perfect", "skilled:0.9", "skilled:0.2", "random", "quitter"}));
    // A higher rank means more skill. The scale joins up at the top, where skilled:1 equals
    // perfect, while even skilled:0 stays above random.
    EXPECT_EQ(TournamentBalance::SkillRank("perfect"), TournamentBalance::SkillRank("skilled:1"));
    EXPECT_GT(TournamentBalance::SkillRank("skilled:0"), TournamentBalance::SkillRank("random"));
}

TEST(BalanceStatsTest, TheScoreBoundsFollowTheRules) {
    // Empty rules mean the defaults. The highest bound is checked as a range, from 2,040,000 up to
    // 2,043,400, so the exact number of throws at the edges is left open.
    const auto [lowest, highest] = TournamentBalance::ScoreBounds({});
    EXPECT_EQ(lowest, 0.0);
    // A throw every 0.05 s of two minutes, each at most 100 + 150 + 100 + 500.
    EXPECT_GT(highest, 2400 * 850.0);
    EXPECT_LT(highest, 2402 * 850.0 + 1200 + 500);
    // With no knife to win, the knives there are bound the throws.
    const auto [_, fewKnives] = TournamentBalance::ScoreBounds(
        {{"moves", 10}, {"moves_hit_enemy_bonus", 0}, {"count_of_knives_for_clean_monster", 0}});
    EXPECT_EQ(fewKnives, 10 * 850.0 + 1200 + 500);
    // A value outside its range takes its default: it cannot stretch the bounds.
    EXPECT_EQ(TournamentBalance::ScoreBounds({{"score_per_second_left", -20000000}}),
              TournamentBalance::ScoreBounds({}));
}

TEST(BalanceWorkersTest, AJobAndAResultSurviveTheirLines) {
    // The three rules hold a number, a boolean and a string, so that each kind of value makes the
    // trip.
    const BalanceJob job{
        "Quick Draw", {{"time", 60}, {"isCash", false}, {"lives", "3"}}, "skilled:0.8", 17};
    const std::optional<BalanceJob> read = BalanceWorkers::JobFromJson(
        nlohmann::ordered_json::parse(BalanceWorkers::JobJson(job).dump()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tournament, job.tournament);
    EXPECT_EQ(read->bot, job.bot);
    EXPECT_EQ(read->seed, job.seed);
    ASSERT_EQ(read->rules.size(), 3u);
    // The string must not come back as the number 3, and it must still be the third rule.
    EXPECT_EQ(read->rules[2].second.Json(), "3");

    BalanceResult result = Match("random", 4, 3210, 14.5, "Out of Lives");
    result.breakdown = {{"Score", 2000}, {"TotalScore", 3210}};
    const std::optional<BalanceResult> back =
        BalanceResult::FromJson(nlohmann::ordered_json::parse(result.Json().dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Json(), result.Json());
    // Incomplete or wrongly typed input yields an empty optional instead of a half-filled result
    // or job.
    EXPECT_FALSE(BalanceResult::FromJson(nlohmann::ordered_json::parse(R"({"bot": "random"})")));
    EXPECT_FALSE(BalanceWorkers::JobFromJson(
        nlohmann::ordered_json::parse(R"({"tournament": "x", "bot": 1})")));
}

// A worker that dies takes only the match it was playing with it: the next
// goes to a new worker, and both deaths are counted.
TEST(BalanceWorkersTest, AWorkerThatDiesCostsOnlyTheMatchItHeld) {
    const std::vector<BalanceJob> jobs(3, BalanceJob{Cup, {}, "random", 1});
    // Overwritten on each progress call, so it ends as the last count reported. Reaching 3 shows
    // that the crashed match counts as done too.
    std::size_t reported = 0;
    int failed = 0;
    // With a single worker at a time the jobs are played in order, which makes it predictable
    // which match is lost.
    const std::vector<BalanceResult> results = BalanceWorkers::Run(
        jobs, 1, std::string(TESSARO_TEST_SOURCE_DIR) + "/app/balance/dying_worker.sh",
        [&](std::size_t done) { reported = done; }, failed);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].reason, "Out of Lives");
    EXPECT_EQ(results[1].reason, BalanceResult::Crashed);
    EXPECT_EQ(results[2].reason, "Out of Lives");
    EXPECT_EQ(reported, 3u);
    // Two deaths but only one crashed result: a worker that dies with no match in hand is counted
    // without costing one.
    EXPECT_EQ(failed, 2);
}

}  // namespace
}  // namespace tessaro::balance
