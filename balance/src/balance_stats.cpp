/*
 * Turns raw match results of one tournament into its balance report: figures for the bots, how
 * much of the score variance comes from bot and from seed, comparisons between pairs, and worded
 * warnings. TournamentBalance::Of drives it. It sorts the bots from most to least skilled, and
 * that position is the index shared by the score rows, the win and upset matrices and the pairs.
 * It then collects the seeds every bot finished, on which Decompose and ComparePairs work. The
 * order of calls matters: ComparePairs reads the wins that Decompose fills, and AddFlags reads the
 * upsets and the score bounds.
 */
#include "balance/balance_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>
#include <set>

#include "balance/bot.h"
#include "core/game_param.h"
#include "engine/core/number_format.h"

namespace tessaro::balance {
namespace {

// Takes its own copy, so sorting leaves the caller's order alone. {10, 1, 4} gives 4, and {10, 1,
// 4, 20} gives (4 + 10) / 2 = 7. An empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

std::string Whole(double value) {
    if (!std::isfinite(value)) return value < 0 ? "-infinity" : "infinity";
    // llround has no valid result past the 64-bit range, which ends near 9.22e18, so values from
    // 9.0e18 up are printed in short form instead: 1e19 becomes "1e+19".
    if (std::fabs(value) >= 9.0e18) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", value);
        return text;
    }
    return engine::FormatN0(static_cast<std::int64_t>(std::llround(value)));
}

// score[bot][seed] of every seed played.
using ScoresBySeed = std::map<std::uint64_t, std::vector<std::optional<std::int64_t>>>;

// Two-way decomposition, one match a cell: bot, seed and what is left; and
// how often each bot beats each less skilled one on the same seed.
void Decompose(TournamentBalance& balance, const ScoresBySeed& bySeed) {
    // Rows are looked up through balance.seeds, which Of fills with complete rows, so the
    // optionals below can be dereferenced unchecked. With no such seed, the shares and both
    // matrices stay as they were.
    const std::size_t botCount = balance.bots.size();
    const std::size_t seedCount = balance.seeds.size();
    if (seedCount > 0 && botCount > 0) {
        std::vector<double> botMeans(botCount, 0.0);
        std::vector<double> seedMeans(seedCount, 0.0);
        double grand = 0.0;
        for (std::size_t s = 0; s < seedCount; ++s) {
            const auto& row = bySeed.at(balance.seeds[s]);
            for (std::size_t b = 0; b < botCount; ++b) {
                const double score = static_cast<double>(*row[b]);
                // Dividing as it adds makes these sums finished means once the loops end, which
                // the squares below depend on.
                botMeans[b] += score / static_cast<double>(seedCount);
                seedMeans[s] += score / static_cast<double>(botCount);
                grand += score / static_cast<double>(seedCount * botCount);
            }
        }
        const auto squared = [grand](double x) { return (x - grand) * (x - grand); };
        double total = 0.0;
        double byBot = 0.0;
        double bySeedSum = 0.0;
        for (std::size_t s = 0; s < seedCount; ++s) {
            const auto& row = bySeed.at(balance.seeds[s]);
            for (std::size_t b = 0; b < botCount; ++b)
                total += squared(static_cast<double>(*row[b]));
        }
        // A bot's mean stands for seedCount cells, and a seed's for botCount, hence the weights.
        // Take scores 10 and 4 for one bot, 4 and 2 for another on the same two seeds: the grand
        // mean is 5, the total 36, bots and seeds 16 apiece, so the shares are 0.44, 0.44 and a
        // rest of 0.11.
        for (const double m : botMeans) byBot += static_cast<double>(seedCount) * squared(m);
        for (const double m : seedMeans) bySeedSum += static_cast<double>(botCount) * squared(m);
        // When all scores are equal there is no variance to share out, and dividing would give
        // NaN.
        if (total > 0.0) {
            balance.botShare = byBot / total;
            balance.seedShare = bySeedSum / total;
            // Rounding can push the two shares a hair past 1 together; the clamp keeps the rest
            // from going negative.
            balance.restShare = std::max(0.0, 1.0 - balance.botShare - balance.seedShare);
        }
        // Only cells with i < j are computed, the row being the bot earlier in the chain; the
        // others stay 0. Read both matrices with the smaller index first.
        balance.wins.assign(botCount, std::vector<double>(botCount, 0.0));
        balance.upsets.assign(botCount, std::vector<double>(botCount, 0.0));
        for (std::size_t i = 0; i < botCount; ++i) {
            for (std::size_t j = i + 1; j < botCount; ++j) {
                int wins = 0;
                int upsets = 0;
                for (const std::uint64_t seed : balance.seeds) {
                    const auto& row = bySeed.at(seed);
                    // A tie counts as neither, so wins and upsets of a pair may add up to less
                    // than 1.
                    if (*row[i] > *row[j]) ++wins;
                    if (*row[j] > *row[i]) ++upsets;
                }
                balance.wins[i][j] = static_cast<double>(wins) / static_cast<double>(seedCount);
                balance.upsets[i][j] = static_cast<double>(upsets) / static_cast<double>(seedCount);
            }
        }
    }
}

// Student's t at 97.5 % for 1 to 30 degrees of freedom; beyond, the normal's.
double TQuantile(std::size_t freedom) {
    static constexpr double Table[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306,
                                       2.262,  2.228, 2.201, 2.179, 2.160, 2.145, 2.131, 2.120,
                                       2.110,  2.101, 2.093, 2.086, 2.080, 2.074, 2.069, 2.064,
                                       2.060,  2.056, 2.052, 2.048, 2.045, 2.042};
    if (freedom == 0) return std::numeric_limits<double>::infinity();
    // The table starts at one degree of freedom, hence the shift: 1 reads 12.706, 30 reads 2.042,
    // and 31 falls through to 1.96.
    if (freedom <= std::size(Table)) return Table[freedom - 1];
    return 1.96;
}

// Each pair of bots of different skill on the same deal and on different ones.
void ComparePairs(TournamentBalance& balance, const ScoresBySeed& bySeed) {
    const std::size_t botCount = balance.bots.size();
    const std::size_t seedCount = balance.seeds.size();
    // Without a common seed Decompose has not sized the matrices, so reading wins[i][j] below
    // would run out of bounds.
    if (seedCount == 0) return;
    const auto score = [&](std::size_t bot, std::size_t seed) {
        return *bySeed.at(balance.seeds[seed])[bot];
    };
    for (std::size_t i = 0; i < botCount; ++i) {
        for (std::size_t j = i + 1; j < botCount; ++j) {
            // Bots of equal rank have no better or worse side, so they form no pair.
            if (TournamentBalance::SkillRank(balance.bots[i].bot) ==
                TournamentBalance::SkillRank(balance.bots[j].bot))
                continue;
            PairBalance pair;
            pair.better = i;
            pair.worse = j;
            pair.sameDeal = TournamentBalance::ShareInterval(balance.wins[i][j], seedCount);
            // Subtracting seed by seed cancels what a deal adds to both scores, so the interval
            // reflects the gap between the bots more than the luck of the deals.
            std::vector<double> differences;
            for (std::size_t s = 0; s < seedCount; ++s)
                differences.push_back(static_cast<double>(score(i, s) - score(j, s)));
            pair.difference = TournamentBalance::MeanInterval(differences);
            // Every ordered pair of different seeds.
            std::size_t beaten = 0;
            // Scores 10, 5, 7 against 6, 4, 8 give six comparisons with s != t. The 10 beats 4 and
            // 8, the 5 beats nothing, the 7 beats 6 and 4, so the share is 4 / 6. The cost grows
            // with the square of the seed count.
            for (std::size_t s = 0; s < seedCount; ++s) {
                for (std::size_t t = 0; t < seedCount; ++t) {
                    if (s != t && score(i, s) > score(j, t)) ++beaten;
                }
            }
            // A single seed has no different seed to be matched with, so this is 0 and the share
            // is set to 0 rather than divided by zero.
            const std::size_t pairs = seedCount * (seedCount - 1);
            const double share =
                pairs ? static_cast<double>(beaten) / static_cast<double>(pairs) : 0.0;
            // The sample size is the seed count, not the number of comparisons: 10 seeds make 90
            // comparisons, but these reuse the same 10 matches per bot, and passing 90 would make
            // the interval far too narrow.
            pair.otherDeals = TournamentBalance::ShareInterval(share, seedCount);
            balance.pairs.push_back(pair);
        }
    }
}

// The flags, in the order the page explains them.
void AddFlags(TournamentBalance& balance, int neverEnded) {
    const std::size_t botCount = balance.bots.size();
    const auto rank = [&](std::size_t i) {
        return TournamentBalance::SkillRank(balance.bots[i].bot);
    };
    auto& flags = balance.flags;
    const auto join = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
        return text;
    };
    // Every pair of bots of different skill, the more skilled first.
    std::vector<std::string> unrewarded;
    std::vector<std::string> upsets;
    for (std::size_t i = 0; i < botCount; ++i) {
        for (std::size_t j = i + 1; j < botCount; ++j) {
            if (rank(i) == rank(j)) continue;
            const BotBalance& better = balance.bots[i];
            const BotBalance& worse = balance.bots[j];
            // The means cover whatever seeds a bot finished, not just the common ones. A bot
            // without scores has no mean to compare, and an equal mean already counts as
            // unrewarded skill.
            if (!better.scores.empty() && !worse.scores.empty() && better.mean <= worse.mean) {
                unrewarded.push_back(better.bot + " averages " + Whole(better.mean) + ", " +
                                     worse.bot + " " + Whole(worse.mean));
            }
            // The size test covers the case of no common seed, where the matrix is empty.
            if (i < balance.upsets.size() && balance.upsets[i][j] > TournamentBalance::UpsetLimit) {
                upsets.push_back(worse.bot + " beats " + better.bot + " on " +
                                 Percent(balance.upsets[i][j]) + " of the seeds");
            }
        }
    }
    if (!unrewarded.empty()) flags.push_back({"skill not rewarded", join(unrewarded)});
    if (!upsets.empty()) {
        flags.push_back({"upsets", join(upsets) + " (the limit is " +
                                       Percent(TournamentBalance::UpsetLimit) + ")"});
    }
    // Who does not play: losing on purpose, or ending at once.
    const auto quits = [](const std::string& bot) { return bot == "quitter" || bot == "ender"; };
    std::vector<std::string> paying;
    for (std::size_t q = 0; q < botCount; ++q) {
        const BotBalance& quitter = balance.bots[q];
        if (!quits(quitter.bot) || quitter.scores.empty()) continue;
        std::vector<std::string> beaten;
        // Stays empty unless the quitter is the ender, the beginner comes before it in the chain
        // and the upsets were computed; the second test further down is then skipped.
        std::optional<double> againstBeginner;
        for (std::size_t o = 0; o < botCount; ++o) {
            const BotBalance& other = balance.bots[o];
            if (quits(other.bot) || other.scores.empty()) continue;
            if (other.mean <= quitter.mean) beaten.push_back(other.bot + "'s " + Whole(other.mean));
            // Seed by seed (the chain puts the beginner before the ender).
            if (quitter.bot == "ender" && other.bot == TournamentBalance::Beginner && o < q &&
                o < balance.upsets.size())
                againstBeginner = balance.upsets[o][q];
        }
        if (!beaten.empty())
            paying.push_back(quitter.bot + " averages " + Whole(quitter.mean) + ", not less than " +
                             join(beaten));
        if (againstBeginner && *againstBeginner > TournamentBalance::EndingLimit)
            paying.push_back("ender beats " + std::string(TournamentBalance::Beginner) + " on " +
                             Percent(*againstBeginner) + " of the seeds (the limit is " +
                             Percent(TournamentBalance::EndingLimit) + ")");
    }
    if (!paying.empty()) flags.push_back({"quitting pays", join(paying)});
    // Both 32-bit limits are exact as doubles, so the comparison itself cannot overflow.
    constexpr double Largest = std::numeric_limits<std::int32_t>::max();
    constexpr double Smallest = std::numeric_limits<std::int32_t>::min();
    if (balance.highestScore > Largest || balance.lowestScore < Smallest) {
        flags.push_back({"score overflow",
                         "these rules allow scores from " + Whole(balance.lowestScore) + " to " +
                             Whole(balance.highestScore) + ", past a 32-bit score's " +
                             Whole(Smallest) + " to " + Whole(Largest)});
    }
    // The time quoted is the clock plus the grace period, capped at the longest match; a negative
    // duration counts as 0.
    if (neverEnded > 0) {
        flags.push_back({"never ends", std::to_string(neverEnded) + " matches were still playing " +
                                           Whole(std::min(BalanceMatch::LongestSeconds,
                                                          std::max(0, balance.duration) +
                                                              BalanceMatch::GraceSeconds)) +
                                           " s after they began"});
    }
    // Played as well as the run plays it, a match should use its clock.
    if (!balance.bots.empty() && !balance.bots.front().scores.empty()) {
        // The chain is sorted by falling skill, so the front bot has the highest rank present.
        const BotBalance& best = balance.bots.front();
        // The message spells the limit out as a fifth, so that wording has to change together with
        // ShortestMatchShare.
        if (best.medianSeconds < TournamentBalance::ShortestMatchShare * balance.duration) {
            flags.push_back({"too short", best.bot + "'s median match lasts " +
                                              Whole(best.medianSeconds) +
                                              " s, under a fifth of the " +
                                              std::to_string(balance.duration) + " s"});
        }
    }
    if (balance.crashed > 0) {
        flags.push_back({"crashed", std::to_string(balance.crashed) +
                                        " matches ended the process playing them"});
    }
}

}  // namespace

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

