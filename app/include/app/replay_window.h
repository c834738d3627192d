#pragma once

#include <filesystem>

namespace tessaro::app {

// Opens `tessaro --replay FILE` in a window of its own beside the game's
// (the window the Watch tap came from): to its right when the display has
// room, else to its left, else where the game's window stays in sight. The
// game plays on. In a browser the page plays the replay, and its Close or
// the back gesture returns to the game. False (logged) when it cannot be
// started.
bool OpenReplayWindow(const std::filesystem::path& replay);

}  // namespace tessaro::app
