// The base of the box and sphere colliders: the shapes that triggers and ray casts work on.
// A collider takes part in physics while it is enabled on an active object, from its first frame on; it signs
// itself in and out.
#pragma once

#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvalen::platform {

// Disabling a collider (or deactivating its object) makes the engine forget every overlap it had, so
// enabling it again where it already overlaps a trigger is a new entry, the way a wagon switched back on
// inside a station counts as arriving there.
class Collider : public Component {
public:
    // The world-space shape: an oriented box (centre, rotation, half extents) or a sphere (centre, radius).
    struct Shape {
        enum class Kind { Box, Sphere };
        Kind kind = Kind::Box;
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents;
        float radius = 0.0f;
    };

    // Entries into a trigger are reported to the components of both objects; two plain colliders that
    // overlap report nothing.
    bool isTrigger = false;

    // The shape where the object is now.
    virtual Shape WorldShape() const = 0;
    // What the shape is made from besides the object's placement (a box's centre and size, a sphere's centre and
    // radius), so the physics system can tell a collider whose shape cannot have changed.
    struct ShapeInputs {
        Vector3 center;
        Vector3 size;
        float radius = 0.0f;
    };
    virtual ShapeInputs Inputs() const = 0;
    // The axis-aligned box around the shape where the object is now.
    Bounds WorldBounds() const { return BoundsOf(WorldShape()); }
    static Bounds BoundsOf(const Shape& shape);

protected:
    // A shape of the kind around a centre in the object's local space, where the object is now: the centre turned
    // and stretched (by scale, the object's lossy scale) with the object, the shape turned with it. Its size is the
    // kind's own.
    Shape Placed(Shape::Kind kind, Vector3 localCenter, Vector3 scale) const;

    // Final, so that a collider can never forget to sign in or out.
    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class Physics;

    // Kept by the physics system between steps.
    std::uint64_t physicsId_ = 0;
    Shape previous_;
    Shape current_;
    Bounds currentBounds_;  // around current_
    Bounds swept_;  // around the motion of this step
    float turnTravel_ = 0;  // how far a point of the shape moves by turning and resizing in this step
    float sortKey_ = 0;  // where the swept box starts along the sweep axis
    float sortEnd_ = 0;  // and where it ends
    // What current_ was made from: the object's placement stamp and the shape's own inputs.
    std::uint64_t shapeStamp_ = 0;
    ShapeInputs shapeInputs_;
    bool tracked_ = false;  // it has a pose from an earlier step to move from
    bool live_ = false;  // taking part in the current step
    bool settled_ = false;  // previous_ is current_ bit for bit, so a step that finds it unmoved changes nothing
};

}  // namespace corvalen::platform
