// The time-travel window's instant reward: fixed when the window is shown, paid directly or after a video.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class TimeTravelController : public platform::Component, public platform::SharedInstance<TimeTravelController> {
public:
    static constexpr float MinimumReward = 1.0f;
    static constexpr float MaximumReward = 1000000.0f;

    platform::TextLabel* ValueLabel = nullptr;
    double tempReward = 0.0;

    void RefreshUI();
    double GetRewardValue() const;
    void GetReward();
    void GetRewardAds();
    void GetRewardFromAds();

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void CloseWindow();
};

}  // namespace corvalen
