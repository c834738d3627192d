#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// One match played on the local platform, as the history keeps it.
struct MatchRecord {
    std::string tournament;
    // The shared generator's seed: the match can be dealt again from it.
    std::uint64_t seed = 0;
    std::int32_t score = 0;
    // What the game told about the score (its breakdown); an empty object when nothing.
    nlohmann::json breakdown = nlohmann::json::object();
    // When the score was reported, ISO-8601 in UTC ("2024-05-01T18:30:00Z").
    std::string playedAt;
};

}  // namespace platform
