/*
 * Maps world positions to renderer pixels, using a camera position and half extents copied once at
 * construction. WorldToPixel turns a point into a fraction of the view, and ViewportToPixel scales
 * that into the view rectangle, flipping y because view_ is measured from the bottom and pixels
 * from the top.
 */
#include "engine/render/render_context.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {

RenderContext::RenderContext(SDL_Renderer* renderer, int width, int height, const Camera* camera)
    : renderer_(renderer),
      height_(height),
      camera_(camera),
      view_(Camera::ViewRect(width, height)) {
    if (!camera_) return;
    cameraPosition_ = camera_->transform().Position().XY();
    halfHeight_ = camera_->OrthographicSize();
    halfWidth_ = halfHeight_ * Camera::Aspect();
}

RectInt RenderContext::ViewRectTopDown() const {
    // In a frame 600 high, a view 500 high resting on the bottom starts at pixel row 100.
    return {view_.x, height_ - view_.y - view_.height, view_.width, view_.height};
}

Vector2 RenderContext::ViewportToPixel(Vector2 viewport) const {
    return {static_cast<float>(view_.x) + viewport.x * static_cast<float>(view_.width),
            static_cast<float>(height_ - view_.y) - viewport.y * static_cast<float>(view_.height)};
}

Vector2 RenderContext::WorldToPixel(Vector3 world) const {
    if (!camera_) return ViewportToPixel({0.5f, 0.5f});
    // The camera's own position gives 0.5, the middle of the view; a point halfWidth_ to its right
    // gives 1, the edge.
    return ViewportToPixel({(world.x - cameraPosition_.x) / (2.0f * halfWidth_) + 0.5f,
                            (world.y - cameraPosition_.y) / (2.0f * halfHeight_) + 0.5f});
}

}  // namespace engine
