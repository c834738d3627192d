/*
 * A plain value colour whose helpers return new colours and leave their operands unchanged.
 */
#pragma once

namespace engine {

// An engine colour: four floats in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // t is clamped to [0, 1].
    static constexpr Color Lerp(Color from, Color to, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        // Alpha is blended like the other channels: 0.2 to 0.6 at t = 0.5 gives 0.4.
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Compares the floats exactly, so colours a rounding step apart are unequal.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
