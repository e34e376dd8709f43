// What the rewarded-video service tells its listeners: a placement is ready, a video started, something went
// wrong, a video ended. Every call arrives on the main thread, from the frame loop's input phase.
#pragma once

#include <string>

#include "platform/services/VideoResult.h"

namespace corvalen::platform {

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;

    // A video of the placement can be shown now.
    virtual void OnVideoReady(const std::string& placement) = 0;
    virtual void OnVideoStarted(const std::string& placement) = 0;
    // A request could not be carried out; the message says what and why.
    virtual void OnVideoError(const std::string& message) = 0;
    // The video shown for the placement has ended; only Finished means it was watched to the end.
    virtual void OnVideoFinished(const std::string& placement, VideoResult result) = 0;

protected:
    RewardedVideoListener() = default;
    RewardedVideoListener(const RewardedVideoListener&) = default;
    RewardedVideoListener& operator=(const RewardedVideoListener&) = default;
};

}  // namespace corvalen::platform
