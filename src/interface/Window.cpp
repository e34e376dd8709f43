// Window animations on the window's own object.
#include "interface/Window.h"

#include "interface/WindowsController.h"
#include "platform/core/Engine.h"

namespace corvalen {

void Window::ScaleTo(float scale) {
    GetEngine().Tweens().Scale(Object(), platform::Vector3{scale, scale, scale}, Seconds);
}

void Window::OpenWindow() {
    ScaleTo(3.0f);
    if (WindowsController::Instance != nullptr) {
        WindowsController::Instance->ShowBlackBG();
    }
}

void Window::OpenNormalWindow() {
    ScaleTo(1.0f);
    if (WindowsController::Instance != nullptr) {
        WindowsController::Instance->ShowBlackBG();
    }
}

void Window::CloseWindow() {
    ScaleTo(0.0f);
    if (WindowsController::Instance != nullptr) {
        WindowsController::Instance->HideBlackBG();
    }
}

}  // namespace corvalen
