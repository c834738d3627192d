#pragma once

#include <filesystem>

namespace tessaro::app {

// Opens `tessaro --replay FILE` in a window of its own beside the game's,
// which plays on (in a browser: the page plays the replay, and back returns
// to the game); false (logged) when it cannot be started.
bool OpenReplayWindow(const std::filesystem::path& replay);

}  // namespace tessaro::app
