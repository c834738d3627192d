/*
 * Turns a score breakdown into a JSON object with fixed key names, where the ordered type keeps
 * the keys in the sequence written here, Score first and TotalScore last.
 */
#include "platform/match_result.h"

namespace platform {

nlohmann::ordered_json BreakdownToJson(const ScoreBreakdown& breakdown) {
    return {{"Score", breakdown.score},
            {"TimeScore", breakdown.timeScore},
            {"LivesScore", breakdown.livesScore},
            {"BonusesCount", breakdown.bonusesCount},
            {"BonusesScore", breakdown.bonusesScore},
            {"MonstersCount", breakdown.monstersCount},
            {"MonstersScore", breakdown.monstersScore},
            {"TotalScore", breakdown.totalScore}};
}

}  // namespace platform
