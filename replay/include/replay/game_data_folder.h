#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessaro::replay {

// share/tessaro beside the program's folder, where the build and an install
// both put the game's data; nothing when it is missing or cannot be read,
// with the one line that says which into `problem` (or on stderr).
std::optional<std::filesystem::path> FindGameData(std::string* problem = nullptr);

}  // namespace tessaro::replay
