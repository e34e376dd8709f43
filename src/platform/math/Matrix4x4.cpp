// Matrix products, transform builders, the general inverse and the camera matrices.
// Builders write the few non-zero entries directly; that gives the same floats as multiplying out.
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/FloatMath.h"

namespace corvalen::platform {

namespace {

constexpr float Deg2Rad = 3.14159265f / 180.0f;

// A determinant this small against the sum of its terms' sizes is rounding noise: the matrix is
// singular, or so close to it that a float inverse would be garbage.
constexpr float SingularLimit = 1e-6f;

// The determinant's expansion with every product taken by size, the scale its rounding error follows.
float DeterminantScale(const Matrix4x4& a) {
    auto pair = [&a](int top, int bottom, int left, int right) {
        return std::fabs(a(top, left) * a(bottom, right)) + std::fabs(a(bottom, left) * a(top, right));
    };
    return pair(0, 1, 0, 1) * pair(2, 3, 2, 3) + pair(0, 1, 0, 2) * pair(2, 3, 1, 3) +
           pair(0, 1, 0, 3) * pair(2, 3, 1, 2) + pair(0, 1, 1, 2) * pair(2, 3, 0, 3) +
           pair(0, 1, 1, 3) * pair(2, 3, 0, 2) + pair(0, 1, 2, 3) * pair(2, 3, 0, 1);
}

}  // namespace

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            product(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                                   a(row, 3) * b(3, column);
        }
    }
    return product;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 result = Identity();
    result(0, 3) = offset.x;
    result(1, 3) = offset.y;
    result(2, 3) = offset.z;
    return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 result = Identity();
    result(0, 0) = 1.0f - 2.0f * (yy + zz);
    result(0, 1) = 2.0f * (xy - wz);
    result(0, 2) = 2.0f * (xz + wy);
    result(1, 0) = 2.0f * (xy + wz);
    result(1, 1) = 1.0f - 2.0f * (xx + zz);
    result(1, 2) = 2.0f * (yz - wx);
    result(2, 0) = 2.0f * (xz - wy);
    result(2, 1) = 2.0f * (yz + wx);
    result(2, 2) = 1.0f - 2.0f * (xx + yy);
    return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 result = Identity();
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 result = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w == 0.0f) {
        return affine;
    }
    return affine / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Cofactor expansion along pairs of rows: the 2x2 minors of the top two rows (s) and of the bottom
// two rows (c) give the determinant and every cofactor with few products.
Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (!(std::fabs(determinant) > SingularLimit * DeterminantScale(a))) {
        return {};
    }
    Matrix4x4 b;
    b(0, 0) = a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3;
    b(0, 1) = -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3;
    b(0, 2) = a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3;
    b(0, 3) = -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3;
    b(1, 0) = -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1;
    b(1, 1) = a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1;
    b(1, 2) = -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1;
    b(1, 3) = a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1;
    b(2, 0) = a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0;
    b(2, 1) = -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0;
    b(2, 2) = a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0;
    b(2, 3) = -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0;
    b(3, 0) = -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0;
    b(3, 1) = a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0;
    b(3, 2) = -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0;
    b(3, 3) = a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0;
    for (float& element : b.m) {
        element /= determinant;
    }
    return b;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = (*this)(column, row);
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    const float focal = 1.0f / FloatMath::Tan(fovYDegrees * Deg2Rad * 0.5f);
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    result(2, 2) = (zFar + zNear) / (zFar - zNear);
    result(2, 3) = -(2.0f * zFar * zNear) / (zFar - zNear);
    result(3, 2) = 1.0f;
    return result;
}

// The camera's orientation comes from LookRotation so a degenerate eye, target or up behaves the
// same as for objects; the view matrix is that rotation's transpose after moving eye to the origin.
Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    const Matrix4x4 rotation = Rotate(Quaternion::LookRotation(target - eye, up));
    Matrix4x4 view = Identity();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            view(row, column) = rotation(column, row);
        }
        view(row, 3) = -(rotation(0, row) * eye.x + rotation(1, row) * eye.y + rotation(2, row) * eye.z);
    }
    return view;
}

}  // namespace corvalen::platform
