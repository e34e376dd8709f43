// The box collider's world shape.
// Negative scales mirror the box but do not turn its extents inside out, so the extents take their size.
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace corvalen::platform {

Collider::Shape BoxCollider::WorldShape() const {
    const Vector3 scale = Object().LossyScale();
    Shape shape = Placed(Shape::Kind::Box, center, scale);
    shape.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                         std::fabs(size.z * scale.z) * 0.5f};
    return shape;
}

}  // namespace corvalen::platform
