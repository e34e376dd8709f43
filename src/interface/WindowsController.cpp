// The pop-up backdrop.
#include "interface/WindowsController.h"

#include "platform/SceneObject.h"

namespace corvalen {

WindowsController* WindowsController::Instance = nullptr;

void WindowsController::OnCreated() { Instance = this; }

void WindowsController::OnDestroyed() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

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
    BlackBG->Object().SetLocalScale(platform::Vector3::Zero());
}

}  // namespace corvalen
