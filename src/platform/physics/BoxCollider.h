// A box collider: a box of the given size around a centre in the object's local space.
// The object's world rotation and lossy scale apply, so a turned or stretched object has a turned, stretched box.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::One();

    Shape WorldShape() const override;
    ShapeInputs Inputs() const override { return {center, size, 0.0f}; }
};

}  // namespace corvalen::platform
