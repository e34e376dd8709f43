// The engine's physics system: trigger entries found in the frame's physics phase, and ray casts.
// There is one per engine, made when first needed (the first collider to be enabled makes it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/Lifetime.h"
#include "platform/core/LifetimeView.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace corvalen::platform {

class Engine;

// Trigger entries. A pair of colliders on different objects, at least one of them a trigger, enters when it
// overlaps at some moment of a step but did not overlap at the end of the step before. Touching counts as
// overlapping. Between two steps every moved collider is carried from its previous world pose to its
// current one (in a straight line, turning the short way) in sub-steps no longer than a quarter of the two
// shapes' combined width along the motion, at most 1024 of them, so a fast wagon cannot jump over a thin
// trigger; a pair that passes right through one another within a step enters once. A collider seen for the
// first time (or again after being disabled) starts where it is, so a collider that must jump somewhere
// without sweeping across what lies between is disabled around the jump; whatever it overlaps there is
// entered in that step.
//
// A collider takes part from the first step after its own first-frame call (the engine runs the physics phase
// after the first-frame calls): nothing a scene starts with is found to collide before every object of it has
// started, so hidden objects have switched their colliders off and the saved state is loaded by then. An
// overlap it starts in is not lost: it is entered once, in its first step.
//
// Entries are queued while stepping and delivered after it, earliest in the step first (ties in creation
// order): OnTriggerEntered(other) to every active, enabled component of the trigger's object, then
// OnTriggerEntered(trigger) to those of the other object. When both are triggers it is one entry and each
// side hears of the other. A queued entry whose collider has been destroyed, disabled or deactivated by an
// earlier delivery is dropped; a component destroyed or disabled on the way is skipped.
class Physics {
public:
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The engine's system; the first call makes it and plugs its step into the frame's physics phase.
    static Physics& Of(Engine& engine);

    // The nearest collider the ray meets within maxDistance (inclusive), triggers included, over enabled
    // colliders on active objects where they are now. A collider the ray starts inside is not met, so a
    // camera inside a volume still sees what lies beyond it. A zero direction meets nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity()) const;

    // Colliders taking part (enabled, on active objects), in the order they signed in.
    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class Collider;

    struct Entry {
        Collider* trigger;
        Collider* other;
        LifetimeView triggerLife;
        LifetimeView otherLife;
        float time;  // fraction of the step at which the pair first overlapped
        std::uint64_t triggerOrder;
        std::uint64_t otherOrder;
    };

    // Room for a busy step from the start: the lists keep their capacity, and the first time a train meets a
    // station is then not the frame that allocates.
    static constexpr std::size_t ReservedPairs = 64;
    explicit Physics(Engine& engine);

    void Register(Collider& collider);
    void Unregister(Collider& collider);

    void Step();
    void Refresh();
    void SortForSweep();
    void CheckPair(Collider& a, Collider& b);
    void Deliver(const Entry& entry);
    void DeliverTo(SceneObject& target, Collider& argument, const LifetimeView& argumentLife);

    Engine& engine_;
    std::vector<Collider*> colliders_;  // sign-in order
    std::vector<Collider*> sweep_;  // the same colliders, sorted along the sweep axis at the last step
    int sweepAxis_ = 0;
    std::uint64_t nextId_ = 1;
    // Pairs overlapping at the end of the last step, as (lower id, higher id), sorted.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> overlapping_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> nowOverlapping_;
    // The colliders met so far whose stretch of the sweep axis may still reach the next ones: triggers and the
    // rest apart, since two colliders that are not triggers are never tested.
    std::vector<Collider*> activeTriggers_;
    std::vector<Collider*> activeOthers_;
    std::vector<Entry> entries_;
    std::vector<Entry> delivering_;
    struct Receiver {
        Component* component;
        LifetimeView life;
    };
    std::vector<Receiver> receivers_;
};

}  // namespace corvalen::platform
