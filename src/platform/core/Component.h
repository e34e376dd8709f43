// The base of every scene component: its lifecycle calls, its enabled flag, and the timed sequences it runs.
// The engine owns every component through its object; the lifecycle order is written down in Engine.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Lifetime.h"
#include "platform/core/LifetimeView.h"
#include "platform/core/Sequence.h"

namespace corvalen::platform {

class Collider;
class Engine;
class SceneObject;

class Component {
public:
    using SequenceId = std::uint64_t;

    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    // Enabling a created component on an active object calls OnEnabled; disabling calls OnDisabled.
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destruction has been requested (it completes at the end of the frame).
    bool IsDestroyed() const { return life_->destroyed; }
    bool IsCreated() const { return created_; }
    // Rises with every component attached to the engine: lists kept by a subsystem sort by it to follow the
    // engine's creation order.
    std::uint64_t CreationOrder() const { return serial_; }

    // Timed sequences and delayed calls owned by this component.
    SequenceId StartSequence(Sequence sequence);
    SequenceId Invoke(float delay, std::function<void()> fn);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // A weak view of this component's life, for whatever must not outlive it.
    LifetimeWatch Life() const { return life_; }
    // The same, kept with the token's address, for a list asked over and over whether its owners live.
    LifetimeView LifeView() const { return LifetimeView(life_); }

protected:
    // Once, when the object is first active in the hierarchy (after the scene builder has set every field).
    virtual void OnCreated() {}
    // Each time the component becomes enabled on an active object (right after OnCreated the first time).
    virtual void OnEnabled() {}
    // Once, before the first per-frame update.
    virtual void OnFirstFrame() {}
    // Every frame while enabled on an active object. This base version only tells the engine that the component
    // has no per-frame work, so it is not called again; an override therefore never calls it.
    virtual void OnFrame() { frameless_ = true; }
    virtual void OnDisabled() {}
    // Once, at the end of the frame in which destruction was requested, if OnCreated ran.
    virtual void OnDestroyed() {}
    // Application notifications, delivered to every created component in creation order.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    // A collider of the other object entered a trigger this object takes part in (or this object's collider
    // entered another's trigger): delivered once per entry to every active, enabled component of both objects.
    virtual void OnTriggerEntered(Collider& /*other*/) {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class Physics;

    SceneObject* object_ = nullptr;
    LifetimeToken life_ = std::make_shared<Lifetime>();
    std::uint64_t serial_ = 0;  // creation order
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnabled ran more recently than OnDisabled
    bool frameless_ = false;  // its OnFrame is the base one, which does nothing
    bool awaitingStart_ = false;  // listed among the engine's components waiting for their first frame
};

}  // namespace corvalen::platform
