#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rule_value.h"

namespace engine {
class JsonReader;
}

namespace platform {

// What a tournament pays: its matches are ranked in fields of `field`
// players, and the places from the first are paid `paid` times the entry
// fee each (the rest of the pot is the operator's).
struct PrizeTable {
    std::int32_t field = 0;
    std::vector<float> paid;
};

// One tournament of the lobby: what it costs to enter and the rules its
// matches are played with.
struct TournamentData {
    std::string name;
    bool isCash = false;
    std::optional<float> cashEntryFee;
    std::optional<std::int32_t> pointsEntryFee;
    // Handed to the game for every match of this tournament.
    MatchRules rules;
    // None: it pays no prizes.
    std::optional<PrizeTable> prizes;

    // The rules a player cares about, in one line: "2:00 · 5 lives · 50 knives".
    // Only what the rules state; "Standard rules" when they state none of it.
    std::string RulesSummary() const;
    // "Free", "100 points" or "$2.50".
    std::string EntryText() const;
    // "Prizes $10.00 · $6.25 · $3.75" (or "Prizes 400 · 250 · 150 points"),
    // each place's prize; empty when it pays none.
    std::string PrizesText() const;
    // What an entry costs, in dollars or points (0 when free).
    double EntryFee() const;

    static TournamentData FromJson(engine::JsonReader& reader);
};

}  // namespace platform
