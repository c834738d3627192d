/*
 * Builds, combines and applies rotations held as x, y, z, w, with w the cosine of the half angle.
 * The public angles are in degrees, except in AboutZ, and trigonometry goes through PortableMath.
 * Euler and EulerAngles are a pair and must keep the same axis order, or angles would not survive
 * a round trip.
 */
#include "engine/core/quaternion.h"

#include "engine/maths/portable_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -90 stays -90 after fmod and becomes 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a tiny negative number can land exactly on 360 after the add.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
    const Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
    const Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
    // The rightmost factor acts on a vector first, so the turn is about z, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * DegToRad * 0.5f;
    float s = 0.0f;
    float c = 1.0f;
    PortableMath::SinCos(half, s, c);
    return {n.x * s, n.y * s, n.z * s, c};
}

// Takes radians, unlike AngleAxis, and has no axis to normalise.
Quaternion Quaternion::AboutZ(float radians) {
    float s = 0.0f;
    float c = 1.0f;
    PortableMath::SinCos(radians * 0.5f, s, c);
    return {0.0f, 0.0f, s, c};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float r12 = 2.0f * (y * z - x * w);
    // Rounding can carry the sine just past 1, where Asin gives NaN.
    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    float ax = PortableMath::Asin(sinX);
    float ay;
    float az;
    // The limit is reached about 0.26 degrees from vertical, where both arguments of the usual
    // Atan2 calls approach zero.
    if (std::abs(sinX) < 0.99999f) {
        const float r02 = 2.0f * (x * z + y * w);
        const float r22 = 1.0f - 2.0f * (x * x + y * y);
        const float r10 = 2.0f * (x * y + z * w);
        const float r11 = 1.0f - 2.0f * (x * x + z * z);
        ay = PortableMath::Atan2(r02, r22);
        az = PortableMath::Atan2(r10, r11);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        const float r00 = 1.0f - 2.0f * (y * y + z * z);
        const float r20 = 2.0f * (x * z - y * w);
        ay = PortableMath::Atan2(-r20, r00);
        az = 0.0f;
    }
    return {Wrap360(ax * RadToDeg), Wrap360(ay * RadToDeg), Wrap360(az * RadToDeg)};
}

Quaternion Quaternion::Inverse() const {
    // Dividing by the squared length makes this the inverse for quaternions that are not of unit
    // length too.
    const float n = x * x + y * y + z * z + w * w;
    if (n <= 0.0f) return Identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n <= 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping b when the dot product is negative blends along the
    // shorter way.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                       a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
    return q.Normalized();
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expects a unit quaternion. A quarter turn about z on (1, 0, 0) gives t = (0, 1.414, 0), then (1,
// 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

}  // namespace engine
