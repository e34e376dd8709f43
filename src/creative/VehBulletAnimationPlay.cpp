// One animation run. The draws come in a fixed order (the first wait, then per repetition the count, the
// wait and the state) so a seeded random source replays a run exactly.
#include "creative/VehBulletAnimationPlay.h"

#include <string>

#include "platform/scene/Animator.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"

namespace corvalen {

void VehBulletAnimationPlay::PlayRanodmAnim() { StartSequence(PlayAnim()); }

void VehBulletAnimationPlay::OnFrame() {
    if (GetEngine().GetInput().GetKeyDown(platform::Key::C)) {
        PlayRanodmAnim();
    }
}

void VehBulletAnimationPlay::Switch(int state) {
    if (SelfAnimator != nullptr) {
        SelfAnimator->Play(std::to_string(state));
    }
}

platform::Sequence VehBulletAnimationPlay::PlayAnim() {
    platform::Random& random = GetEngine().GetRandom();
    Switch(1);
    co_await platform::WaitSeconds{static_cast<float>(random.Range(1, 2))};
    int i = 0;
    // A fresh count is drawn before every repetition, so a run ends after two, three or four states.
    while (i < random.Range(2, 5)) {
        co_await platform::WaitSeconds{static_cast<float>(random.Range(1, 3))};
        platform::Log::Write("(");
        Switch(random.Range(0, 5));
        i += 1;
    }
}

}  // namespace corvalen
