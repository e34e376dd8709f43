// The window's state and the game's view of it are kept apart: a focus gained while minimised waits for the
// restore, and a notification is only sent when the game's view changes.
#include "platform/gles/WindowLifecycle.h"

#include "platform/core/Engine.h"

namespace corvalen::platform {

void WindowLifecycle::FocusGained() {
    windowFocused_ = true;
    if (!paused_ && !focused_) {
        focused_ = true;
        engine_.NotifyFocus(true);
    }
}

void WindowLifecycle::FocusLost() {
    windowFocused_ = false;
    if (focused_) {
        focused_ = false;
        engine_.NotifyFocus(false);
    }
}

void WindowLifecycle::Minimized() {
    if (paused_) {
        return;
    }
    if (focused_) {
        focused_ = false;
        engine_.NotifyFocus(false);
    }
    paused_ = true;
    engine_.NotifyPause(true);
}

void WindowLifecycle::Restored() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    engine_.NotifyPause(false);
    if (windowFocused_) {
        focused_ = true;
        engine_.NotifyFocus(true);
    }
}

}  // namespace corvalen::platform
