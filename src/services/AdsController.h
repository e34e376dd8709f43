// The rewarded-video dispatcher: remembers which reward a video was asked for.
// Reward screens reach it through Instance; the connection to the video service itself comes with that service.
#pragma once

#include <string>

#include "platform/Component.h"
#include "services/typeAd.h"

namespace corvalen {

class AdsController : public platform::Component {
public:
    static AdsController* Instance;

    std::string store_id;
    std::string reward_id = "rewardedVideo";
    std::string interstitial_id = "Interstitial";
    typeAd CurTypeAd = typeAd::x3Reward;

    // Requests a rewarded video for kind. Virtual so tests can stand in for the video service.
    virtual void ShowVideo(typeAd kind);
    // The level-up window asks this before its request; the dispatcher always accepts one.
    virtual bool CanShowVideo() { return true; }
    // The interstitial hook the upgrade panels call on every sixth level-up: it shows nothing.
    void CheckCanShowAds() {}

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace corvalen
