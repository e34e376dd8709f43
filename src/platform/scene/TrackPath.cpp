// Building a track's world curve from its local control points.
// The object's whole placement is applied, so a scaled or turned track object gives a scaled or turned loop.
#include "platform/scene/TrackPath.h"

#include <utility>

#include "platform/core/SceneObject.h"

namespace corvalen::platform {

void TrackPath::SetControlPoints(std::vector<Vector3> points) {
    controlPoints_ = std::move(points);
    stale_ = true;
}

void TrackPath::Rebuild() {
    const Matrix4x4 toWorld = Object().LocalToWorld();
    std::vector<Vector3> world;
    world.reserve(controlPoints_.size());
    for (const Vector3& point : controlPoints_) {
        world.push_back(toWorld.MultiplyPoint3x4(point));
    }
    spline_.SetPoints(std::move(world));
    stale_ = false;
}

const Spline& TrackPath::WorldSpline() {
    if (stale_) {
        Rebuild();
    }
    return spline_;
}

}  // namespace corvalen::platform
