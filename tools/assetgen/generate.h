#pragma once

#include <filesystem>

namespace assetgen {

// Paints every sprite into the folder as <name>.png and writes manifest.json
// last, so that its date says the whole set is complete. Throws
// std::runtime_error with a one-line reason.
void GenerateSprites(const std::filesystem::path& folder);
// Pictures the game reads by path from its packaged data folder.
void GeneratePackaged(const std::filesystem::path& folder);

}  // namespace assetgen
