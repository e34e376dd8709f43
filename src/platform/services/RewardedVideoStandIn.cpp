// The shared plumbing of the rewarded-video stand-ins.
#include "platform/services/RewardedVideoStandIn.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace corvalen::platform {

// Ties a listener list and a notification queue to the frame count of one engine. Attach hooks a
// callback into the engine that reaches Core::Tick, which passes the current frame number to the
// notifier. Listener calls go to that same notifier, so a change made between frames counts at the
// next delivery.
long long RewardedVideoStandIn::Core::Frame() const { return engine != nullptr ? engine->GetTime().FrameCount() : 0; }

void RewardedVideoStandIn::Core::Tick() { notifier.DeliverDue(Frame()); }

RewardedVideoStandIn::RewardedVideoStandIn(std::string serviceName, std::shared_ptr<Core> core)
    : serviceName_(std::move(serviceName)), core_(std::move(core)) {}

RewardedVideoStandIn::~RewardedVideoStandIn() = default;

void RewardedVideoStandIn::Attach(Engine& engine) {
    if (core_->engine != nullptr) {
        Log::Write(serviceName_ + " is already attached to an engine; a second Attach is ignored");
        return;
    }
    core_->engine = &engine;
    // Capturing a weak_ptr rather than this matters because the callback can outlive the service:
    // lock() then yields null and nothing runs.
    engine.AddFrameInputHook([weak = std::weak_ptr<Core>(core_)] {
        if (const std::shared_ptr<Core> core = weak.lock()) {
            core->Tick();
        }
    });
}

void RewardedVideoStandIn::AddListener(RewardedVideoListener* listener) { core_->notifier.AddListener(listener); }

void RewardedVideoStandIn::RemoveListener(RewardedVideoListener* listener) {
    core_->notifier.RemoveListener(listener);
}

const std::vector<RewardedVideoListener*>& RewardedVideoStandIn::Listeners() const {
    return core_->notifier.Listeners();
}

}  // namespace corvalen::platform
