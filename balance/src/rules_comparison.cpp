/*
 * Compares two tournaments by how far each lets the better player win. RewardOf reduces a balance
 * to two numbers, and CompareRules sets them side by side and puts the verdict into words. The
 * neighbours' wins alone decide which rewards skill more; the share of variance is quoted as
 * support.
 */
#include "balance/rules_comparison.h"

#include <cmath>
#include <cstdio>

namespace tessaro::balance {
namespace {

// Points of a share apart, one decimal: a neighbour's lead of "7.5 points".
std::string Points(double difference) {
    char text[32];
    // The sign is dropped, so the caller must say who leads; 0.075 and -0.075 both give "7.5
    // points".
    std::snprintf(text, sizeof text, "%.1f points", std::fabs(difference) * 100.0);
    return text;
}

}  // namespace

// A plain mean over neighbouring pairs, each counting the same: 0.6 and 0.7 give 0.65. Without any
// such pair it is 0.
SkillReward RewardOf(const TournamentBalance& balance) {
    SkillReward reward;
    reward.botShare = balance.botShare;
    double sum = 0.0;
    int neighbours = 0;
    for (const PairBalance& pair : balance.pairs) {
        if (!balance.Neighbours(pair)) continue;
        sum += pair.otherDeals.value;
        ++neighbours;
    }
    reward.neighbourWins = neighbours ? sum / neighbours : 0.0;
    return reward;
}

// Nothing is returned unless both have the same bots in the same order; otherwise the means would
// be taken over different pairs.
std::optional<RulesComparison> CompareRules(const TournamentBalance& first,
                                            const TournamentBalance& second) {
    if (first.bots.size() != second.bots.size()) return std::nullopt;
    for (std::size_t i = 0; i < first.bots.size(); ++i) {
        if (first.bots[i].bot != second.bots[i].bot) return std::nullopt;
    }
    RulesComparison c;
    c.first = first.tournament;
    c.second = second.tournament;
    c.firstReward = RewardOf(first);
    c.secondReward = RewardOf(second);
    // Above zero when the second rewards skill more. On an exact tie the first is taken as `more`,
    // which shows only in the order of the numbers quoted.
    const double lead = c.secondReward.neighbourWins - c.firstReward.neighbourWins;
    const bool secondMore = lead > 0.0;
    const SkillReward& more = secondMore ? c.secondReward : c.firstReward;
    const SkillReward& less = secondMore ? c.firstReward : c.secondReward;
    const std::string because = "the better of two neighbouring players wins " +
                                Percent(more.neighbourWins) + " of different deals there against " +
                                Percent(less.neighbourWins) + ", and the player explains " +
                                Percent(more.botShare) + " of the score's variance against " +
                                Percent(less.botShare);
    // Within a point of each other they are called alike.
    if (std::fabs(lead) < 0.01) {
        c.verdict = "the two reward skill alike: " + because;
    } else {
        c.verdict = (secondMore ? c.second : c.first) + " rewards skill more, by " + Points(lead) +
                    ": " + because;
    }
    return c;
}

}  // namespace tessaro::balance
