#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

// Straight (not premultiplied) RGBA in 0..1, in sRGB as painters think of it.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

constexpr Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            alpha};
}
constexpr Color Grey(float value, float alpha = 1.0f) { return {value, value, value, alpha}; }
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
constexpr Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Brightness change that keeps the hue: below 1 darkens, above 1 lightens towards white.
constexpr Color Shade(Color c, float factor) {
    if (factor <= 1.0f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    const float t = std::min(factor - 1.0f, 1.0f);
    return Mix(c, Color{1.0f, 1.0f, 1.0f, c.a}, t);
}

}  // namespace assetgen
