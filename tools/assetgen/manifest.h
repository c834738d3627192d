#pragma once

#include <string>
#include <vector>

#include "assetgen/border.h"
#include "assetgen/vec2.h"

namespace assetgen {

struct ManifestEntry {
    std::string name;
    Vec2 pivot;
    float pixelsPerUnit = 100.0f;
    Border border = {};
};

// The manifest.json beside the pictures: pivot and scale of each, by name,
// and the border of those drawn sliced ("border": [left, bottom, right, top]).
std::string ManifestJson(const std::vector<ManifestEntry>& entries);

}  // namespace assetgen