// Two bots are neighbours when those between them share the better one's rank. With ranks 1, 1,
// 0.5 and 0, the first and third are neighbours, but the first and last are not, as 0.5 lies
// between.
bool TournamentBalance::Neighbours(const PairBalance& pair) const {
    for (std::size_t k = pair.better + 1; k < pair.worse; ++k) {
        if (SkillRank(bots[k].bot) != SkillRank(bots[pair.better].bot)) return false;
    }
    return true;
}

// Wilson's 95 % interval, which keeps a sensible width at shares of 0 and 1. Ten wins out of ten
// give about 0.72 to 1, where the plain normal formula would give no width at all. The reported
// value stays the share itself, not the interval's centre.
Estimate TournamentBalance::ShareInterval(double share, std::size_t n) {
    // No trials tell nothing, so the interval is the whole range from 0 to 1.
    if (n == 0) return {share, 0.0, 1.0};
    constexpr double Z = 1.96;
    const double trials = static_cast<double>(n);
    const double centre = (share + Z * Z / (2.0 * trials)) / (1.0 + Z * Z / trials);
    const double half = Z / (1.0 + Z * Z / trials) *
                        std::sqrt(share * (1.0 - share) / trials + Z * Z / (4.0 * trials * trials));
    return {share, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

Estimate TournamentBalance::MeanInterval(const std::vector<double>& values) {
    const std::size_t n = values.size();
    if (n == 0) return {};
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n);
    // One value has no spread to estimate; going on would divide 0 by 0.
    if (n == 1) return {mean, mean, mean};
    double squares = 0.0;
    for (const double v : values) squares += (v - mean) * (v - mean);
    // The first division gives the sample variance, the second the variance of the mean. For 2, 4
    // and 6 the error is sqrt(8 / 2 / 3) = 1.155; times 4.303 for two degrees of freedom, that
    // makes 4 ± 4.97.
    const double error = std::sqrt(squares / static_cast<double>(n - 1) / static_cast<double>(n));
    const double half = TQuantile(n - 1) * error;
    return {mean, mean - half, mean + half};
}

// Only the order and equality of these ranks matter: the chain sorts by them, and pairs of equal
// rank are not compared. A name matched by none of the tests ends at -1.
double TournamentBalance::SkillRank(const std::string& bot) {
    // The perfect player and a person of skill 1 stand together at the top.
    if (bot == "perfect") return 1.0;
    if (const std::optional<float> skill = Bot::SkillOf(bot)) return *skill;
    if (bot == "random") return -0.5;
    return -1.0;  // quitter, ender
}

std::vector<std::string> TournamentBalance::Chain(std::vector<std::string> bots) {
    // The stable sort keeps bots of equal rank in the order they came in.
    std::stable_sort(bots.begin(), bots.end(), [](const std::string& a, const std::string& b) {
        return SkillRank(a) > SkillRank(b);
    });
    return bots;
}

// The rules go in through GameParam's static calls, so the bounds are copied out before its
// initial state is restored.
std::pair<double, double> TournamentBalance::ScoreBounds(const platform::MatchRules& rules) {
    GameParam::InitWith(rules);
    const std::pair<double, double> bounds = GameParam::ScoreBounds();
    GameParam::RestoreInitialState();
    return bounds;
}

// Results may mix tournaments; both passes skip the others. The first pass gathers the bots,
// because the chain must be final before a bot's place can index a row.
TournamentBalance TournamentBalance::Of(const std::string& tournament,
                                        const platform::MatchRules& rules,
                                        const std::vector<BalanceResult>& results) {
    TournamentBalance balance;
    balance.tournament = tournament;
    balance.rules = rules;
    GameParam::InitWith(rules);
    balance.duration = GameParam::duration();
    GameParam::RestoreInitialState();

    std::vector<std::string> bots;
    std::set<std::uint64_t> allSeeds;
    for (const BalanceResult& result : results) {
        if (result.tournament != tournament) continue;
        if (std::find(bots.begin(), bots.end(), result.bot) == bots.end())
            bots.push_back(result.bot);
        allSeeds.insert(result.seed);
    }
    bots = Chain(std::move(bots));
    const std::size_t botCount = bots.size();
    const auto place = [&](const std::string& bot) {
        return static_cast<std::size_t>(std::find(bots.begin(), bots.end(), bot) - bots.begin());
    };
    // score[bot][seed], for the seeds every bot played without a crash.
    ScoresBySeed bySeed;
    std::vector<std::vector<double>> seconds(botCount);
    int neverEnded = 0;
    balance.bots.resize(botCount);
    for (std::size_t i = 0; i < botCount; ++i) balance.bots[i].bot = bots[i];
    for (const BalanceResult& result : results) {
        if (result.tournament != tournament) continue;
        BotBalance& bot = balance.bots[place(result.bot)];
        // Counted ahead of the crash test, so the endings include crashes.
        ++bot.endings[result.reason];
        // A crashed match leaves no score or time, which keeps its seed out of the common ones.
        if (result.reason == BalanceResult::Crashed) {
            ++balance.crashed;
            continue;
        }
        if (result.reason == BalanceResult::NeverEnded) ++neverEnded;
        // The outer key is the seed and the inner index the bot's place; a cell without a result
        // stays empty.
        auto& row = bySeed[result.seed];
        row.resize(botCount);
        row[place(result.bot)] = result.score;
        seconds[place(result.bot)].push_back(result.gameSeconds);
    }
    // With three bots, a seed that one of them crashed on is dropped from the comparisons for all
    // three. The map's order leaves the seeds ascending.
    for (const auto& [seed, row] : bySeed) {
        if (row.size() == botCount &&
            std::all_of(row.begin(), row.end(), [](const auto& s) { return s.has_value(); }))
            balance.seeds.push_back(seed);
    }
    for (std::size_t i = 0; i < botCount; ++i) {
        BotBalance& bot = balance.bots[i];
        for (const auto& [seed, row] : bySeed) {
            if (i < row.size() && row[i]) bot.scores.push_back(*row[i]);
        }
        if (bot.scores.empty()) continue;
        const double n = static_cast<double>(bot.scores.size());
        // Starting from 0.0 makes the sum a double, so large 64-bit scores cannot overflow it.
        bot.mean = std::accumulate(bot.scores.begin(), bot.scores.end(), 0.0) / n;
        double squares = 0.0;
        for (const std::int64_t s : bot.scores)
            squares += (static_cast<double>(s) - bot.mean) * (static_cast<double>(s) - bot.mean);
        // Sample deviation, dividing by n - 1; a single score gets 0.
        bot.deviation = bot.scores.size() > 1 ? std::sqrt(squares / (n - 1.0)) : 0.0;
        bot.median = Median(std::vector<double>(bot.scores.begin(), bot.scores.end()));
        bot.lowest = *std::min_element(bot.scores.begin(), bot.scores.end());
        bot.highest = *std::max_element(bot.scores.begin(), bot.scores.end());
        bot.medianSeconds = Median(seconds[i]);
    }

    Decompose(balance, bySeed);
    ComparePairs(balance, bySeed);
    // The bounds come back lowest first and have to be stored before AddFlags tests them for
    // overflow.
    std::tie(balance.lowestScore, balance.highestScore) = ScoreBounds(rules);

    AddFlags(balance, neverEnded);
    return balance;
}

}  // namespace tessaro::balance
