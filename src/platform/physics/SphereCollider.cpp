// The sphere collider's world shape.
// Its centre follows the object's full placement; its radius only the largest scale axis.
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace corvalen::platform {

Collider::Shape SphereCollider::WorldShape() const {
    const SceneObject& object = Object();
    const Quaternion rotation = object.Rotation();
    const Vector3 scale = object.LossyScale();
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    shape.center = object.Position() + rotation * Vector3::Scale(scale, center);
    shape.rotation = rotation;
    shape.radius = std::fabs(radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return shape;
}

}  // namespace corvalen::platform
