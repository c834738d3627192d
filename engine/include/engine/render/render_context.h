#pragma once

#include "engine/core/vector2.h"
#include "engine/core/vector3.h"
#include "engine/render/rect_int.h"

struct SDL_Renderer;

namespace engine {

class Camera;

// What a pass draws with: the renderer, the output size, the 9:16 view on it
// and the main camera's projection (taken once, at the start of the frame).
class RenderContext {
public:
    // camera may be null: screen-space passes still draw.
    RenderContext(SDL_Renderer* renderer, int width, int height, const Camera* camera);

    SDL_Renderer* Renderer() const { return renderer_; }
    const Camera* MainCamera() const { return camera_; }
    // The 9:16 view, origin bottom-left.
    RectInt ViewRect() const { return view_; }
    // The same rectangle in the renderer's coordinates (origin top-left, y down).
    RectInt ViewRectTopDown() const;

    // Renderer coordinates: pixels, origin top-left, y down.
    Vector2 ViewportToPixel(Vector2 viewport) const;
    // Needs a camera; without one every point maps to the view's centre.
    Vector2 WorldToPixel(Vector3 world) const;

private:
    SDL_Renderer* renderer_;
    int height_;
    const Camera* camera_;
    RectInt view_;
    Vector2 cameraPosition_;
    float halfHeight_ = 1.0f;
    float halfWidth_ = 1.0f;
};

}  // namespace engine
