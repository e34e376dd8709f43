// The pop-up backdrop, and which pop-up window is open.
#include "interface/WindowsController.h"

#include "interface/Window.h"
#include "platform/core/SceneObject.h"

namespace corvalen {

// Drives the shared pop-up backdrop and the rule that one pop-up is open at a time. Window calls
// in here when it opens or closes, and UiController calls LevelUpClosed. A single slot, waiting_,
// holds the window asked for during the level-up window.
void WindowsController::OnCreated() { PublishInstance(); }

void WindowsController::OnDestroyed() { WithdrawInstance(); }

void WindowsController::ShowBlackBG() {
    if (BlackBG == nullptr) {
        return;
    }
    BlackBG->TweenColor(platform::Color{0, 0, 0, BackdropAlpha}, BackdropSeconds);
    BlackBG->Object().SetLocalScale(platform::Vector3::One());
}

void WindowsController::HideBlackBG() {
    if (BlackBG == nullptr) {
        return;
    }
    BlackBG->TweenColor(platform::Color{0, 0, 0, 0}, BackdropSeconds);
    // Zero scale hides the backdrop at once, whatever the colour tween still has to do.
    BlackBG->Object().SetLocalScale(platform::Vector3::Zero());
}

bool WindowsController::AnyOpenBut(const Window& window) const {
    for (const Window* other : All()) {
        if (other != nullptr && other != &window && other->IsOpen()) {
            return true;
        }
    }
    return false;
}

void WindowsController::CloseAllBut(const Window& window) {
    for (Window* other : All()) {
        if (other != nullptr && other != &window && other->IsOpen()) {
            other->GiveWay();
        }
    }
}

void WindowsController::OpenAfterLevelUp(Window& window, bool tripled) {
    waiting_ = &window;
    waitingTripled_ = tripled;
}

void WindowsController::ForgetWaiting(const Window& window) {
    // Closing a window cancels its own pending opening but leaves another window's request in
    // place.
    if (waiting_ == &window) {
        waiting_ = nullptr;
    }
}

void WindowsController::LevelUpClosed() {
    Window* window = waiting_;
    // Emptied before opening, so a request stored during the opening is not wiped and this one
    // cannot open twice.
    waiting_ = nullptr;
    if (window == nullptr) {
        return;
    }
    if (waitingTripled_) {
        window->OpenWindow();
    } else {
        window->OpenNormalWindow();
    }
}

}  // namespace corvalen
