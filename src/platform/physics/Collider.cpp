// Colliders sign in with the engine's physics system when they become enabled on an active object and sign
// out when they stop, so the system only ever walks the colliders that take part.
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace corvalen::platform {

Bounds Collider::BoundsOf(const Shape& shape) {
    if (shape.kind == Shape::Kind::Sphere) {
        return {shape.center, {shape.radius, shape.radius, shape.radius}};
    }
    // Each world axis gets the reach of the three turned half axes along it.
    const Vector3 axes[3] = {shape.rotation * Vector3::Right(), shape.rotation * Vector3::Up(),
                             shape.rotation * Vector3::Forward()};
    Vector3 extents;
    for (int k = 0; k < 3; ++k) {
        extents[k] = std::fabs(axes[0][k]) * shape.halfExtents.x + std::fabs(axes[1][k]) * shape.halfExtents.y +
                     std::fabs(axes[2][k]) * shape.halfExtents.z;
    }
    return {shape.center, extents};
}

Collider::Shape Collider::Placed(Shape::Kind kind, Vector3 localCenter, Vector3 scale) const {
    const SceneObject& object = Object();
    const Quaternion rotation = object.Rotation();
    Shape shape;
    shape.kind = kind;
    shape.center = object.Position() + rotation * Vector3::Scale(scale, localCenter);
    shape.rotation = rotation;
    return shape;
}

void Collider::OnEnabled() { Physics::Of(GetEngine()).Register(*this); }

void Collider::OnDisabled() {
    // During the engine's teardown the system may never have been made; nothing to sign out of then.
    if (Physics* physics = GetEngine().FindService<Physics>()) {
        physics->Unregister(*this);
    }
}

}  // namespace corvalen::platform
