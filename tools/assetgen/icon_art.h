#pragma once

#include <array>

#include "assetgen/canvas.h"

namespace assetgen {

// The sizes the desktop's icon theme asks for most; each is painted at its own
// size rather than shrunk from the largest, so the small ones stay crisp.
inline constexpr std::array<int, 5> AppIconSizes = {64, 128, 192, 256, 512};

// The game's own icon: a knife stuck in a red target on a night-sky tile with
// rounded corners, transparent outside the tile. Any size; laid out on 256.
Canvas AppIcon(int size);

}  // namespace assetgen
