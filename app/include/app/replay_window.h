#pragma once

#include <filesystem>

namespace tessaro::app {

// Opens `tessaro --replay FILE` in a window of its own beside the game's,
// which plays on; false (logged) when it cannot be started.
bool OpenReplayWindow(const std::filesystem::path& replay);

}  // namespace tessaro::app
