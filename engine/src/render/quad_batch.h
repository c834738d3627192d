#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"

namespace engine {

// Textured quads gathered for one SDL_RenderGeometry call.
class QuadBatch {
public:
    // Where a quad samples its texture, as fractions of it (v down).
    struct Uv {
        float u0, v0, u1, v1;
    };

    static SDL_Color ColorBytes(Color color);
    // corners in renderer pixels: the picture's top-left, top-right,
    // bottom-right and bottom-left, in that order.
    static void MakeQuad(const Vector2 (&corners)[4], Uv uv, SDL_Color color, SDL_Vertex (&out)[4]);
    static constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

    void Add(const Vector2 (&corners)[4], Uv uv, SDL_Color color);
    void Submit(SDL_Renderer* renderer, SDL_Texture* texture) const;

private:
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
