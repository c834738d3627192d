#include "assetgen/manifest.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace assetgen {
namespace {

// Four decimals is a tenth of a pixel on the largest picture, and keeps the
// file free of float noise such as 0.699999988.
double Rounded(float value) { return std::round(static_cast<double>(value) * 10000.0) / 10000.0; }

// A whole number stays one in the file (100, not 100.0).
nlohmann::ordered_json PixelsPerUnit(float value) {
    const double rounded = Rounded(value);
    if (rounded == std::floor(rounded)) return static_cast<long long>(rounded);
    return rounded;
}

}  // namespace

std::string ManifestJson(const std::vector<ManifestEntry>& entries) {
    nlohmann::ordered_json manifest = nlohmann::ordered_json::object();
    for (const ManifestEntry& entry : entries) {
        manifest[entry.name] = {
            {"pivot", {Rounded(entry.pivot.x), Rounded(entry.pivot.y)}},
            {"pixelsPerUnit", PixelsPerUnit(entry.pixelsPerUnit)},
        };
        if (!entry.border.IsZero()) {
            const Border& b = entry.border;
            manifest[entry.name]["border"] = {b.left, b.bottom, b.right, b.top};
        }
    }
    return manifest.dump(2) + "\n";
}

}  // namespace assetgen
