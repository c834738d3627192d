/*
 * Small value-type arithmetic for points and offsets in a picture. Each function takes its
 * arguments by value and returns a new result, so nothing is shared or changed in place.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace assetgen {

inline constexpr float Pi = std::numbers::pi_v<float>;

// Picture coordinates: pixels, x to the right, y down, pixel centres at +0.5.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
// Exact comparison with no tolerance: points that reach the same place by different arithmetic may
// compare unequal.
constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies clockwise of a on screen, as y grows downwards: {1, 0} with {0, 1} gives 1.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Componentwise, for scaling by per-axis radii.
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
// A zero vector comes back as zero instead of dividing by zero, so the result isn't always of
// length 1.
inline Vec2 Normalized(Vec2 a) {
    const float length = Length(a);
    return length > 0.0f ? a / length : Vec2{};
}
constexpr Vec2 Perp(Vec2 a) { return {-a.y, a.x}; }
// t isn't clamped: 1.5 lands half the distance beyond b.
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 Rotated(Vec2 a, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// Angle 0 points right, Pi/2 points down (y grows downwards).
inline Vec2 FromAngle(float radians, float length = 1.0f) {
    return {std::cos(radians) * length, std::sin(radians) * length};
}
inline float Radians(float degrees) { return degrees * Pi / 180.0f; }

}  // namespace assetgen
