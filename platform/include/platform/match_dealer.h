#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/rule_value.h"
#include "platform/tournament_data.h"

namespace platform {

// A match a tournament service dealt: its id, seed and rules, and the deal
// the service signed, which the match's replay carries.
struct DealtMatch {
    std::string match;
    std::uint64_t seed = 0;
    MatchRules rules;
    std::string deal;
};

// Where the local platform's matches come from when a tournament service
// deals them (`tessaro --server URL`), and where their replays go.
class MatchDealer {
public:
    virtual ~MatchDealer() = default;
    // A deal for the tournament; nothing, with the reason in `error`, when the
    // service cannot give one (the match is then played locally).
    virtual std::optional<DealtMatch> Deal(const TournamentData& tournament,
                                           std::string& error) = 0;
    // The match plays, its journal growing at `journal`: handed in now and
    // then while it plays, so that a match never finished is settled from it.
    virtual void Playing(const DealtMatch& match, const std::filesystem::path& journal) = 0;
    // The match's replay, handed in once it is on disk; its verdict is awaited.
    virtual void HandIn(const DealtMatch& match, const std::filesystem::path& replay) = 0;
    // After every frame: hand-ins and verdicts move on.
    virtual void AfterFrame() = 0;
    // Waits up to `seconds` for every verdict; how many are still unheard.
    virtual int AwaitVerdicts(double seconds) = 0;
};

}  // namespace platform
