#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/match_history.h"
#include "replay/replay_session.h"

namespace tessaro::replay {

// Every match the history holds as begun and never settled (the game was
// quit, killed or lost its power during it) is played again from its replay
// journal to its last recorded frame and settled once, as "abandoned" with
// the score it reached (or "finished", when the journal holds its final
// score). A match with no readable journal is settled with no score. Runs
// before the game's own engine starts; returns how many it settled.
int SettleUnfinishedMatches(const std::filesystem::path& dataFolder, const GameDataFolders& data);

// The same in two steps, so that a start can bring the player's records up
// to the settled matches on disk before it writes them: first every
// unsettled match and claim played again (nothing written), then the rows.
struct Settlement {
    std::int64_t row = 0;
    // A begun match's whole result, or a claim's verdict.
    platform::MatchRecord record;
    bool claim = false;
    std::string verdict;
};
std::vector<Settlement> ReplayUnsettledMatches(const std::filesystem::path& dataFolder,
                                               const GameDataFolders& data);
int WriteSettlements(const std::filesystem::path& dataFolder,
                     const std::vector<Settlement>& settlements);

}  // namespace tessaro::replay
