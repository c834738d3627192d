#include "ui_projection.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {

Vector3 UIProjection::ScreenToWorld(Vector2 screen, const Canvas* canvas) {
    if (const Camera* camera = Camera::Main())
        return camera->ScreenToWorldPoint({screen.x, screen.y});
    const Vector2 point = Canvas::ScreenToCanvasPoint(screen);
    return canvas ? canvas->transform().TransformPoint({point.x, point.y})
                  : Vector3{point.x, point.y};
}

std::optional<Vector2> UIProjection::WorldToLocal(const Matrix4x4& m, Vector3 world) {
    // Solve m × (x, y, 0) = world for x and y; z is what the view drops.
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    const float determinant = a * d - b * c;
    // Relative to the matrix's own scale: canvases work in hundredths of a unit.
    const float scale = a * a + b * b + c * c + d * d;
    if (!(std::fabs(determinant) > 1e-6f * scale)) return std::nullopt;
    const float dx = world.x - m.m[0][3];
    const float dy = world.y - m.m[1][3];
    return Vector2{(d * dx - b * dy) / determinant, (a * dy - c * dx) / determinant};
}

}  // namespace engine
