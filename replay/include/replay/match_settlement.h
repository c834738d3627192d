#pragma once

#include <filesystem>

#include "replay/replay_session.h"

namespace tessaro::replay {

// Every match the history holds as begun and never settled (the game was
// quit, killed or lost its power during it) is played again from its replay
// journal to its last recorded frame and settled once, as "abandoned" with
// the score it reached (or "finished", when the journal holds its final
// score). A match with no readable journal is settled with no score. Runs
// before the game's own engine starts; returns how many it settled.
int SettleUnfinishedMatches(const std::filesystem::path& dataFolder, const GameDataFolders& data);

}  // namespace tessaro::replay
