// The pop-up backdrop.
#include "interface/WindowsController.h"

#include "platform/core/SceneObject.h"

namespace corvalen {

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
    BlackBG->Object().SetLocalScale(platform::Vector3::Zero());
}

}  // namespace corvalen
