#pragma once

namespace tessaro {

// A float range, kept for designers' data; nothing draws from it.
struct RangedFloat {
    float min = 0.0f;
    float max = 0.0f;

    constexpr RangedFloat() = default;
    constexpr RangedFloat(float minimum, float maximum) : min(minimum), max(maximum) {}
};

}  // namespace tessaro
