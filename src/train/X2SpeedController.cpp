// The boost's countdown runs on scaled frame time.
#include "train/X2SpeedController.h"

#include "economy/GameController.h"
#include "platform/core/Engine.h"
#include "services/AdsController.h"

namespace corvalen {

void X2SpeedController::OnCreated() { PublishInstance(); }

void X2SpeedController::OnDestroyed() { WithdrawInstance(); }

void X2SpeedController::GetSpeedWithAds() {
    if (AdsController::Instance != nullptr) {
        AdsController::Instance->ShowVideo(typeAd::x2Speed);
    }
}

// A balance of exactly 5 is enough; with less, it returns before anything is taken or granted.
void X2SpeedController::GetSpeedWithDiamonds() {
    GameController* game = GameController::Instance;
    if (game == nullptr || game->curDiamond < DiamondPrice) {
        return;
    }
    game->SubtractDiamond(DiamondPrice);
    Grant();
}

void X2SpeedController::GetReward() { Grant(); }

void X2SpeedController::AddSpeed() { CurrentCountSpeed += GrantSeconds; }

void X2SpeedController::GetSpeedFromAds() { Grant(); }

// Time stacks but the factor does not: a grant with 20 s left gives 80 s, still at factor 2,
// because the factor is assigned, not multiplied.
void X2SpeedController::Grant() {
    SpeedKofX2 = BoostedFactor;
    CurrentCountSpeed += GrantSeconds;
}

void X2SpeedController::OnFrame() {
    if (CurrentCountSpeed > 0.0f) {
        CurrentCountSpeed -= GetEngine().GetTime().DeltaTime();
    }
    // Tested after the subtraction, so the factor falls back in the same frame the time runs out.
    if (CurrentCountSpeed <= 0.0f) {
        SpeedKofX2 = NormalFactor;
    }
    if (FillAmountSpeed != nullptr) {
        // One grant from zero fills a third of the bar: 60 of 180.
        FillAmountSpeed->SetFillAmount(CurrentCountSpeed / MaxCountSpeed);
    }
}

}  // namespace corvalen
