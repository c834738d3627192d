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
    const UIPainter::Uv uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Copied, not triangulated: the software renderer filters only copies.
    painter.Picture(rectTransform().Rect(), uv, color, texture);
}

}  // namespace engine
