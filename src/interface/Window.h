// One pop-up window: opens by growing, closes by shrinking, and shows or hides the shared backdrop.
#pragma once

#include "platform/core/Component.h"

namespace corvalen {

class Window : public platform::Component {
public:
    static constexpr float Seconds = 0.3f;

    // Grows to three times the unit scale (the offline earnings window).
    void OpenWindow();
    void OpenNormalWindow();
    void CloseWindow();

private:
    void ScaleTo(float scale);
};

}  // namespace corvalen
