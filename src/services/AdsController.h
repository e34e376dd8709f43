// The rewarded-video dispatcher: the one place that talks to the video service. A reward screen asks for a
// video naming its reward; when the service reports a video watched to the end, the remembered reward is paid.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/services/RewardedVideoService.h"
#include "services/typeAd.h"

namespace corvalen {

class AdsController : public platform::Component, public platform::SharedInstance<AdsController> {
public:
    // The advertising service's game identifier: a deployment setting (--ad-game-id, CORVALEN_AD_GAME_ID),
    // with a placeholder until one is given. New dispatchers take it as their store_id.
    static void SetConfiguredGameId(std::string gameId);
    static const std::string& ConfiguredGameId();
    static constexpr const char* PlaceholderGameId = "0000000";

    std::string store_id = ConfiguredGameId();
    std::string reward_id = "rewardedVideo";
    std::string interstitial_id = "Interstitial";
    typeAd CurTypeAd = typeAd::x3Reward;

    // Requests a rewarded video for kind; the kind is remembered whether or not a video can be shown.
    virtual void ShowVideo(typeAd kind);
    // The level-up window asks this before its request; the dispatcher always accepts one.
    virtual bool CanShowVideo() { return true; }
    // Pays the reward of CurTypeAd.
    void VideoFinished();
    void RewardedVideoFinished();
    // The interstitial hook the upgrade panels call on every sixth level-up: it shows nothing.
    void CheckCanShowAds() {}

    // The service's notifications.
    void OnVideoReady(const std::string& placementId);
    void OnVideoStarted(const std::string& placementId);
    void OnVideoError(const std::string& message);
    void OnVideoFinished(const std::string& placementId, platform::VideoResult showResult);

    // A second set of rewarded-video handlers that nothing in the game calls.
    void onRewardedVideoLoaded(bool isPrecache);
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShown();
    void onRewardedVideoClicked() {}
    void onRewardedVideoClosed(bool /*finished*/) {}
    void onRewardedVideoExpired();
    void onRewardedVideoFinished(double amount, const std::string& name);

    // The enumeration name of a kind ("x2Speed"), as the payment's log line writes it.
    static const char* KindName(typeAd kind);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::RewardedVideoService* Service() const;
};

}  // namespace corvalen
