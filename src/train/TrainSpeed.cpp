// Speed distribution: exact float comparison, so any change, however small, is pushed.
#include "train/TrainSpeed.h"

#include "platform/core/SceneObject.h"

namespace corvalen {

// Filling both lists in one pass keeps index i of followLives_ tied to index i of m_follow, which
// SetSpeed relies on.
void TrainSpeed::OnFirstFrame() {
    m_follow = Object().GetComponentsInChildren<platform::PathFollower>(false);
    followLives_.clear();
    for (const platform::PathFollower* follower : m_follow) {
        followLives_.push_back(follower->Life());
    }
    SetSpeed();
}

void TrainSpeed::OnFrame() {
    if (Speed != m_prevSpeed) {
        SetSpeed();
    }
}

void TrainSpeed::SetSpeed() {
    for (std::size_t i = 0; i < m_follow.size(); ++i) {
        const bool alive = i >= followLives_.size() || platform::IsAlive(followLives_[i]);
        // The watch is asked first, so a destroyed follower's pointer is never written through; an
        // entry beyond the watches counts as alive.
        if (m_follow[i] != nullptr && alive) {
            m_follow[i]->speed = Speed;
        }
    }
    if (Cam != nullptr) {
        Cam->speed = Speed;
    }
    m_prevSpeed = Speed;
}

}  // namespace corvalen
