#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The points of a finished match, as its summary shows them.
struct ScoreBreakdown {
    // Points for hits on targets.
    std::int32_t score = 0;
    // Points for the seconds and the lives left.
    std::int32_t timeScore = 0;
    std::int32_t livesScore = 0;
    // Hits that consumed a bonus, and their points.
    std::int32_t bonusesCount = 0;
    std::int32_t bonusesScore = 0;
    // Targets destroyed, and their points.
    std::int32_t monstersCount = 0;
    std::int32_t monstersScore = 0;
    // The points summed, as the summary's total: the counts stay out.
    std::int32_t totalScore = 0;

    bool operator==(const ScoreBreakdown&) const = default;
};

// A finished match as the game ends it: made once, where it ends, before
// anything of it is reset, and handed on whole.
struct MatchResult {
    std::int32_t score = 0;
    ScoreBreakdown breakdown;
    // "Out of Knives", "Out of Lives", "Out of Time" or "End game"; empty
    // when it is not known.
    std::string endReason;
};

// The breakdown as replays, match logs and the history keep it:
// {"Score", "TimeScore", "LivesScore", "BonusesCount", "BonusesScore",
// "MonstersCount", "MonstersScore", "TotalScore"}.
nlohmann::ordered_json BreakdownToJson(const ScoreBreakdown& breakdown);

}  // namespace platform
