/*
 * Three-float value arithmetic built on the same pattern as the 2D type, which converts into it
 * implicitly. Distance, normalizing and stepping towards a target rest on Magnitude, and the
 * clamped interpolation hands its limited t to the unclamped one. Nothing is shared or cached, so
 * each result depends on its operands alone.
 */
#pragma once

#include <cmath>

#include "engine/core/vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Lets a 2D value stand where a 3D one is expected, at z = 0; the way back is the explicit XY,
    // since it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like a 2D point

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // The order of operands sets the sign: Right × Up gives (0, 0, 1), which is Forward, and
        // Up × Right gives its negative.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    // t is clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        // Outside [0, 1] this extrapolates along the same line: from x = 2 to x = 6, t = 1.5 gives
        // 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves `current` towards `target` by at most `maxDelta`, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 delta = target - current;
        const float distance = delta.Magnitude();
        // Returns the target itself, so arrival can be tested with ==. The zero test matters for a
        // negative maxDelta, where the division below would otherwise be by zero.
        if (distance <= maxDelta || distance == 0.0f) return target;
        // Unit direction times the step: from x = 0 to x = 10 with maxDelta 3, 10 / 10 * 3 moves
        // to 3.
        return current + delta / distance * maxDelta;
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
