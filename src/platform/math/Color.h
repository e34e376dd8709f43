// An RGBA colour with float channels, nominally 0..1, for tints, materials and interface images.
// Opaque unless told otherwise: Color{1, 0, 0} is opaque red.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvalen::platform {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0, 1}; }

    // a + (b - a) * t per channel, alpha included, with t clamped to 0..1.
    static constexpr Color Lerp(Color from, Color to, float t) {
        const float s = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {from.r + (to.r - from.r) * s, from.g + (to.g - from.g) * s, from.b + (to.b - from.b) * s,
                from.a + (to.a - from.a) * s};
    }

    // "#RRGGBB" or "#RRGGBBAA", the '#' optional, digits in either case; each channel is byte / 255.
    // Anything else (other lengths, stray characters, spaces) gives nothing.
    static std::optional<Color> FromHex(std::string_view text);

    // "RRGGBB" in upper case, each channel rounded from c * 255 after clamping to 0..255; alpha is
    // left out.
    std::string ToHex() const;
};

// Arithmetic works on all four channels, alpha included, and does not clamp.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return {s * c.r, s * c.g, s * c.b, s * c.a}; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace corvalen::platform
