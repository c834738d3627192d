#pragma once

#include <filesystem>

namespace soundgen {

// Writes every sound of the game as <name>.wav into `folder`, creating it.
// Throws std::runtime_error naming the file that could not be written.
void GenerateSounds(const std::filesystem::path& folder);

}  // namespace soundgen
