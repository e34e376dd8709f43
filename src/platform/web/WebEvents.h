// The browser's events as the engine's input and a phone's application notifications: touches, the mouse and the
// keyboard; the page hidden or shown (a phone leaving and coming back), the window's focus, and the page's end.
#pragma once

#include <functional>

#include "platform/math/Vector2.h"
#include "platform/gles/JoystickDriver.h"
#include "platform/gles/WindowLifecycle.h"
#include "platform/web/portable/TouchFingers.h"

namespace corvalen::platform {

class Engine;
class WebCanvas;

struct WebEventHooks {
    // After each application notification (a save point), so its changes are written back to IndexedDB.
    std::function<void()> saved;
    // The page is being unloaded or put away: the game is saved as at a quit.
    std::function<void()> pageHidden;
};

// Listens from construction to destruction; only one may listen at a time. Touch, mouse and keys are taken from the
// browser (no scroll, zoom or selection sees them), except F11 and the browser's own shortcuts.
class WebEvents {
public:
    WebEvents(Engine& engine, const WebCanvas& canvas, WebEventHooks hooks);
    ~WebEvents();
    WebEvents(const WebEvents&) = delete;
    WebEvents& operator=(const WebEvents&) = delete;

    const WindowLifecycle& Lifecycle() const { return lifecycle_; }
    // Once a frame: the arrow keys held move the staging scene's joystick.
    void BeforeFrame();

    // Called by the browser's listeners.
    bool Touch(int type, const void* event);
    bool Mouse(int type, const void* event);
    bool KeyEvent(int type, const void* event);
    void Visibility(bool hidden);
    void Focus(bool focused);
    void PageHide();

private:
    void PointerDown(int id, Vector2 screen);
    void PointerMove(int id, Vector2 screen);
    void PointerUp(int id, Vector2 screen);
    void CancelTouches();
    void Saved();

    Engine& engine_;
    const WebCanvas& canvas_;
    WebEventHooks hooks_;
    WindowLifecycle lifecycle_;
    JoystickDriver joysticks_;
    TouchFingers fingers_;
    bool arrows_[4] = {false, false, false, false};  // left, right, up, down
};

}  // namespace corvalen::platform
