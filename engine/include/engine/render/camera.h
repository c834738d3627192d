#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/vector3.h"
#include "engine/render/rect_int.h"

namespace engine {

// An orthographic view of the world through a portrait 9:16 window, centred
// on the camera's world position (x, y). On a screen of another shape the view
// is the largest centred 9:16 rectangle; the rest stays black.
//
// Viewport points run 0..1 across that rectangle, origin bottom-left; screen
// points are pixels, origin bottom-left, y up, as the pointer reports them.
// z passes through every conversion unchanged. The camera's own rotation
// and scale are not used.
class Camera : public Component {
public:
    static constexpr float DefaultOrthographicSize = 10.0f;
    static constexpr const char* MainCameraTag = "MainCamera";

    static constexpr float Aspect() { return 9.0f / 16.0f; }

    // Half the visible height, in world units.
    float OrthographicSize() const { return orthographicSize_; }
    // Sizes that are not positive and finite are refused with a warning.
    void SetOrthographicSize(float size);
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // The first active camera tagged MainCamera, else the first active
    // camera, in creation order; nullptr when there is none.
    static Camera* Main();

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // On the current screen (Screen::Width() × Screen::Height()).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The view's rectangle on the current screen, origin bottom-left.
    RectInt PixelRect() const;
    // The view's rectangle on a screen of that size, origin bottom-left.
    static RectInt ViewRect(int screenWidth, int screenHeight);

private:
    float orthographicSize_ = DefaultOrthographicSize;
    // Dark slate: a scene that sets nothing still shows where the view is.
    Color backgroundColor_{0.12f, 0.14f, 0.2f, 1.0f};
};

}  // namespace engine
