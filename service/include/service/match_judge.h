#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "replay/replay_verifier.h"
#include "service/tournament_store.h"

namespace tessaro::service {

// A handed-in replay judged against the match the service dealt: "verified"
// with the score it reaches, or "refused" with why.
struct MatchVerdict {
    std::string status;
    std::optional<std::int64_t> score;
    std::string why;
};

// In a player's words, every reason first that needs no playing: the deal,
// the seed, the rules, the tournament, a built-in player in a cash
// tournament, the deadline; then the verifier's own; then time: no more game
// time than passed between the deal and the hand-in.
MatchVerdict JudgeMatch(const VerifyJob& job, const replay::ReplayVerifier& verifier);

}  // namespace tessaro::service
