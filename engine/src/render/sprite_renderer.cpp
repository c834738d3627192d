/*
 * Draws one sprite as a single textured quad. The corners are laid out around the pivot in the
 * object's space, taken through its world matrix and then to pixels, so rotation and scale are in
 * place before the texture is chosen. The on-screen size of a texel decides which GPU texture is
 * requested.
 */
#include "engine/render/sprite_renderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "quad_batch.h"

namespace engine {

void SpriteRenderer::Draw(const RenderContext& context) {
    if (!sprite_ || !sprite_->Texture()) return;
    const Texture& texture = *sprite_->Texture();
    const RectInt rect = sprite_->Rect();
    // Also keeps the divisions by the rect's sides below from dividing by zero.
    if (rect.IsEmpty()) return;

    // The quad in the object's space: the pivot sits on the object's origin.
    const Vector2 size = sprite_->WorldSize();
    const Vector2 pivot = sprite_->Pivot();
    // With a size of 2 x 1 and a pivot of (0.5, 0), the quad runs from -1 to 1 across and from 0
    // to 1 up.
    const float left = -pivot.x * size.x;
    const float right = left + size.x;
    const float bottom = -pivot.y * size.y;
    const float top = bottom + size.y;
    const Matrix4x4 toWorld = transform().LocalToWorldMatrix();
    const auto place = [&](float x, float y) {
        return context.WorldToPixel(toWorld.MultiplyPoint({x, y, 0.0f}));
    };
    // MakeQuad pairs corners with texture coordinates by position, so another order would turn or
    // mirror the picture.
    const Vector2 corners[4] = {place(left, top), place(right, top), place(right, bottom),
                                place(left, bottom)};
    // How large its texels come out on the screen.
    const float shownScale =
        std::max(Vector2::Distance(corners[0], corners[1]) / static_cast<float>(rect.width),
                 Vector2::Distance(corners[0], corners[3]) / static_cast<float>(rect.height));
    // A rect 32 texels wide shown across 64 pixels gives a scale of 2; when the two sides differ,
    // the larger scale is passed.
    SDL_Texture* gpu = texture.GpuTexture(context.Renderer(), shownScale);
    if (!gpu) return;
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    const QuadBatch::Uv uv{static_cast<float>(rect.x) / width, static_cast<float>(rect.y) / height,
                           static_cast<float>(rect.x + rect.width) / width,
                           static_cast<float>(rect.y + rect.height) / height};
    SDL_Vertex quad[4];
    QuadBatch::MakeQuad(corners, uv, QuadBatch::ColorBytes(color_), quad);
    SDL_RenderGeometry(context.Renderer(), gpu, quad, 4, QuadBatch::QuadIndices, 6);
}

}  // namespace engine
