/*
 * Builds, multiplies, applies and inverts 4x4 transforms laid out for column vectors, with the
 * translation in the fourth column. Points take the translation and directions do not. The inverse
 * relies on that layout, since it solves the 3x3 part first and then derives its translation from
 * it.
 */
#include "engine/core/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The matrix entries below hold only for a unit quaternion; one of almost no length becomes
    // the identity.
    const Quaternion q = rotation.Normalized();
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float r[3][3] = {
        {1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
        {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
        {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)},
    };
    const float s[3] = {scale.x, scale.y, scale.z};
    Matrix4x4 out;
    for (int row = 0; row < 3; ++row) {
        // Scale multiplies whole columns, so it acts before the rotation: scale.x stretches the
        // object's own x axis, wherever that ends up pointing.
        for (int col = 0; col < 3; ++col) out.m[row][col] = r[row][col] * s[col];
    }
    out.m[0][3] = position.x;
    out.m[1][3] = position.y;
    out.m[2][3] = position.z;
    return out;
}

// With column vectors, the product applies o first and this matrix second.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[row][k] * o.m[k][col];
            out.m[row][col] = sum;
        }
    }
    return out;
}

// Takes w as 1 and leaves the bottom row out, so there is no perspective divide.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::AffineInverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A flattened matrix has no inverse. The test also catches tiny scales: 0.00001 on three axes
    // gives a determinant near 1e-15, and the result is the identity.
    if (std::abs(det) < 1e-12f) return Identity();
    const float inv = 1.0f / det;
    Matrix4x4 out;
    out.m[0][0] = (e * i - f * h) * inv;
    out.m[0][1] = (c * h - b * i) * inv;
    out.m[0][2] = (b * f - c * e) * inv;
    out.m[1][0] = (f * g - d * i) * inv;
    out.m[1][1] = (a * i - c * g) * inv;
    out.m[1][2] = (c * d - a * f) * inv;
    out.m[2][0] = (d * h - e * g) * inv;
    out.m[2][1] = (b * g - a * h) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
    const Vector3 t = Translation();
    // Undoing p' = A p + t gives p = A⁻¹ p' - A⁻¹ t. With scale 2 and translation 6 the new
    // translation is -3, so 8 goes back to 1.
    const Vector3 it = out.MultiplyVector(t);
    out.m[0][3] = -it.x;
    out.m[1][3] = -it.y;
    out.m[2][3] = -it.z;
    return out;
}

}  // namespace engine
