// An axis-aligned rectangle of floats: a corner (x, y) and a size, in whatever units its user works in.
// Interface layout keeps rectangles in canvas units and in screen pixels, both with y pointing up.
#pragma once

#include "platform/math/Vector2.h"

namespace corvalen::platform {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Corners in either order: the rectangle comes out with a size that is never negative.
    static constexpr Rect FromCorners(Vector2 a, Vector2 b) {
        const float minX = a.x < b.x ? a.x : b.x;
        const float minY = a.y < b.y ? a.y : b.y;
        const float maxX = a.x < b.x ? b.x : a.x;
        const float maxY = a.y < b.y ? b.y : a.y;
        return {minX, minY, maxX - minX, maxY - minY};
    }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open, so two rectangles sharing an edge never both hold a point on it.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // Whether the two share any area (touching edges do not).
    constexpr bool Overlaps(const Rect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace corvalen::platform
