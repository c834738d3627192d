#pragma once

#include <cstdint>

namespace tessaro {

// The score breakdown of the current match, made empty at its start and read
// by the summary.
struct GameOverData {
    // Points for hits on targets.
    std::int32_t Score = 0;
    // Points for the seconds left, set once at the summary.
    std::int32_t TimeScore = 0;
    // Points for the lives left, set once at the summary.
    std::int32_t LivesScore = 0;
    // Hits that consumed a pending bonus, and their points.
    std::int32_t BonusesCount = 0;
    std::int32_t BonusesScore = 0;
    // Targets destroyed, and their points.
    std::int32_t MonstersCount = 0;
    std::int32_t MonstersScore = 0;

    // The two counts are not points and stay out of it.
    std::int32_t TotalScore() const {
        return Score + TimeScore + LivesScore + BonusesScore + MonstersScore;
    }
};

}  // namespace tessaro
