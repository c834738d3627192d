#pragma once

#include "assetgen/canvas.h"

namespace assetgen {

inline constexpr int BonusSize = 84;
inline constexpr int BonusPieceSize = 28;

Canvas BonusLife();    // a heart
Canvas BonusKnife();   // a gold coin with a knife on it
Canvas BonusDouble();  // a double flame
// A shard thrown out when an item bursts; light grey so that it takes a tint.
Canvas BonusPiece();

}  // namespace assetgen
