// What a ray cast reports: the collider it met first, where, and how far along the ray.
// The collider is the engine's and lives until the end of the frame at least, like any component.
#pragma once

#include "platform/math/Vector3.h"

namespace corvalen::platform {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;
};

}  // namespace corvalen::platform
