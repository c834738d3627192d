#pragma once

#include "engine/core/vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees and apply about z, then x, then y;
// read back, each angle lies in [0, 360).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // A turn in the plane, as 2D physics gives it: no degrees, no axis to
    // normalise, unit to the last bit the sine and cosine give.
    static Quaternion AboutZ(float radians);

    Vector3 EulerAngles() const;
    Quaternion Inverse() const;
    Quaternion Normalized() const;

    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Normalised linear interpolation along the shorter way; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
