// Window animations on the window's own object, and the one-at-a-time rule they go through.
#include "interface/Window.h"

#include "interface/UiController.h"
#include "interface/WindowsController.h"
#include "platform/core/Engine.h"

namespace corvalen {

void Window::ScaleTo(float scale) {
    GetEngine().Tweens().Scale(Object(), platform::Vector3{scale, scale, scale}, Seconds);
}

void Window::Open(float scale) {
    WindowsController* windows = WindowsController::Instance;
    if (windows != nullptr && UiController::Instance != nullptr && UiController::Instance->IsLevelUpWindowOpen()) {
        windows->OpenAfterLevelUp(*this, scale == TripledScale);
        return;
    }
    if (windows != nullptr) {
        windows->CloseAllBut(*this);
    }
    open_ = true;
    ScaleTo(scale);
    if (windows != nullptr) {
        windows->ShowBlackBG();
    }
}

void Window::OpenWindow() { Open(TripledScale); }

void Window::OpenNormalWindow() { Open(1.0f); }

void Window::CloseWindow() {
    open_ = false;
    if (WindowsController::Instance != nullptr) {
        WindowsController::Instance->ForgetWaiting(*this);
    }
    ScaleTo(0.0f);
    // Closing a window that had already given way leaves the backdrop to the one that took its place.
    if (WindowsController::Instance != nullptr && !WindowsController::Instance->AnyOpenBut(*this)) {
        WindowsController::Instance->HideBlackBG();
    }
}

void Window::GiveWay() {
    open_ = false;
    ScaleTo(0.0f);
}

}  // namespace corvalen
