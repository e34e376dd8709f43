// An animator: a model's named states, the one it is in, and a simple visible change per state (a tint of
// the model's renderers and a turn about its up axis), enough to see on screen which state is playing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace corvalen::platform {

class MeshRenderer;

class Animator : public Component {
public:
    struct State {
        std::string name;
        // The colour the model's renderers take while in this state.
        Color color = Color::White();
        // Degrees per second the model turns about its own up axis while in this state, from its rest
        // rotation; every switch starts the turn again from rest.
        float spinSpeed = 0.0f;
    };

    std::vector<State> states;
    // The renderers the state tints; when empty, every renderer on the object and below it, found at
    // each switch (inactive ones included) so parts added later are tinted too.
    std::vector<MeshRenderer*> renderers;

    // Switches to the named state from its beginning, also when it is the current one. An unknown name is
    // logged and leaves the current state playing. Returns whether it switched.
    bool Play(std::string_view stateName);

    // The state playing now: empty before the first switch on an animator without states.
    const std::string& CurrentState() const { return current_; }
    bool HasState(std::string_view stateName) const { return FindState(stateName) != nullptr; }
    // Scaled seconds since the current state began.
    float StateTime() const { return stateTime_; }
    // Switches made by Play so far (entering the first state at creation is not one).
    int SwitchCount() const { return switches_; }

protected:
    // Enters the first state unless a state was played before the model came to life.
    void OnCreated() override;
    void OnFrame() override;

private:
    const State* FindState(std::string_view stateName) const;
    void Enter(const State& state);
    void Pose();
    void CaptureRest();

    std::string current_;
    float stateTime_ = 0.0f;
    float spinSpeed_ = 0.0f;
    int switches_ = 0;
    Quaternion rest_;
    bool restCaptured_ = false;
};

}  // namespace corvalen::platform
