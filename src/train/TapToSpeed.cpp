// Taps: only the first touch, only on the frame it touched down, never through the interface, and only on
// colliders tagged "TapZone".
#include "train/TapToSpeed.h"

#include "train/TapRipple.h"

#include "interface/SoundController.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace corvalen {

// Room for more ripples than quick taps can keep showing at once, so no tap grows the list.
constexpr std::size_t RippleRoom = 8;

void TapToSpeed::OnFirstFrame() {
    PublishInstance();
    Cam = platform::Camera::Main(GetEngine());
    ripples_.reserve(RippleRoom);
}

void TapToSpeed::OnDestroyed() {
    WithdrawInstance();
    ripples_.clear();
}

void TapToSpeed::ShowRipple(platform::Vector3 point) {
    for (TapRipple* ripple : ripples_) {
        if (!ripple->IsDestroyed() && ripple->Resting()) {
            ripple->Play(point);
            return;
        }
    }
    ripples_.push_back(&TapRipple::Spawn(GetEngine(), point));
}

void TapToSpeed::AddTime() {
    if (SoundController::Instance != nullptr) {
        SoundController::Instance->Play(SoundType::TapToSpeed);
    }
    _currentMult += TIME_ON_TAP;
    if (_currentMult < 0.0f) {
        _currentMult = 0.0f;
    } else if (_currentMult > UpperBound) {
        _currentMult = UpperBound;
    }
    // The flag latches: draining back below MAX_MULT does not clear it, DisableReachedMaxMult
    // does.
    if (_currentMult >= MAX_MULT) {
        _reachedMaxMult = true;
    }
}

void TapToSpeed::DisableReachedMaxMult() {
    // Just under MAX_MULT, whatever the term was before. One more tap within about 0.2 seconds,
    // before the drain takes it below 5.4, sets the flag again.
    _currentMult = 5.99f;
    _reachedMaxMult = false;
}

void TapToSpeed::OnFrame() {
    platform::Engine& engine = GetEngine();
    const platform::Input& input = engine.GetInput();
    if (input.GetKeyDown(platform::Key::A)) {
        for (int i = 0; i < DebugTaps; ++i) {
            AddTime();
        }
    }
    if (input.TouchCount() > 0) {
        const platform::Touch touch = input.GetTouch(0);
        if (touch.phase == platform::TouchPhase::Began && !input.IsPointerOverUI() && Cam != nullptr) {
            const platform::Ray ray = Cam->ScreenPointToRay(touch.position);
            const auto hit = platform::Physics::Of(engine).Raycast(ray);
            if (hit && hit->collider != nullptr && hit->collider->Object().CompareTag(ZoneTag)) {
                AddTime();
                // The ripple lies on the ground where the player sees the tap land, under the tap area.
                const platform::Vector3 direction = ray.direction.Normalized();
                if (direction.y < 0.0f && engine.Presentation()) {
                    ShowRipple(ray.GetPoint(-ray.origin.y / direction.y));
                }
            }
        }
    }
    if (_currentMult > 0.0f) {
        _currentMult -= DrainPerSecond * engine.GetTime().DeltaTime();
        if (_currentMult < 0.0f) {
            _currentMult = 0.0f;
        }
    }
}

}  // namespace corvalen
