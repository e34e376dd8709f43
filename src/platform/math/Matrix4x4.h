// A 4x4 float matrix for transforms, cameras and projections, stored column-major like OpenGL.
// Element (row, column) lives at m[column * 4 + row], so the translation sits in m[12..14].
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 Identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4x4 Translate(Vector3 offset);
    // The rotation of a unit quaternion.
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Translate(position) * Rotate(rotation) * Scale(scale): scale first, then rotate, then move.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // The full transform with the divide by the resulting w (skipped when that w is 0).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Rows 0..2 only, for affine transforms that need no divide.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Directions: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    // The general inverse. A singular matrix, or one so near singular that float rounding swamps its
    // determinant, gives all zeros.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    // Left-handed view space (the camera looks along +z) to OpenGL clip space: depth -1 at zNear,
    // +1 at zFar, and clip w = view z. Needs fovYDegrees in (0, 180), aspect > 0 and zNear != zFar.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);

    // World to view for a camera at eye looking at target with up as close to up as it can be:
    // eye maps to the origin and target onto the +z axis.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace corvalen::platform
