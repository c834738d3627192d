#pragma once

#include <optional>

#include "engine/core/matrix4x4.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace engine {

class Canvas;

// Between the pointer's screen pixels and the local space of a UI object.
class UIProjection {
public:
    // Through the main camera, or without one through the canvas.
    static Vector3 ScreenToWorld(Vector2 screen, const Canvas* canvas);
    // The point of the object's z = 0 plane that the view shows at `world`
    // (orthographic: along z); nothing when the plane is seen edge-on.
    static std::optional<Vector2> WorldToLocal(const Matrix4x4& localToWorld, Vector3 world);
};

}  // namespace engine
