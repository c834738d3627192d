#pragma once

#include <filesystem>

namespace engine {
class SoftwareCanvas;
}

namespace readme_shots {

// Writes the drawn frame as a PNG of half its width and height, each pixel
// the average of the 2 × 2 it covers, so that thin lines and text edges
// stay smooth. False, logged, when the frame is empty or the file cannot be
// written.
bool SaveHalfSizePng(const engine::SoftwareCanvas& frame, const std::filesystem::path& path);

}  // namespace readme_shots
