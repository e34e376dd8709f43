// A three-component float vector for positions, directions, scales and Euler angles.
// The world is Y up and left-handed: x points right, y up and z forward.
#pragma once

#include <cassert>
#include <cmath>

namespace corvalen::platform {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

    // In the left-handed frame Cross(Up, Forward) is Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    // Component-wise product, as used for non-uniform scales.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }

    // A zero vector has no direction, so it stays zero rather than turning into NaNs.
    Vector3 Normalized() const {
        const float magnitude = Magnitude();
        if (!(magnitude > 0.0f)) {
            return {};
        }
        return {x / magnitude, y / magnitude, z / magnitude};
    }

    static float Distance(Vector3 a, Vector3 b);

    // a + (b - a) * t per component; the clamped form never overshoots either end.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // 0, 1, 2 select x, y, z. Other indices are a caller's fault: they assert in debug builds and
    // fall on z otherwise, so a stray index cannot read past the vector.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr Vector3& operator+=(Vector3 other) {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    constexpr Vector3& operator*=(float scalar) {
        x *= scalar;
        y *= scalar;
        z *= scalar;
        return *this;
    }
    constexpr Vector3& operator/=(float scalar) {
        x /= scalar;
        y /= scalar;
        z /= scalar;
        return *this;
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float scalar) { return {v.x * scalar, v.y * scalar, v.z * scalar}; }
constexpr Vector3 operator*(float scalar, Vector3 v) { return {scalar * v.x, scalar * v.y, scalar * v.z}; }
constexpr Vector3 operator/(Vector3 v, float scalar) { return {v.x / scalar, v.y / scalar, v.z / scalar}; }
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

inline float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

}  // namespace corvalen::platform
