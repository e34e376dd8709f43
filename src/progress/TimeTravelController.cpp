// The amount grows with the square of the player level, in float, clamped to one million.
#include "progress/TimeTravelController.h"

#include "economy/text/FormattingNum.h"
#include "economy/GameController.h"
#include "economy/text/NumberText.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "services/AdsController.h"

namespace corvalen {

// Works out the window's reward, shows it and pays it out. RefreshUI stores the computed amount in
// tempReward, and both payout methods add that stored amount, so the player gets the figure last
// shown even if the level has changed since. RefreshUI therefore has to run before a payout; until
// then tempReward is 0. GetRewardAds only asks for the video and pays nothing itself.
void TimeTravelController::OnFirstFrame() { PublishInstance(); }

void TimeTravelController::OnDestroyed() { WithdrawInstance(); }

double TimeTravelController::GetRewardValue() const {
    const int level = GameController::Instance != nullptr ? GameController::Instance->curLvlPlayer : 1;
    const float l = static_cast<float>(level);
    float a = l * l * 100.0f;
    // Written as a negated comparison so that a NaN would also end up at the minimum. Level 0
    // gives 0 and is raised to 1, level 25 gives 62500, level 100 gives exactly 1000000, and level
    // 101 would give 1020100 and is cut back.
    if (!(a >= MinimumReward)) {
        a = MinimumReward;
    } else if (a > MaximumReward) {
        a = MaximumReward;
    }
    return static_cast<double>(a);
}

void TimeTravelController::RefreshUI() {
    const double v = GetRewardValue();
    tempReward = v;
    if (ValueLabel != nullptr) {
        ValueLabel->SetText("YOU GOT \n <color=#FFD340><size=23> " + FormattingNum::Get(v) + " </size></color>");
    }
}

void TimeTravelController::CloseWindow() {
    if (WindowsController::Instance != nullptr && WindowsController::Instance->TimeTravel != nullptr) {
        WindowsController::Instance->TimeTravel->CloseWindow();
    }
}

void TimeTravelController::GetReward() {
    if (GameController::Instance != nullptr) {
        GameController::Instance->AddMoney(tempReward);
    }
    CloseWindow();
}

void TimeTravelController::GetRewardAds() {
    if (AdsController::Instance != nullptr) {
        AdsController::Instance->ShowVideo(typeAd::TimeTravel);
    }
}

void TimeTravelController::GetRewardFromAds() {
    platform::Log::Write("GetRewardFromAds " + NumberText::Format(tempReward, GetEngine().GetCulture()));
    if (GameController::Instance != nullptr) {
        GameController::Instance->AddMoney(tempReward);
    }
    CloseWindow();
}

}  // namespace corvalen
