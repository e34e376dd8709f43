// The pop-up windows and the dark backdrop behind them, shown and hidden by scale.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"
#include "platform/ui/Image.h"

namespace corvalen {

class Window;

class WindowsController : public platform::Component, public platform::SharedInstance<WindowsController> {
public:
    static constexpr float BackdropSeconds = 0.4f;
    static constexpr float BackdropAlpha = 240.0f / 255.0f;

    Window* OfflineEarnWindow = nullptr;
    Window* TimeTravel = nullptr;
    Window* SpeedX2 = nullptr;
    // The settings window opened from the display's gear button.
    Window* Settings = nullptr;
    platform::Image* BlackBG = nullptr;

    // Shows the backdrop at once and darkens it.
    void ShowBlackBG();
    // Removes the backdrop at once; the fade only sets the colour the next show starts from.
    void HideBlackBG();

    // The windows above that are set, in that order.
    std::array<Window*, 4> All() const { return {OfflineEarnWindow, TimeTravel, SpeedX2, Settings}; }
    // Whether a window other than this one is open.
    bool AnyOpenBut(const Window& window) const;
    // Every other open window gives way to this one.
    void CloseAllBut(const Window& window);
    // Keeps one window to open once the level-up window has closed (tripled: by OpenWindow, else by
    // OpenNormalWindow); a later request replaces it.
    void OpenAfterLevelUp(Window& window, bool tripled);
    void ForgetWaiting(const Window& window);
    // The level-up window has closed: the window kept waiting opens now.
    void LevelUpClosed();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Window* waiting_ = nullptr;
    bool waitingTripled_ = false;
};

}  // namespace corvalen
