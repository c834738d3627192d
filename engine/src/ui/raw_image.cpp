#include "engine/ui/raw_image.h"

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "ui_painter.h"

namespace engine {

void RawImage::Paint(UIPainter& painter) {
    const Color color = DrawnColor();
    if (color.a <= 0.0f) return;
    SDL_Texture* texture = nullptr;
    if (texture_) {
        texture = texture_->GpuTexture(painter.Renderer());
        // A texture that cannot be drawn draws nothing, not a blank rectangle.
        if (!texture) return;
    }
    // The uv rect has its origin at the bottom; the texture's rows run down.
    const UIPainter::Uv uv{uvRect_.XMin(), 1.0f - uvRect_.YMax(), uvRect_.XMax(),
                           1.0f - uvRect_.YMin()};
    // Copied, not triangulated: the software renderer filters only copies.
    painter.Picture(rectTransform().Rect(), uv, color, texture);
}

}  // namespace engine
