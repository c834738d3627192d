#pragma once

#include <cstdint>

namespace platform {

// The player's record in one tournament.
struct TournamentStats {
    std::int32_t bestScore = 0;  // 0 until a match has been played
    std::int32_t matchesPlayed = 0;
};

}  // namespace platform
