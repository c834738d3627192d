#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

inline constexpr int ObstacleSize = 90;
// Where the base sits, from the bottom: the pivot's height.
inline constexpr float ObstacleBase = 0.12f;

// Both stand on the rim pointing outwards (up), their base a little sunk in.
Canvas ObstacleStone();
Canvas ObstacleSpike();

}  // namespace assetgen
