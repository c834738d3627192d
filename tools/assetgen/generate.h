#pragma once

#include <filesystem>

namespace assetgen {

// Paints every sprite into the folder as <name>.png and writes manifest.json
// last, so that its date says the whole set is complete. Throws
// std::runtime_error with a one-line reason.
void GenerateSprites(const std::filesystem::path& folder);
// Pictures the game reads by path from its packaged data folder.
void GeneratePackaged(const std::filesystem::path& folder);
// The desktop's icons, into an icon theme's folder (share/icons/hicolor) as
// <size>x<size>/apps/tessaro.png.
void GenerateIcons(const std::filesystem::path& themeFolder);

}  // namespace assetgen
