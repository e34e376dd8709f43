// An animated vehicle model of the staging scene: each run plays state "1", then two to four random
// states at random intervals. The key C starts a run on every active model at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace corvalen::platform {
class Animator;
}

namespace corvalen {

class VehBulletAnimationPlay : public platform::Component {
public:
    // Needs the states "0" to "4".
    platform::Animator* SelfAnimator = nullptr;

    // Starts a new run on this model; runs already going keep going.
    void PlayRanodmAnim();
    platform::Sequence PlayAnim();

protected:
    void OnFrame() override;

private:
    void Switch(int state);
};

}  // namespace corvalen
