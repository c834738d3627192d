#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/rule_value.h"

namespace engine {
class JsonReader;
}

namespace platform {

// One tournament of the lobby: what it costs to enter and the rules its
// matches are played with.
struct TournamentData {
    std::string name;
    bool isCash = false;
    std::optional<float> cashEntryFee;
    std::optional<std::int32_t> pointsEntryFee;
    // Handed to the game for every match of this tournament.
    MatchRules rules;

    // The rules a player cares about, in one line: "2:00 · 5 lives · 50 knives".
    // Only what the rules state; "Standard rules" when they state none of it.
    std::string RulesSummary() const;
    // "Free", "100 points" or "$2.50".
    std::string EntryText() const;

    static TournamentData FromJson(engine::JsonReader& reader);
};

}  // namespace platform
