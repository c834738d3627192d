#pragma once

#include <filesystem>
#include <optional>

namespace tessaro::app {

// share/tessaro beside the program's folder, where the build and an install
// both put the game's data; nothing (said on stderr) when it is missing.
std::optional<std::filesystem::path> FindGameData();

}  // namespace tessaro::app
