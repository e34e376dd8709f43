// An axis-aligned box in world space, given by its centre and half extents.
// Colliders report their world bounds with it; the physics broad phase compares them.
#pragma once

#include <algorithm>

#include "platform/math/Vector3.h"

namespace corvalen::platform {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }

    // Boxes that only touch count as intersecting, the same closed test the trigger overlaps use.
    bool Intersects(const Bounds& other) const {
        const Vector3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }

    bool Contains(Vector3 point) const {
        const Vector3 a0 = Min(), a1 = Max();
        return a0.x <= point.x && point.x <= a1.x && a0.y <= point.y && point.y <= a1.y && a0.z <= point.z &&
               point.z <= a1.z;
    }

    // The smallest box holding both.
    Bounds Encapsulate(const Bounds& other) const {
        const Vector3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
        return FromMinMax({std::min(a0.x, b0.x), std::min(a0.y, b0.y), std::min(a0.z, b0.z)},
                          {std::max(a1.x, b1.x), std::max(a1.y, b1.y), std::max(a1.z, b1.z)});
    }
};

}  // namespace corvalen::platform
