#pragma once

#include <functional>
#include <optional>
#include <string>

#include "assetgen/border.h"
#include "assetgen/canvas.h"
#include "assetgen/vec2.h"

namespace assetgen {

// One picture of the game and how the engine places it.
struct SpriteRecipe {
    std::string name;
    int width = 0;
    int height = 0;
    // 0..1 from the bottom-left, y up; none means the centre of what is painted.
    std::optional<Vec2> pivot = Vec2{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // A gradient across a whole screen shows bands in 8 bits; dithering hides them.
    bool dither = false;
    // None unless the game draws it sliced.
    Border border = {};
    std::function<Canvas()> paint;
};

struct Sprite {
    std::string name;
    Canvas canvas;
    Vec2 pivot;
    float pixelsPerUnit;
    bool dither;
    Border border = {};
};

}  // namespace assetgen
