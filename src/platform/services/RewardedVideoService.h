// The rewarded-video advertising service as the game uses it: start it once, listen to it, show a placement.
// Register an implementation with engine.AddService<RewardedVideoService>(...); the game finds it by this type.
#pragma once

#include <string>

#include "platform/services/RewardedVideoListener.h"

namespace corvalen::platform {

// Notifications are queued and delivered in the input phase of a later frame of the engine the service is
// attached to, never from inside the call that caused them, so a listener may call back into the service.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    // Whether Initialize has been called in this process (the placements may still be loading).
    virtual bool IsInitialized() const = 0;
    // Starts loading the placements; a second call is ignored.
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // Listeners are held by raw pointer and not owned: a listener must be removed before it is destroyed.
    // Adding one twice registers it once; listeners are called in the order they were added.
    virtual void AddListener(RewardedVideoListener* listener) = 0;
    virtual void RemoveListener(RewardedVideoListener* listener) = 0;
    // Whether a video of the placement can be shown now.
    virtual bool IsReady(const std::string& placement) const = 0;
    // Plays a video of the placement; its started and finished notifications follow, or an error.
    virtual void Show(const std::string& placement) = 0;
};

}  // namespace corvalen::platform
