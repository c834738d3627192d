#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

namespace bench {

// Where the i-th of n things sits on a rim of `radius`, in the target's frame.
inline b2Vec2 OnRim(int i, int n, float radius, float startDegrees = 0.0f) {
    constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
    const float a =
        (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * DegToRad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

}  // namespace bench
