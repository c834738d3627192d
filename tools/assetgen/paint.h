#pragma once

#include <functional>
#include <vector>

#include "assetgen/color.h"
#include "assetgen/vec2.h"

namespace assetgen {

// What colour a shape is painted with at each point.
using Paint = std::function<Color(Vec2)>;

struct ColorStop {
    float at = 0.0f;
    Color color;
};

Paint Solid(Color color);
// Colour along the line from start to end; stops sorted by position in 0..1.
Paint LinearGradient(Vec2 start, Vec2 end, std::vector<ColorStop> stops);
// Colour by distance from the centre, the last stop at the radius.
Paint RadialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops);
// Radial with the radius scaled per axis, for light that spreads wider than tall.
Paint EllipticalGradient(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops);

Color ColorAt(const std::vector<ColorStop>& stops, float t);

}  // namespace assetgen
