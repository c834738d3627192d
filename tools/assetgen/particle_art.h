#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

inline constexpr int ParticleSize = 32;

// White, so the game can tint them at will.
Canvas ParticleSoft();
Canvas ParticleSpark();

}  // namespace assetgen
