// A half-line from an origin along a direction, as cameras cast them through screen points.
// Ray casts measure distances along the unit direction, so a caller may pass any non-zero length.
#pragma once

#include "platform/math/Vector3.h"

namespace corvalen::platform {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    // The point distance world units along the ray (along the direction made unit length).
    Vector3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

}  // namespace corvalen::platform
