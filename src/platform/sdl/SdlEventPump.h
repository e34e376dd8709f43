// Turns SDL's events into the engine's input and application notifications, and looks after the window's own
// business: resizes, F11 for full screen, and the close button.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/gles/JoystickDriver.h"
#include "platform/gles/WindowLifecycle.h"

union SDL_Event;

namespace corvalen::platform {

class Engine;
class SdlWindow;

// The left mouse button is touch 0, the first touch; fingers of a touch screen are touches 1, 2, ... for as long as
// they are down. Losing focus or going to the background ends every touch, as a phone does.
class SdlEventPump {
public:
    static constexpr int MouseFingerId = 0;

    SdlEventPump(Engine& engine, SdlWindow& window);

    // Handles every waiting event, then gives the engine the window's size.
    void PumpAll();
    void Handle(const SDL_Event& event);

    // The window was closed (or the system asked the program to end).
    bool CloseRequested() const { return closeRequested_; }
    const WindowLifecycle& Lifecycle() const { return lifecycle_; }

private:
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event, bool down);
    void PointerDown(int fingerId, Vector2 screen);
    void PointerMove(int fingerId, Vector2 screen);
    void PointerUp(int fingerId, Vector2 screen);
    void CancelTouches();
    Vector2 MouseToScreen(int x, int y) const;
    Vector2 FingerToScreen(float x, float y) const;
    int FingerIdOf(std::int64_t sdlFinger, bool allocate);

    Engine& engine_;
    SdlWindow& window_;
    WindowLifecycle lifecycle_;
    JoystickDriver joysticks_;
    bool mouseDown_ = false;
    std::vector<std::pair<std::int64_t, int>> fingers_;
    int nextFingerId_ = 1;
    bool arrows_[4] = {false, false, false, false};  // left, right, up, down
    bool closeRequested_ = false;
};

}  // namespace corvalen::platform
