// The social-network service as the game uses it: start it once, then report each app activation.
// Register an implementation with engine.AddService<SocialNetwork>(...); the game finds it by this type.
#pragma once

#include <functional>

namespace corvalen::platform {

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    // Whether a start has ended successfully.
    virtual bool IsInitialized() const = 0;
    // Starts the service. onInitialized runs exactly once when the start has ended, successfully or not, on
    // the main thread and never inside this call; IsInitialized tells which. While a start is under way a
    // further call is ignored, its callback included, so a start completes only one callback.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Records that the app was activated.
    virtual void ActivateApp() = 0;
};

}  // namespace corvalen::platform
