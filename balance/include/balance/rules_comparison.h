#pragma once

#include <optional>
#include <string>

#include "balance/balance_stats.h"

namespace tessaro::balance {

// How much a tournament's rules reward skill, in two numbers.
struct SkillReward {
    // The share of the score's variance the player explains.
    double botShare = 0.0;
    // The chance that the better of two neighbours of the chain wins on
    // different deals (as the lobby deals them), on average over the chain.
    double neighbourWins = 0.0;
};

SkillReward RewardOf(const TournamentBalance& balance);

// Two sets of rules side by side (`--rules A --rules B --compare`): which
// rewards skill more, and by how much.
struct RulesComparison {
    std::string first;
    std::string second;
    SkillReward firstReward;
    SkillReward secondReward;
    // "B rewards skill more: ...", or that the two do so alike.
    std::string verdict;
};

// Nothing when the two were not played by the same bots.
std::optional<RulesComparison> CompareRules(const TournamentBalance& first,
                                            const TournamentBalance& second);

}  // namespace tessaro::balance
