// State switching and the per-state pose. The turn is rebuilt from the rest rotation every frame rather than
// added up, so a long state never drifts and a switch always starts from the same pose.
#include "platform/scene/Animator.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/core/SceneObject.h"

namespace corvalen::platform {

const Animator::State* Animator::FindState(std::string_view stateName) const {
    for (const State& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::CaptureRest() {
    if (!restCaptured_) {
        rest_ = Object().LocalRotation();
        restCaptured_ = true;
    }
}

bool Animator::Play(std::string_view stateName) {
    const State* state = FindState(stateName);
    if (state == nullptr) {
        Log::Write("Animator on \"" + Object().Name() + "\": no state named \"" + std::string(stateName) + "\"");
        return false;
    }
    Enter(*state);
    switches_ += 1;
    return true;
}

void Animator::Enter(const State& state) {
    CaptureRest();
    // A model that never turns keeps whatever rotation others give it.
    const bool turned = spinSpeed_ != 0.0f;
    current_ = state.name;
    stateTime_ = 0.0f;
    spinSpeed_ = state.spinSpeed;
    const std::vector<MeshRenderer*> tinted =
        renderers.empty() ? Object().GetComponentsInChildren<MeshRenderer>(true) : renderers;
    for (MeshRenderer* renderer : tinted) {
        if (renderer != nullptr) {
            renderer->color = state.color;
        }
    }
    if (turned || spinSpeed_ != 0.0f) {
        Pose();
    }
}

void Animator::Pose() {
    Object().SetLocalRotation(rest_ * Quaternion::AngleAxis(spinSpeed_ * stateTime_, Vector3::Up()));
}

void Animator::OnCreated() {
    CaptureRest();
    if (current_.empty() && !states.empty()) {
        Enter(states.front());
    }
}

void Animator::OnFrame() {
    if (current_.empty()) {
        return;
    }
    stateTime_ += GetEngine().GetTime().DeltaTime();
    if (spinSpeed_ != 0.0f) {
        Pose();
    }
}

}  // namespace corvalen::platform
