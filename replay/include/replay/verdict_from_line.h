#pragma once

#include <optional>
#include <string>

#include "platform/replay_judge.h"

namespace tessaro::replay {

// The verifier's line as a verdict; nothing for a line that is none of
// "ok <score> <file>", "MISMATCH <file>: ...", "error <file>: ..." or
// "unfinished <score> <file>: ..." (which proves no finished match, and is
// an error).
std::optional<platform::ReplayVerdict> VerdictFromLine(const std::string& line);

}  // namespace tessaro::replay
