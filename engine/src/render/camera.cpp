/*
 * Picks the scene's main camera and converts points between world, viewport and screen space.
 * Viewport coordinates run from 0 to 1 across the view, with the camera's position at 0.5, and
 * link the other two spaces. Screen conversions go through a centred 9:16 rectangle fitted into
 * the window, and z passes through every conversion unchanged.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/components_of_type.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"

namespace engine {

void Camera::SetOrthographicSize(float size) {
    // Zero must stay out because the view's height and width are derived from this size and used
    // as divisors.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Warning("render",
                     "orthographic size " + std::to_string(size) + " refused: it must be positive");
        return;
    }
    orthographicSize_ = size;
}

namespace {

Camera* FindMain() {
    Camera* first = nullptr;
    for (const auto& [component, camera] : ComponentsOf<Camera>().Entries()) {
        if (!component->IsAlive() || !component->sceneObject().ActiveInHierarchy()) continue;
        // A tagged camera wins at once, wherever it comes in the list; otherwise the first live,
        // active one is used.
        if (component->sceneObject().CompareTag(Camera::MainCameraTag)) return camera;
        if (!first) first = camera;
    }
    return first;
}

}  // namespace

Camera* Camera::Main() {
    if (!Runtime::Exists()) return nullptr;
    // Asked many times a frame (canvases, projections, the game); the answer
    // only changes with the scene.
    static std::uint64_t foundIn = 0;
    static Camera* found = nullptr;
    // A null result is cached as well, so a scene without a camera is not searched again until its
    // version changes.
    if (foundIn != Runtime::SceneVersion()) {
        found = FindMain();
        foundIn = Runtime::SceneVersion();
    }
    return found;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 centre = transform().Position();
    // The size is half the view's height: at size 5 the view is 10 high, so a point 5 above the
    // centre gets viewport y 5 / 10 + 0.5 = 1.
    const float height = 2.0f * orthographicSize_;
    const float width = height * Aspect();
    return {(world.x - centre.x) / width + 0.5f, (world.y - centre.y) / height + 0.5f, world.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 centre = transform().Position();
    const float height = 2.0f * orthographicSize_;
    const float width = height * Aspect();
    return {centre.x + (viewport.x - 0.5f) * width, centre.y + (viewport.y - 0.5f) * height,
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const RectInt rect = PixelRect();
    return {static_cast<float>(rect.x) + viewport.x * static_cast<float>(rect.width),
            static_cast<float>(rect.y) + viewport.y * static_cast<float>(rect.height), world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const RectInt rect = PixelRect();
    // No screen to measure against: the view's centre is the least wrong answer.
    if (rect.IsEmpty()) return ViewportToWorldPoint({0.5f, 0.5f, screen.z});
    return ViewportToWorldPoint(
        {(screen.x - static_cast<float>(rect.x)) / static_cast<float>(rect.width),
         (screen.y - static_cast<float>(rect.y)) / static_cast<float>(rect.height), screen.z});
}

RectInt Camera::PixelRect() const { return ViewRect(Screen::Width(), Screen::Height()); }

RectInt Camera::ViewRect(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    // Compared in integers, so an exact 9:16 screen is never letterboxed by rounding.
    if (std::int64_t{screenWidth} * 16 > std::int64_t{screenHeight} * 9) {
        const int width = static_cast<int>(std::lround(screenHeight * 9.0 / 16.0));
        return {(screenWidth - width) / 2, 0, width, screenHeight};
    }
    // Narrower or exact screens keep their full width: 1080x2400 gives a height of 1920 at y 240,
    // and 1080x1920 fills the screen with y 0.
    const int height = static_cast<int>(std::lround(screenWidth * 16.0 / 9.0));
    return {0, (screenHeight - height) / 2, screenWidth, height};
}

}  // namespace engine
