#pragma once

#include <string>

#include "platform/match_dealer.h"

namespace platform {

// What the results screen says of a match a service dealt, in a line a
// player understands: "verifying…", "Verified · rank 3 of 12", or why it does
// not count, in place of the service's own reasons.
std::string VerdictWords(const MatchStanding& standing);

// A refusal's reason, as the service gives it, in a player's words.
std::string RefusalWords(const std::string& why);

}  // namespace platform
