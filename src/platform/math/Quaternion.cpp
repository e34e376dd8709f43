// Quaternion construction, blending and Euler-angle conversion.
// Kept out of the header because the Euler read-back and basis conversion need care near the poles.
#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/FloatMath.h"

namespace corvalen::platform {

namespace {

constexpr float Pi = 3.14159265f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

// Below this share of the squared length the pitch is taken as exactly +-90 degrees. Float noise on
// a rotation built at the pole stays hundreds of times under it, and snapping moves a rotation by
// about a ten-thousandth of a degree at most.
constexpr float GimbalLimit = 1e-12f;

// Folds any angle in degrees into [0, 360); a tiny negative angle would round to 360 and is folded too.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    return wrapped + 0.0f;  // turns -0 into +0
}

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

// The rotation whose columns are the images of x, y and z (an orthonormal, right-turning basis).
// Picks the largest of w, x, y, z to divide by so the result stays accurate for every rotation.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
}

}  // namespace

Quaternion Quaternion::Inverse() const {
    const float lengthSquared = Dot(*this, *this);
    if (!(lengthSquared > 0.0f)) {
        return Identity();
    }
    return {-x / lengthSquared, -y / lengthSquared, -z / lengthSquared, w / lengthSquared};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (!(length > 0.0f)) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) {
        return Identity();
    }
    const float half = degrees * Deg2Rad * 0.5f;
    const float s = FloatMath::Sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, FloatMath::Cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Deg2Rad * 0.5f;
    const float hy = y * Deg2Rad * 0.5f;
    const float hz = z * Deg2Rad * 0.5f;
    const Quaternion qx{FloatMath::Sin(hx), 0, 0, FloatMath::Cos(hx)};
    const Quaternion qy{0, FloatMath::Sin(hy), 0, FloatMath::Cos(hy)};
    const Quaternion qz{0, 0, FloatMath::Sin(hz), FloatMath::Cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// With c and s the cosine and sine of half the pitch, q = qy * qx * qz has
//   w + x = (c + s) cos((yaw - roll) / 2)    y - z = (c + s) sin((yaw - roll) / 2)
//   w - x = (c - s) cos((yaw + roll) / 2)    y + z = (c - s) sin((yaw + roll) / 2)
// with (c + s)^2 = 1 + sin(pitch) and (c - s)^2 = 1 - sin(pitch). Each angle comes from atan2 of a
// well-scaled pair, which stays accurate right up to the poles, where asin of a matrix entry would
// lose half the digits.
Vector3 Quaternion::EulerAngles() const {
    const float plus = (w + x) * (w + x) + (y - z) * (y - z);  // (1 + sin pitch) * |q|^2
    const float minus = (w - x) * (w - x) + (y + z) * (y + z);  // (1 - sin pitch) * |q|^2
    const float total = plus + minus;
    if (!(total > 0.0f)) {
        return {};
    }
    const float halfSum = FloatMath::Atan2(y + z, w - x);
    const float halfDifference = FloatMath::Atan2(y - z, w + x);
    // At the poles the pitch is returned as exactly 90 or 270 degrees so a camera clamped there reads
    // back the value it was given.
    if (minus <= GimbalLimit * total) {
        return {90.0f, WrapDegrees(2.0f * halfDifference * Rad2Deg), 0.0f};
    }
    if (plus <= GimbalLimit * total) {
        return {270.0f, WrapDegrees(2.0f * halfSum * Rad2Deg), 0.0f};
    }
    const float pitch = 2.0f * FloatMath::Atan2(std::sqrt(plus), std::sqrt(minus)) - 0.5f * Pi;
    const float yaw = halfSum + halfDifference;
    const float roll = halfSum - halfDifference;
    return {WrapDegrees(pitch * Rad2Deg), WrapDegrees(yaw * Rad2Deg), WrapDegrees(roll * Rad2Deg)};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    const float s = Clamp01(t);
    if (Dot(a, b) < 0.0f) {
        b = Negated(b);
    }
    return Blend(a, 1.0f - s, b, s).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    const float s = Clamp01(t);
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = Negated(b);
        cosine = -cosine;
    }
    // Nearly equal rotations: the sine below would vanish, and the straight blend is as good there.
    if (cosine > 0.9995f) {
        return Blend(a, 1.0f - s, b, s).Normalized();
    }
    const float theta = FloatMath::Acos(cosine);
    const float sine = FloatMath::Sin(theta);
    return Blend(a, FloatMath::Sin((1.0f - s) * theta) / sine, b, FloatMath::Sin(s * theta) / sine);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    // Every follower asks with world up, and a unit axis normalises to itself bit for bit (zeros keep their
    // sign): the square root and three divisions a frame per car are skipped, not approximated.
    const bool unitUp = up.x == 0.0f && up.y == 1.0f && up.z == 0.0f;
    const Vector3 side = Vector3::Cross(unitUp ? up : up.Normalized(), f);
    const float sideLength = side.Magnitude();
    if (sideLength > 1e-6f) {
        const Vector3 right = side / sideLength;
        return FromBasis(right, Vector3::Cross(f, right), f);
    }
    // No usable up: turn the forward axis straight onto f, the way a pure pitch or yaw would.
    if (1.0f + f.z <= 1e-6f) {
        return {0, 1, 0, 0};
    }
    return Quaternion{-f.y, f.x, 0.0f, 1.0f + f.z}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion delta = a.Inverse() * b;
    const float vectorLength = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    return 2.0f * FloatMath::Atan2(vectorLength, std::fabs(delta.w)) * Rad2Deg;
}

}  // namespace corvalen::platform
