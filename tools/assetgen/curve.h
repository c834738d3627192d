#pragma once

#include <functional>
#include <vector>

#include "assetgen/vec2.h"

namespace assetgen {

// Curves as sampled points: shapes are then polygons or polylines through them.
std::vector<Vec2> QuadraticBezier(Vec2 p0, Vec2 p1, Vec2 p2, int samples = 24);
std::vector<Vec2> CubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int samples = 32);
// From angle start to end (radians, y down so positive turns clockwise).
std::vector<Vec2> ArcPoints(Vec2 centre, Vec2 radii, float start, float end, int samples = 48);
// Appends, dropping a first point that repeats the last one.
void Append(std::vector<Vec2>& to, const std::vector<Vec2>& more);
// The outline of a stroke along the line whose half width varies with the
// position along it (0 at the first point, 1 at the last): brush strokes,
// tapered brows, flames.
std::vector<Vec2> Ribbon(const std::vector<Vec2>& line,
                         const std::function<float(float)>& halfWidth);
// The same points mirrored about a vertical line, in reverse order, so that
// half an outline becomes a whole symmetric one.
std::vector<Vec2> MirroredX(const std::vector<Vec2>& points, float axisX);

}  // namespace assetgen
