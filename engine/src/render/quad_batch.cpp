/*
 * Gathers quads as vertices and indices and hands them to SDL in one call. Add appends four
 * vertices and six indices per quad; Submit draws them all with a single texture, so the quads of
 * one batch must share it, and leaves the batch filled.
 */
#include "quad_batch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Clamped first, so a channel above 1 cannot wrap around; 0.5 becomes 128.
Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SDL_Color QuadBatch::ColorBytes(Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

void QuadBatch::MakeQuad(const Vector2 (&corners)[4], Uv uv, SDL_Color color,
                         SDL_Vertex (&out)[4]) {
    const SDL_FPoint uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
    for (int i = 0; i < 4; ++i) out[i] = {{corners[i].x, corners[i].y}, color, uvs[i]};
}

void QuadBatch::Add(const Vector2 (&corners)[4], Uv uv, SDL_Color color) {
    SDL_Vertex quad[4];
    MakeQuad(corners, uv, color, quad);
    // Taken before the vertices go in: the second quad starts at 4 and gets indices 4, 5, 6, 4, 6,
    // 7.
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
    for (const int index : QuadIndices) indices_.push_back(first + index);
}

void QuadBatch::Submit(SDL_Renderer* renderer, SDL_Texture* texture) const {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine
