// A closed track laid out by control points in its object's local space, for path followers to ride.
// The curve is kept in world space, taken from the object's placement when it is built, so riders never
// transform points frame by frame.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/Spline.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

// The world curve is built from the object's world placement (position, rotation and scale) at the moment
// of building: when the component is created (after the scene builder has placed the object), or on first
// use if something asks for it sooner. Tracks are scenery: moving the object afterwards does not bend the
// curve until Rebuild is called.
class TrackPath : public Component {
public:
    const std::vector<Vector3>& ControlPoints() const { return controlPoints_; }
    // Replaces the points; the world curve is rebuilt on next use.
    void SetControlPoints(std::vector<Vector3> points);

    // Rebuilds the world curve from the points and the object's current world placement.
    void Rebuild();

    // The curve in world space.
    const Spline& WorldSpline();

protected:
    void OnCreated() override { Rebuild(); }

private:
    std::vector<Vector3> controlPoints_;
    Spline spline_;
    bool stale_ = true;
};

}  // namespace corvalen::platform
