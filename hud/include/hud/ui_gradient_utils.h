#pragma once

#include <array>

#include "engine/core/vector2.h"
#include "engine/ui/rect.h"

namespace tessaro {

// The geometry of a gradient laid over a rectangle at an angle.
class UIGradientUtils {
public:
    // An affine map of the plane, two rows of three.
    struct Matrix2x3 {
        float m00 = 0.0f;
        float m01 = 0.0f;
        float m02 = 0.0f;
        float m10 = 0.0f;
        float m11 = 0.0f;
        float m12 = 0.0f;

        // For a LocalPositionMatrix, y is how far along the gradient v lies (0 to 1).
        engine::Vector2 operator*(engine::Vector2 v) const {
            return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
        }
    };

    // The corners of a character quad in vertex order (top-left, top-right,
    // bottom-right, bottom-left) in the unit square, y up.
    static constexpr std::array<engine::Vector2, 4> VerticePositions{
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}}};

    // The unit vector at `angle` degrees from the x axis, anticlockwise.
    static engine::Vector2 RotationDir(float angle);
    // Takes points of `rect` to the gradient's frame for direction `dir`.
    static Matrix2x3 LocalPositionMatrix(engine::Rect rect, engine::Vector2 dir);
};

}  // namespace tessaro
