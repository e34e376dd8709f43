// Tapping the track speeds the train up: each accepted tap adds to a term the speed composition adds,
// and the term drains at a constant rate.
#pragma once

#include <vector>

#include "platform/scene/Camera.h"
#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"

namespace corvalen {

class TapRipple;

class TapToSpeed : public platform::Component, public platform::SharedInstance<TapToSpeed> {
public:
    static constexpr float TIME_ON_TAP = 0.6f;
    static constexpr float MAX_MULT = 6.0f;
    static constexpr float UpperBound = 35.0f;
    static constexpr float DrainPerSecond = 3.0f;
    static constexpr int DebugTaps = 100;
    static constexpr const char* ZoneTag = "TapZone";

    float _currentMult = 0.0f;
    bool _reachedMaxMult = false;
    platform::Camera* Cam = nullptr;

    void AddTime();
    void DisableReachedMaxMult();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Shows the ripple of an accepted tap, playing a spent one again where there is one.
    void ShowRipple(platform::Vector3 point);

    // Every ripple made in this scene, playing or resting; they go with the scene.
    std::vector<TapRipple*> ripples_;
};

}  // namespace corvalen
