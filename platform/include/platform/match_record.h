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
    // When the score was reported, ISO-8601 in UTC ("2024-05-01T18:30:00Z");
    // for a match still under way, when it began.
    std::string playedAt;
    // "claimed" (a final score came; its replay is yet to be judged),
    // "finished" (the replay reached the score claimed), "refused" (it did
    // not, or could not be checked: never a result), "abandoned" (the game
    // stopped during the match and its replay settled it at the next start),
    // or "begun" (under way, or not yet settled).
    std::string status = Finished;
    // The match's replay, relative to the user data folder; empty when none.
    std::string replay;
    // The verifier's line on a judged claim; empty before.
    std::string verdict;

    static constexpr const char* Claimed = "claimed";
    static constexpr const char* Finished = "finished";
    static constexpr const char* Refused = "refused";
    static constexpr const char* Abandoned = "abandoned";
    static constexpr const char* Begun = "begun";
};

}  // namespace platform
