// A follower's step along its track and its placement on it.
// Only the follower's own object is moved; its children ride along through the hierarchy.
#include "platform/scene/PathFollower.h"

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TrackPath.h"

namespace corvalen::platform {

bool PathFollower::HasPath() const { return path != nullptr && !path->IsDestroyed(); }

double PathFollower::PathDistance() const {
    if (!HasPath()) {
        return 0.0;
    }
    return path->WorldSpline().Wrap(static_cast<double>(startOffset) + distance_);
}

void PathFollower::Place() {
    if (!HasPath()) {
        return;
    }
    // The lookup folds the distance onto the lap itself.
    Vector3 point;
    Vector3 tangent;
    path->WorldSpline().Sample(static_cast<double>(startOffset) + distance_, point, tangent);
    SceneObject& object = Object();
    object.SetPosition(point);
    object.SetRotation(Quaternion::LookRotation(tangent, Vector3::Up()));
}

void PathFollower::OnFrame() {
    if (!HasPath()) {
        return;
    }
    distance_ += static_cast<double>(speed * GetEngine().GetTime().DeltaTime());
    Place();
}

}  // namespace corvalen::platform
