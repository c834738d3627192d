#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tessaro::replay {

// The match state a replay checks at least once a second: what the player
// sees and what the score is made of.
struct MatchCheckpoint {
    static constexpr std::array<std::string_view, 9> Names = {
        "score",        "knives",        "lives",
        "seconds",      "state",         "target health",
        "target angle", "stuck objects", "stuck objects' places"};
    using Values = std::array<std::int64_t, Names.size()>;

    // The state now; the target's values are zero while there is none.
    static Values Capture();
};

}  // namespace tessaro::replay
