// The display follows the economy through the money-changed event; the level-up window opens by its
// horizontal scale while its backdrop darkens.
#include "interface/UiController.h"

#include <string>

#include "economy/text/FormattingNum.h"
#include "economy/GameController.h"
#include "interface/PlayerFeedback.h"
#include "interface/WindowsController.h"
#include "platform/core/Engine.h"

namespace corvalen {

// Shows the economy's money and level and runs the level-up button and window. After the first
// frame each money event calls RefreshUI, which reads the shared GameController. Opening and
// closing the level-up window start tweens and return at once, while levelUpOpen_ changes
// immediately, so the flag does not wait for the animation.
void UiController::OnCreated() { PublishInstance(); }

void UiController::OnDestroyed() { WithdrawInstance(); }

void UiController::OnFirstFrame() {
    GameController::OnRefreshMoneyReceived.Subscribe(*this, [this] { RefreshUI(); });
    // The event only brings later changes, so the labels are filled once here.
    RefreshUI();
}

void UiController::RefreshUI() {
    const GameController* game = GameController::Instance;
    if (game == nullptr) {
        return;
    }
    if (label_player_count_money != nullptr) {
        label_player_count_money->SetText(FormattingNum::Get(game->curMoney));
    }
    if (label_player_lvl != nullptr) {
        label_player_lvl->SetText("lvl. " + std::to_string(game->curLvlPlayer));
    }
}

void UiController::ActiveLevelUPButton() {
    if (levelUP_button != nullptr) {
        GetEngine().Tweens().Scale(levelUP_button->Object(), platform::Vector3::One(), ButtonSeconds);
    }
}

void UiController::DeactiveLevelUPButton() {
    if (levelUP_button != nullptr) {
        // Axis 1 is y: the button is flattened to zero height, and ActiveLevelUPButton brings it
        // back by scaling all axes to one.
        GetEngine().Tweens().ScaleAxis(levelUP_button->Object(), 1, 0.0f, ButtonSeconds);
    }
}

void UiController::OpenLevelUpWindow() {
    levelUpOpen_ = true;
    // The backdrop's object has to be active before its darkening can be seen.
    BlackScreenEnabled();
    if (levelUp_reward_label != nullptr && GameController::Instance != nullptr) {
        levelUp_reward_label->SetText(
            "$ " + FormattingNum::Get(static_cast<double>(GameController::Instance->HowMuchReward())));
    }
    if (levelUpWindow != nullptr) {
        // Axis 0 is x, so the window unfolds sideways to full width; closing takes the same axis
        // back to 0.
        GetEngine().Tweens().ScaleAxis(*levelUpWindow, 0, 1.0f, WindowOpenSeconds);
        if (PlayerFeedback::Instance != nullptr && levelUp_reward_label != nullptr) {
            PlayerFeedback::Instance->Celebrate(levelUp_reward_label->Object(), LevelUpBurstSize);
        }
    }
    if (blackScreen_for_windows != nullptr) {
        blackScreen_for_windows->TweenColor(platform::Color{0, 0, 0, BackdropAlpha}, BackdropDarkenSeconds);
    }
}

void UiController::CloseLevelUpWindow() {
    if (levelUpWindow != nullptr) {
        GetEngine().Tweens().ScaleAxis(*levelUpWindow, 0, 0.0f, WindowCloseSeconds);
    }
    if (blackScreen_for_windows != nullptr) {
        // The backdrop is switched off only when its 0.3 second fade completes; doing it at once
        // would cut the fade short. The window itself is gone after 0.15 seconds.
        blackScreen_for_windows->TweenColor(platform::Color{0, 0, 0, 0}, BackdropFadeSeconds).OnComplete([this] {
            BlackScreenDisabled();
        });
    }
    levelUpOpen_ = false;
    // A pop-up window asked for while the level-up window was open opens now, on its own backdrop.
    if (WindowsController::Instance != nullptr) {
        // Called after levelUpOpen_ is cleared, so anything that asks IsLevelUpWindowOpen during
        // this call is told it is closed.
        WindowsController::Instance->LevelUpClosed();
    }
}

void UiController::BlackScreenEnabled() {
    if (blackScreen_for_windows != nullptr) {
        blackScreen_for_windows->Object().SetActive(true);
    }
}

void UiController::BlackScreenDisabled() {
    if (blackScreen_for_windows != nullptr) {
        blackScreen_for_windows->Object().SetActive(false);
    }
}

}  // namespace corvalen
