// The social-network service where none is wired in: a start that succeeds a frame later, and a count of
// activations. It sends nothing anywhere; the completion arrives through a frame-input hook of its engine.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/SocialNetwork.h"

namespace corvalen::platform {

class Engine;

class LocalSocialNetwork final : public SocialNetwork {
public:
    // Hooks into engine's frame; the hook does nothing once the service is gone, so either may go first.
    explicit LocalSocialNetwork(Engine& engine);
    ~LocalSocialNetwork() override;
    LocalSocialNetwork(const LocalSocialNetwork&) = delete;
    LocalSocialNetwork& operator=(const LocalSocialNetwork&) = delete;

    bool IsInitialized() const override;
    // The start ends in the input phase of the first frame that begins after this call (also when the
    // service is already initialised): IsInitialized becomes true, then the callback runs.
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;

    bool InitializePending() const;
    int Activations() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace corvalen::platform
