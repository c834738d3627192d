#pragma once

#include <filesystem>

#include "assetgen/canvas.h"

namespace assetgen {

// Throws std::runtime_error naming the file and the reason.
void SavePng(const Canvas& canvas, const std::filesystem::path& path, bool dither = false);
Canvas LoadPng(const std::filesystem::path& path);

}  // namespace assetgen
