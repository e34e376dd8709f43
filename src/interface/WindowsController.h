// The three pop-up windows and the dark backdrop behind them, shown and hidden by scale.
#pragma once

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
    platform::Image* BlackBG = nullptr;

    // Shows the backdrop at once and darkens it.
    void ShowBlackBG();
    // Removes the backdrop at once; the fade only sets the colour the next show starts from.
    void HideBlackBG();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace corvalen
