#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/match_result.h"

namespace tessaro {

// The match summary as it first shows: the breakdown with its end-of-match
// points added, and each label's text by the label's name.
struct SummaryShown {
    platform::ScoreBreakdown breakdown;
    std::vector<std::pair<std::string, std::string>> labels;
};

}  // namespace tessaro
