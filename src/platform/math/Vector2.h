// A two-component float vector for screen points, joystick deflections and texture coordinates.
// A plain aggregate so literals read as Vector2{x, y} and constant expressions stay possible.
#pragma once

#include <cmath>

namespace corvalen::platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }

    // A zero vector has no direction, so it stays zero rather than turning into NaNs.
    Vector2 Normalized() const {
        const float magnitude = Magnitude();
        if (!(magnitude > 0.0f)) {
            return {};
        }
        return {x / magnitude, y / magnitude};
    }

    static float Distance(Vector2 a, Vector2 b);

    // a + (b - a) * t per component; the clamped form never overshoots either end.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    constexpr Vector2& operator+=(Vector2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float scalar) {
        x *= scalar;
        y *= scalar;
        return *this;
    }
    constexpr Vector2& operator/=(float scalar) {
        x /= scalar;
        y /= scalar;
        return *this;
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(Vector2 v, float scalar) { return {v.x * scalar, v.y * scalar}; }
constexpr Vector2 operator*(float scalar, Vector2 v) { return {scalar * v.x, scalar * v.y}; }
constexpr Vector2 operator/(Vector2 v, float scalar) { return {v.x / scalar, v.y / scalar}; }
constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

inline float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

}  // namespace corvalen::platform
