// A sphere collider around a centre in the object's local space.
// A sphere stays a sphere, so the radius is scaled by the object's largest lossy scale axis.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    Shape WorldShape() const override;
    ShapeInputs Inputs() const override { return {center, Vector3{}, radius}; }
};

}  // namespace corvalen::platform
