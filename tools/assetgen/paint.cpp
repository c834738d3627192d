/*
 * Builds paints, functions that give a colour for a point. Each gradient reduces the point to one
 * number and ColorAt looks that up in the stops; captures are by value, so a paint can outlive its
 * arguments.
 */
#include "assetgen/paint.h"

#include <algorithm>
#include <utility>

namespace assetgen {

// Stops must be in ascending order. Values beyond either end take the end colour.
Color ColorAt(const std::vector<ColorStop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            const float local = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
            return Mix(stops[i - 1].color, stops[i].color, local);
        }
    }
    return stops.back().color;
}

Paint Solid(Color color) {
    return [color](Vec2) { return color; };
}

Paint LinearGradient(Vec2 start, Vec2 end, std::vector<ColorStop> stops) {
    const Vec2 axis = end - start;
    // The floor avoids dividing by zero when start and end coincide. From y 10 to 30, a point at y
    // 15 gives 5 * 20 / 400 = 0.25.
    const float lengthSquared = std::max(Dot(axis, axis), 1e-6f);
    return [=, stops = std::move(stops)](Vec2 p) {
        return ColorAt(stops, Dot(p - start, axis) / lengthSquared);
    };
}

Paint RadialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops) {
    return [=, stops = std::move(stops)](Vec2 p) {
        return ColorAt(stops, Length(p - centre) / radius);
    };
}

Paint EllipticalGradient(Vec2 centre, Vec2 radii, std::vector<ColorStop> stops) {
    return [=, stops = std::move(stops)](Vec2 p) {
        const Vec2 d = p - centre;
        // Dividing by the radii turns the ellipse into a unit circle, so its rim is at 1; neither
        // radius may be zero.
        return ColorAt(stops, Length(Vec2{d.x / radii.x, d.y / radii.y}));
    };
}

}  // namespace assetgen
