#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/core/runtime_clock.h"
#include "engine/storage/stored_settings.h"
#include "platform/rule_value.h"

namespace tessaro::replay {

// What the player was told at the end of a recorded match.
struct ReplayClaim {
    std::int64_t score = 0;
    // The summary's breakdown by its field names (Score, TimeScore, ...).
    nlohmann::ordered_json breakdown = nlohmann::ordered_json::object();
};

// A match replay's header: everything the match read from outside before its
// first frame, and, once it is over, how long it ran and what it claimed.
// Stored as one JSON line (see docs/replays.md).
struct ReplayHeader {
    std::string build;
    // The simulation that played it (SimulationId()); empty in a replay
    // recorded before replays named it.
    std::string simulation;
    std::string catalogues;
    std::string tournament;
    std::uint64_t seed = 0;
    std::optional<bool> isCash;
    // The built-in player that played it (its --bot name); empty for a person.
    std::string bot;
    // The tournament service's signed deal the match played; empty when no service dealt it.
    std::string deal;
    platform::MatchRules rules;
    engine::StoredSettings::Entries settings;
    engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;
    engine::RuntimeClock clock;
    std::vector<std::string> checkpoint;
    // UTC, ISO-8601, by the device's clock: for people, never for the match.
    std::string startedAt;
    // Set once the match ended with a final score.
    std::optional<std::int64_t> frames;
    std::optional<ReplayClaim> claim;
};

nlohmann::ordered_json ReplayHeaderJson(const ReplayHeader& header);
// Nothing, with the reason in `error`, when a field is missing or of the wrong kind.
std::optional<ReplayHeader> ReplayHeaderFromJson(const nlohmann::ordered_json& json,
                                                 std::string& error);

// The revision this program was built from.
std::string BuildId();
// What decides a match's bits besides the game's code: the physics source's
// version and a digest of the physics as compiled, the maths and the float
// flags. The same on every CPU and in the browser.
std::string SimulationId();
// A digest of the catalogues (every file of Data/ under the resources folder):
// a replay checks against the catalogues it was played with.
std::string CatalogueHash(const std::filesystem::path& resourcesFolder);

}  // namespace tessaro::replay
