// The sphere collider's world shape.
// Its centre follows the object's full placement; its radius only the largest scale axis.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace corvalen::platform {

Collider::Shape SphereCollider::WorldShape() const {
    const Vector3 scale = Object().LossyScale();
    Shape shape = Placed(Shape::Kind::Sphere, center, scale);
    shape.radius = std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return shape;
}

}  // namespace corvalen::platform
