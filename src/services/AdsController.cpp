// Requests, payments and the service's notifications, with their fixed log lines.
#include "services/AdsController.h"

#include "economy/GameController.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "progress/OfflineEarn.h"
#include "progress/TimeTravelController.h"
#include "services/AdsListener.h"
#include "train/X2SpeedController.h"

namespace corvalen {

namespace {
// Remembers which reward a video was requested for, asks the service to play it, and pays that
// reward when the service reports it finished. ShowVideo stores the kind in CurTypeAd; the
// completion comes back through AdsListener to OnVideoFinished, then RewardedVideoFinished, then
// VideoFinished, whose switch picks the controller that pays. The game identifier lives in a
// function-local static and is copied into store_id when a controller is constructed, so a later
// SetConfiguredGameId does not change existing controllers.
std::string& GameIdSetting() {
    static std::string id = AdsController::PlaceholderGameId;
    return id;
}
}  // namespace

void AdsController::SetConfiguredGameId(std::string gameId) { GameIdSetting() = std::move(gameId); }
const std::string& AdsController::ConfiguredGameId() { return GameIdSetting(); }

const char* AdsController::KindName(typeAd kind) {
    switch (kind) {
        case typeAd::x3Reward:
            return "x3Reward";
        case typeAd::x3RewardOffline:
            return "x3RewardOffline";
        case typeAd::x2Speed:
            return "x2Speed";
        case typeAd::TimeTravel:
            return "TimeTravel";
    }
    // Reached only by a value outside the four enumerators; the empty string keeps the log
    // concatenation in VideoFinished from receiving a null pointer.
    return "";
}

void AdsController::OnCreated() { PublishInstance(); }

void AdsController::OnDestroyed() {
    WithdrawInstance();
}

platform::RewardedVideoService* AdsController::Service() const {
    return GetEngine().FindService<platform::RewardedVideoService>();
}

void AdsController::OnFirstFrame() {
    platform::RewardedVideoService* service = Service();
    // After a world switch the service can already be initialised by an earlier controller.
    // Returning here keeps the process-wide listener from being added again.
    if (service == nullptr || service->IsInitialized()) {
        return;
    }
    service->Initialize(store_id, false);
    service->AddListener(&AdsListener::Process());
    platform::Log::Write("Advertisement.isInitialized");
}

void AdsController::ShowVideo(typeAd kind) {
    // Set before the readiness check because the finish notification carries no kind: this field
    // is the only link between a request and its reward.
    CurTypeAd = kind;
    platform::RewardedVideoService* service = Service();
    if (service != nullptr && service->IsReady(reward_id)) {
        service->Show(reward_id);
    }
}

void AdsController::VideoFinished() {
    platform::Log::Write(std::string("VideoFinished ") + KindName(CurTypeAd));
    switch (CurTypeAd) {
        case typeAd::x3Reward:
            // Each case checks its controller first; if that one is absent, nothing is paid,
            // though the log lines are still written.
            if (GameController::Instance != nullptr) {
                GameController::Instance->GetLevelUpReward(3);
            }
            break;
        case typeAd::x3RewardOffline:
            if (OfflineEarn::Instance != nullptr) {
                OfflineEarn::Instance->GerRewardFromAds();
            }
            break;
        case typeAd::x2Speed:
            if (X2SpeedController::Instance != nullptr) {
                X2SpeedController::Instance->GetSpeedFromAds();
            }
            break;
        case typeAd::TimeTravel:
            if (TimeTravelController::Instance != nullptr) {
                TimeTravelController::Instance->GetRewardFromAds();
            }
            break;
    }
}

void AdsController::RewardedVideoFinished() {
    VideoFinished();
    platform::Log::Write("RewardedVideoFinished");
}

void AdsController::OnVideoReady(const std::string& /*placementId*/) {}

void AdsController::OnVideoStarted(const std::string& /*placementId*/) {
    platform::Log::Write("Optional actions to take when the end-users triggers an ad.");
}

void AdsController::OnVideoError(const std::string& /*message*/) { platform::Log::Write("Log the error."); }

void AdsController::OnVideoFinished(const std::string& /*placementId*/, platform::VideoResult showResult) {
    // Any other result skips the payment and leaves just the last log line. A finished x2Speed
    // video logs "VideoFinished x2Speed", "RewardedVideoFinished" and "showResult ", in that
    // order.
    if (showResult == platform::VideoResult::Finished) {
        RewardedVideoFinished();
    }
    platform::Log::Write("showResult ");
}

void AdsController::onRewardedVideoLoaded(bool /*isPrecache*/) { platform::Log::Write("Video loaded"); }
void AdsController::onRewardedVideoFailedToLoad() { platform::Log::Write("Video failed"); }
void AdsController::onRewardedVideoShown() { platform::Log::Write("Video shown"); }
void AdsController::onRewardedVideoExpired() { platform::Log::Write("Video expired"); }

// Takes the same payment path as OnVideoFinished; amount and name are ignored, so CurTypeAd alone
// decides the reward.
void AdsController::onRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {
    RewardedVideoFinished();
}

}  // namespace corvalen
