#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/match_result.h"

namespace tessaro {

// Points add up to the largest 32-bit score at most (and down to the
// least): rules generous enough to pass it stop there instead of wrapping.
constexpr std::int32_t SaturatedScore(std::int64_t points) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(points, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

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
        return SaturatedScore(std::int64_t{Score} + TimeScore + LivesScore + BonusesScore +
                              MonstersScore);
    }

    // As a finished match's result carries it.
    platform::ScoreBreakdown ToBreakdown() const {
        return {Score,        TimeScore,     LivesScore,    BonusesCount,
                BonusesScore, MonstersCount, MonstersScore, TotalScore()};
    }
};

}  // namespace tessaro
