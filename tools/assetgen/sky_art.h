#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

inline constexpr int SkyWidth = 540;
inline constexpr int SkyHeight = 960;
// 48 pixels per unit make 540x960 cover the 11.25x20 units the camera sees.
inline constexpr float SkyPixelsPerUnit = 48.0f;

// Opaque: a calm night sky with stars over low hills.
Canvas BackgroundSky();
// The same land under a warm evening sky.
Canvas BackgroundDusk();
// A green-blue night with curtains of polar light.
Canvas BackgroundAurora();

}  // namespace assetgen
