// The browser's vibration (navigator.vibrate, where the phone and the browser have it) and the player's
// reduced-motion wish (the prefers-reduced-motion media query), for the game's feedback and settings.
#pragma once

#include "platform/services/DeviceFeedback.h"

namespace corvalen {

class WebDeviceFeedback final : public platform::DeviceFeedback {
public:
    void Vibrate(int milliseconds) override;
    bool PrefersReducedMotion() const override;
};

}  // namespace corvalen
