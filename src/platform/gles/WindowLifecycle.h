// What a desktop window goes through (focus, minimise, restore) as the application notifications a phone gives.
// The game was written for a phone's order, so that order is kept: leaving is focus lost, then pause; coming
// back is resume, then focus gained. Repeated or out-of-order window events never repeat a notification.
#pragma once

namespace corvalen::platform {

class Engine;

class WindowLifecycle {
public:
    explicit WindowLifecycle(Engine& engine) : engine_(engine) {}

    void FocusGained();
    void FocusLost();
    // Minimised or hidden: the game is in the background.
    void Minimized();
    // Shown again after being minimised or hidden.
    void Restored();

    // What the game has been told.
    bool Focused() const { return focused_; }
    bool Paused() const { return paused_; }

private:
    Engine& engine_;
    // The game starts in the foreground, as on a phone.
    bool focused_ = true;
    bool paused_ = false;
    // What the window itself has, which may run ahead of what the game is told while it is paused.
    bool windowFocused_ = true;
};

}  // namespace corvalen::platform
