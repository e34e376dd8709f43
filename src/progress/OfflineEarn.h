// Offline earnings: the moment the player leaves is saved; coming back after more than two minutes opens
// the offline window with the money earned meanwhile (capped in time), collected plainly or tripled by video.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class OfflineEarn : public platform::Component, public platform::SharedInstance<OfflineEarn> {
public:
    // An absence must be longer than this to pay.
    static constexpr float MinimumAbsence = 120.0f;
    static constexpr float MinimumReward = 1.0f;
    static constexpr float MaximumReward = 10000000.0f;

    platform::TextLabel* OfflineTimeLabel = nullptr;
    platform::TextLabel* MaximunOfflineTimeLabel = nullptr;
    platform::TextLabel* OfflineEarnedLabel = nullptr;
    float MaximumTime = 3600.0f;
    double Reward = 0.0;

    void LoadPrefs();
    void CheckOfflineEarn();
    double HowMuchReward(float seconds) const;
    void GetReward();
    void GetRewardWithAds();
    void GerRewardFromAds();

protected:
    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    void OnDestroyed() override;

private:
    void SavePrefs();
    void CloseWindow();
};

}  // namespace corvalen
