/*
 * Turns an angle in degrees into a direction, and a rect with such a direction into a matrix of
 * normalised positions.
 */
#include "hud/ui_gradient_utils.h"

#include <cmath>
#include <numbers>

#include "engine/maths/portable_math.h"

namespace tessaro {

engine::Vector2 UIGradientUtils::RotationDir(float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return {engine::PortableMath::Cos(radians), engine::PortableMath::Sin(radians)};
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(engine::Rect rect,
                                                                engine::Vector2 dir) {
    // With dir (1, 0), XMin -50 and width 100, ax is 0 and the first row 0.01, 0, 0.5: x from -50
    // to 50 gives 0 to 1.
    const float ax = rect.XMin() / rect.width + 0.5f;
    const float ay = rect.YMin() / rect.height + 0.5f;
    return {dir.x / rect.width, dir.y / rect.height, -(ax * dir.x - ay * dir.y - 0.5f),
            dir.y / rect.width, dir.x / rect.height, -(ax * dir.y + ay * dir.x - 0.5f)};
}

}  // namespace tessaro
