// The local social-network stand-in: its pending start lives in a state the engine's hook watches weakly.
// The frame number of the request keeps the completion out of the frame that asked for it.
#include "platform/services/LocalSocialNetwork.h"

#include <utility>

#include "platform/core/Engine.h"

namespace corvalen::platform {

struct LocalSocialNetwork::State {
    explicit State(const Time& engineTime) : time(engineTime) {}

    const Time& time;
    bool initialized = false;
    bool pending = false;
    long long requestFrame = 0;
    std::function<void()> onInitialized;
    int activations = 0;

    void Deliver() {
        if (!pending || time.FrameCount() <= requestFrame) {
            return;
        }
        pending = false;
        initialized = true;
        // Moved out first: the callback may start the service again.
        std::function<void()> callback = std::move(onInitialized);
        onInitialized = nullptr;
        if (callback) {
            callback();
        }
    }
};

LocalSocialNetwork::LocalSocialNetwork(Engine& engine) : state_(std::make_shared<State>(engine.GetTime())) {
    engine.AddFrameInputHook([weak = std::weak_ptr<State>(state_)] {
        if (const std::shared_ptr<State> state = weak.lock()) {
            state->Deliver();
        }
    });
}

LocalSocialNetwork::~LocalSocialNetwork() = default;

bool LocalSocialNetwork::IsInitialized() const { return state_->initialized; }

void LocalSocialNetwork::Initialize(std::function<void()> onInitialized) {
    if (state_->pending) {
        return;
    }
    state_->pending = true;
    state_->requestFrame = state_->time.FrameCount();
    state_->onInitialized = std::move(onInitialized);
}

void LocalSocialNetwork::ActivateApp() { ++state_->activations; }

bool LocalSocialNetwork::InitializePending() const { return state_->pending; }

int LocalSocialNetwork::Activations() const { return state_->activations; }

}  // namespace corvalen::platform
