// The box collider's world shape.
// Negative scales mirror the box but do not turn its extents inside out, so the extents take their size.
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace corvalen::platform {

Collider::Shape BoxCollider::WorldShape() const {
    const SceneObject& object = Object();
    const Quaternion rotation = object.Rotation();
    const Vector3 scale = object.LossyScale();
    Shape shape;
    shape.kind = Shape::Kind::Box;
    shape.center = object.Position() + rotation * Vector3::Scale(scale, center);
    shape.rotation = rotation;
    shape.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                         std::fabs(size.z * scale.z) * 0.5f};
    return shape;
}

}  // namespace corvalen::platform
