// The one listener the video service ever gets: it lives as long as the process and forwards every
// notification to the dispatcher of the scene running now, so after a world switch the reward paid is the
// one asked for in the new scene and nothing reaches a dispatcher that has gone.
#pragma once

#include "platform/services/RewardedVideoListener.h"

namespace corvalen {

class AdsListener final : public platform::RewardedVideoListener {
public:
    static AdsListener& Process();

    void OnVideoReady(const std::string& placement) override;
    void OnVideoStarted(const std::string& placement) override;
    void OnVideoError(const std::string& message) override;
    void OnVideoFinished(const std::string& placement, platform::VideoResult result) override;
};

}  // namespace corvalen
