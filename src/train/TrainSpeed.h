// Hands the composed train speed to every path follower of the train, and to the riding camera's, only
// when the value changed.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/scene/PathFollower.h"

namespace corvalen {

class TrainSpeed : public platform::Component {
public:
    float Speed = 1.0f;
    float m_prevSpeed = 0.0f;
    platform::PathFollower* Cam = nullptr;
    // The followers active on the train and under it when it started.
    std::vector<platform::PathFollower*> m_follow;

    void SetSpeed();

private:
    // One per entry of m_follow, so a follower destroyed since the start is passed over safely.
    std::vector<platform::LifetimeWatch> followLives_;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace corvalen
