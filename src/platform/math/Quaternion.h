// A unit quaternion for object rotations, with Euler-angle conversion in degrees.
// Euler angles apply z first, then x, then y, in the Y-up left-handed world frame.
#pragma once

#include "platform/math/Vector3.h"

namespace corvalen::platform {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // The opposite rotation; also right for quaternions that are not of unit length. A zero
    // quaternion has no inverse and gives the identity.
    Quaternion Inverse() const;

    // Unit length; a zero quaternion gives the identity so a degenerate blend still rotates sanely.
    Quaternion Normalized() const;

    // Rotation by degrees about axis (the axis need not be unit length; a zero axis gives the identity).
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    // Euler angles in degrees: the rotation about z, then about x, then about y (qy * qx * qz).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees);

    // The Euler angles, each in [0, 360), that Euler() turns back into this rotation. With x at
    // +-90 degrees only y - z (or y + z) is defined, so z reads 0 and y carries the whole turn.
    Vector3 EulerAngles() const;

    // Normalised component blend with t clamped to 0..1, along the shorter way round.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);

    // Constant angular speed blend with t clamped to 0..1, along the shorter way round.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    // The rotation that turns (0, 0, 1) onto forward with its up as close to up as it can be. A zero
    // forward gives the identity; a forward along up gives the shortest turn from (0, 0, 1).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // The angle in degrees of the smallest rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);
};

// Composition: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the unit quaternion q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Exact component comparison: q and -q are the same rotation but compare unequal.
constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

}  // namespace corvalen::platform
