// Moves its object along a track at a speed anyone may change at any time, facing the way it travels.
// The train's cars and the camera that rides with them each carry one.
#pragma once

#include "platform/core/Component.h"

namespace corvalen::platform {

class TrackPath;

// Each frame, in its per-frame update, the follower adds speed × the scaled frame time to the distance it has
// travelled, then puts its object (in world space) at startOffset + distance along the path, its forward
// (+z) along the track and its up as close to world up as the track allows. A speed written during a frame
// is used by the next update that runs, so it moves the object from the next frame on at the latest.
//
// The distance travelled is kept in double and only folded onto the loop when the spot is looked up, so the
// spot does not drift or jitter after hours of running. Without a path (or with one being destroyed) the
// follower stands still and travels nothing. The path must belong to an object that lives at least as long
// as the follower's (the same scene).
class PathFollower : public Component {
public:
    TrackPath* path = nullptr;
    // Units per second along the track; negative runs backwards. Still until something sets it.
    float speed = 0.0f;
    // Where along the path the follower starts, in the path's units.
    float startOffset = 0.0f;

    // Distance travelled so far (negative after running backwards).
    double Distance() const { return distance_; }
    void SetDistance(double distance) { distance_ = distance; }
    // The current spot's distance from the path's start, folded onto one lap; 0 without a path.
    double PathDistance() const;

    // Puts the object at its current spot, facing along the track, without moving on (for a follower whose
    // path or offset was just changed).
    void Place();

protected:
    // A freshly built follower stands on its track before the first frame moves it.
    void OnCreated() override { Place(); }
    void OnFrame() override;

private:
    bool HasPath() const;

    double distance_ = 0.0;
};

}  // namespace corvalen::platform
