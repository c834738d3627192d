#pragma once

#include <vector>

#include "assetgen/sprite.h"

namespace assetgen {

// Every picture the game loads, in the order they are written.
std::vector<SpriteRecipe> SpriteCatalog();

// Paints one, checks it has the promised size, and settles its pivot.
// Throws std::runtime_error when the painter is wrong.
Sprite PaintSprite(const SpriteRecipe& recipe);

// Centre of the painted pixels weighted by their alpha, 0..1 from the bottom-left.
Vec2 VisualCentre(const Canvas& canvas);

}  // namespace assetgen
