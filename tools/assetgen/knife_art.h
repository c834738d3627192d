#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

inline constexpr int KnifeWidth = 48;
inline constexpr int KnifeHeight = 200;
inline constexpr int KnifeCount = 10;

// Pointing up: blade in the top 120 pixels with the tip at the very top, a
// guard of about 10, the handle below.
Canvas Knife(int index);

}  // namespace assetgen
