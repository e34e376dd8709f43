// The doubled-speed boost: each grant adds 60 s in which the speed level counts double; a bar shows the rest.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/Image.h"

namespace corvalen {

class X2SpeedController : public platform::Component, public platform::SharedInstance<X2SpeedController> {
public:
    static constexpr float GrantSeconds = 60.0f;
    static constexpr int DiamondPrice = 5;
    static constexpr float BoostedFactor = 2.0f;
    static constexpr float NormalFactor = 1.0f;

    float SpeedKofX2 = NormalFactor;
    float CurrentCountSpeed = 0.0f;
    float MaxCountSpeed = 180.0f;
    platform::Image* FillAmountSpeed = nullptr;

    void GetSpeedWithAds();
    void GetSpeedWithDiamonds();
    void GetReward();
    // Lengthens a running boost without touching the factor.
    void AddSpeed();
    // The dispatcher's payment for a finished video.
    void GetSpeedFromAds();

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Grant();
};

}  // namespace corvalen
