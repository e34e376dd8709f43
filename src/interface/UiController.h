// The heads-up display: money and level labels, the level bar, the level-up button, and the level-up window
// with its own dark backdrop.
#pragma once

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

namespace platform {
// Declares the display's scene references, its animation timings and the flag that makes pop-up
// windows wait for the level-up window. The pointers start null, and the methods that use one test
// it first, so a partly wired display still works. Other classes reach the display through the
// shared instance, which exists between OnCreated and OnDestroyed.
class Camera;
}

class UiController : public platform::Component, public platform::SharedInstance<UiController> {
public:
    static constexpr float ButtonSeconds = 0.1f;
    static constexpr float WindowOpenSeconds = 0.3f;
    // The level-up's burst behind the reward in its window, across in canvas units.
    static constexpr float LevelUpBurstSize = 300.0f;
    static constexpr float WindowCloseSeconds = 0.15f;
    static constexpr float BackdropDarkenSeconds = 0.5f;
    // Longer than WindowCloseSeconds, so the window is gone at 0.15 s while the backdrop fades on
    // to 0.3 s.
    static constexpr float BackdropFadeSeconds = 0.3f;
    // 175 of 255 is an alpha of about 0.69.
    static constexpr float BackdropAlpha = 175.0f / 255.0f;

    platform::TextLabel* label_player_count_money = nullptr;
    platform::TextLabel* label_player_lvl = nullptr;
    platform::Image* progress_bar_player_lvl = nullptr;
    platform::Image* levelUP_button = nullptr;
    platform::Camera* curActiveCamera = nullptr;
    platform::SceneObject* panelForObject = nullptr;
    platform::SceneObject* levelUpWindow = nullptr;
    platform::TextLabel* levelUp_reward_label = nullptr;
    platform::Image* blackScreen_for_windows = nullptr;

    void RefreshUI();
    void ActiveLevelUPButton();
    void DeactiveLevelUPButton();
    void OpenLevelUpWindow();
    void CloseLevelUpWindow();
    void BlackScreenEnabled();
    void BlackScreenDisabled();
    // From OpenLevelUpWindow to CloseLevelUpWindow.
    bool IsLevelUpWindowOpen() const { return levelUpOpen_; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // Follows the open and close calls, not the animations: it is already false while the window
    // still shrinks.
    bool levelUpOpen_ = false;
};

}  // namespace corvalen
