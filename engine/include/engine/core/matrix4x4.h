#pragma once

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace engine {

// Column-vector affine matrix: p' = M * p. Stored row-major, m[row][col].
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix (the last row is 0 0 0 1); identity when singular.
    Matrix4x4 AffineInverse() const;
    Vector3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace engine
