// A four-component float vector for homogeneous coordinates and packed shader parameters.
// A plain aggregate like the smaller vectors; components start at zero.
#pragma once

#include <cassert>

namespace corvalen::platform {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // a + (b - a) * t per component with t clamped to 0..1.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        const float s = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s, a.w + (b.w - a.w) * s};
    }

    // 0..3 select x, y, z, w. Other indices assert in debug builds and fall on w otherwise.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return {s * v.x, s * v.y, s * v.z, s * v.w}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace corvalen::platform
