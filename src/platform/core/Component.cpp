// Component operations that reach into the engine.
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace corvalen::platform {

// The component side of calls the engine carries out: an enable change is passed on as a lifecycle
// call, and timed work goes to the engine's shared sequences with this component as owner. All of
// it reaches the engine through the owning object.
Engine& Component::GetEngine() const { return object_->GetEngine(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !IsDestroyed() && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // The flag is already stored, so nothing is lost here: Engine::Create and RefreshActivation
    // read it later and call OnEnabled when the object is shown.
    if (!created_ || IsDestroyed() || !object_->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        GetEngine().CallEnabled(*this);
    } else {
        GetEngine().CallDisabled(*this);
    }
}

Component::SequenceId Component::StartSequence(Sequence sequence) {
    return GetEngine().Sequences().Start(*this, std::move(sequence));
}

Component::SequenceId Component::Invoke(float delay, std::function<void()> fn) {
    return GetEngine().Sequences().Invoke(*this, delay, std::move(fn));
}

void Component::StopSequence(SequenceId id) { GetEngine().Sequences().Stop(id); }

void Component::StopAllSequences() { GetEngine().Sequences().StopAll(*this); }

}  // namespace corvalen::platform
