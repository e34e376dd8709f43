// The canvas fills the page from its top-left corner (web/index.html), so client coordinates are canvas coordinates,
// and mouse moves and releases are heard on the whole window: a drag that leaves the canvas still ends. Returning
// true from a listener stops the browser's own handling (scrolling, zooming, the mouse events it makes of touches).
#include "platform/web/WebEvents.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Engine.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/portable/WebKeys.h"

namespace corvalen::platform {

namespace {

// The page calls corvalen_web_page_hide with no context pointer, so the object it should reach is
// kept here. The constructor fills it, a newer WebEvents takes it over, and null makes the call do
// nothing.
WebEvents* listening = nullptr;

// The callbacks are plain functions, so each gets its WebEvents back from the user pointer that
// Listen registered. That pointer must stay valid for as long as the listeners are on.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* events) {
    return static_cast<WebEvents*>(events)->Touch(type, event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* events) {
    return static_cast<WebEvents*>(events)->Mouse(type, event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* events) {
    return static_cast<WebEvents*>(events)->KeyEvent(type, event) ? EM_TRUE : EM_FALSE;
}

// Visibility and focus changes are only reported, so these two handlers return EM_FALSE and leave
// the browser's own handling alone.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* events) {
    static_cast<WebEvents*>(events)->Visibility(event->hidden != 0);
    return EM_FALSE;
}

// Serves both blur and focus: a type other than EMSCRIPTEN_EVENT_FOCUS counts as focus lost.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* events) {
    static_cast<WebEvents*>(events)->Focus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

// Puts the listeners on for an object, or takes them off again for nullptr, since a null callback
// removes the handler. Removal goes by target and event, so both uses must name the same canvas or
// window for each event.
void Listen(WebEvents* events) {
    const char* canvas = WebCanvas::Selector;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(canvas, events, EM_TRUE, events != nullptr ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, events, EM_TRUE, events != nullptr ? OnTouch : nullptr);
    emscripten_set_touchend_callback(canvas, events, EM_TRUE, events != nullptr ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, events, EM_TRUE, events != nullptr ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(canvas, events, EM_TRUE, events != nullptr ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(window, events, EM_TRUE, events != nullptr ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(window, events, EM_TRUE, events != nullptr ? OnMouse : nullptr);
    emscripten_set_keydown_callback(window, events, EM_TRUE, events != nullptr ? OnKey : nullptr);
    emscripten_set_keyup_callback(window, events, EM_TRUE, events != nullptr ? OnKey : nullptr);
    emscripten_set_visibilitychange_callback(events, EM_TRUE, events != nullptr ? OnVisibility : nullptr);
    emscripten_set_blur_callback(window, events, EM_TRUE, events != nullptr ? OnFocus : nullptr);
    emscripten_set_focus_callback(window, events, EM_TRUE, events != nullptr ? OnFocus : nullptr);
}

}  // namespace

// The page's script calls this from its pagehide listener (web/page-start.js).
extern "C" EMSCRIPTEN_KEEPALIVE void corvalen_web_page_hide() {
    if (listening != nullptr) {
        listening->PageHide();
    }
}

WebEvents::WebEvents(Engine& engine, const WebCanvas& canvas, WebEventHooks hooks)
    : engine_(engine), canvas_(canvas), hooks_(std::move(hooks)), lifecycle_(engine), joysticks_(engine) {
    listening = this;
    Listen(this);
}

WebEvents::~WebEvents() {
    // The listeners hold this object's address, so they come off before it is gone.
    Listen(nullptr);
    if (listening == this) {
        listening = nullptr;
    }
}

// Passes on which arrows are held (left, right, up, down) rather than key events, so an arrow held
// over many frames keeps steering without new events.
void WebEvents::BeforeFrame() { joysticks_.SetArrows(arrows_[0], arrows_[1], arrows_[2], arrows_[3]); }

// Translates the browser's touch identifiers into the engine's finger ids through fingers_, then
// hands each changed touch to the Pointer methods.
bool WebEvents::Touch(int type, const void* data) {
    const auto& event = *static_cast<const EmscriptenTouchEvent*>(data);
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        // The event lists touches that did not change too: with two fingers down and only the
        // second moving, the first is skipped here.
        if (point.isChanged == 0) {
            continue;
        }
        const Vector2 screen =
            canvas_.Size().ToScreen(static_cast<double>(point.clientX), static_cast<double>(point.clientY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                // A start for an identifier already followed is ignored, so one finger cannot
                // press twice without a release.
                if (!fingers_.Find(point.identifier)) {
                    PointerDown(fingers_.Down(point.identifier), screen);
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                // A finger still on the glass after CancelTouches has no id any more, so its later
                // moves and its end are dropped until it touches anew.
                if (const auto id = fingers_.Find(point.identifier)) {
                    PointerMove(*id, screen);
                }
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                if (const auto id = fingers_.Up(point.identifier)) {
                    PointerUp(*id, screen);
                }
                break;
            default:
                // The browser took the touches for itself: they end without a release, so no button is pressed.
                CancelTouches();
                // One cancelled touch ends them all, so the remaining points need no look.
                return true;
        }
    }
    return true;
}

// Lets the main button act as one more finger. It returns true for that button's press and for
// moves and releases that belong to a followed press; other mouse events stay with the browser.
bool WebEvents::Mouse(int type, const void* data) {
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(data);
    const Vector2 screen =
        canvas_.Size().ToScreen(static_cast<double>(event.clientX), static_cast<double>(event.clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != 0) {
                return false;
            }
            if (const auto id = fingers_.MouseDown()) {
                PointerDown(*id, screen);
            }
            return true;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Without a held press this is mere hovering, which the game is not told about.
            if (const auto id = fingers_.MouseHeld()) {
                PointerMove(*id, screen);
                return true;
            }
            return false;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Releasing another button must not end a drag made with the main one.
            if (event.button != 0) {
                return false;
            }
            if (const auto id = fingers_.MouseUp()) {
                PointerUp(*id, screen);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Feeds a known key to the engine's input queue and, for arrows, to the held state that
// BeforeFrame reads. Repeats are still consumed though not queued: holding Left queues one down
// and, at the end, one up.
bool WebEvents::KeyEvent(int type, const void* data) {
    const auto& event = *static_cast<const EmscriptenKeyboardEvent*>(data);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::optional<Key> key = WebKeys::FromKeyText(event.key);
    if (!key) {
        return false;  // the browser's own keys stay the browser's
    }
    switch (*key) {
        case Key::Left: arrows_[0] = down; break;
        case Key::Right: arrows_[1] = down; break;
        case Key::Up: arrows_[2] = down; break;
        case Key::Down: arrows_[3] = down; break;
        default: break;
    }
    if (!(down && event.repeat != 0)) {  // a held key stays held in the engine; a repeat is not a new press
        if (down) {
            engine_.GetInput().QueueKeyDown(*key);
        } else {
            engine_.GetInput().QueueKeyUp(*key);
        }
    }
    // F11 is the browser's full screen, as it is the desktop window's.
    return *key != Key::F11;
}

void WebEvents::Visibility(bool hidden) {
    if (hidden) {
        // Touches are cancelled before the lifecycle hears of the change, as their releases may
        // never arrive while the page is hidden.
        CancelTouches();
        lifecycle_.Minimized();
    } else {
        lifecycle_.Restored();
    }
    // Comes after the lifecycle call, so whatever the game saves in answer to the notification is
    // already there to be copied.
    Saved();
}

void WebEvents::Focus(bool focused) {
    if (focused) {
        lifecycle_.FocusGained();
    } else {
        CancelTouches();
        lifecycle_.FocusLost();
    }
    Saved();
}

// The order matters: the pageHidden hook lets the game save, and only then does Saved ask for the
// copy.
void WebEvents::PageHide() {
    CancelTouches();
    if (hooks_.pageHidden) {
        hooks_.pageHidden();
    }
    Saved();
}

// Touch and mouse meet here. The engine's input and the joysticks get the same id, so both follow
// one pointer from press to release.
void WebEvents::PointerDown(int id, Vector2 screen) {
    engine_.GetInput().QueueTouchDown(id, screen);
    // Id 0 goes only to a touch that began with nothing else down.
    joysticks_.FingerDown(id, screen, id == 0);
}

void WebEvents::PointerMove(int id, Vector2 screen) {
    engine_.GetInput().QueueTouchMove(id, screen);
    joysticks_.FingerMove(id, screen);
}

void WebEvents::PointerUp(int id, Vector2 screen) {
    engine_.GetInput().QueueTouchUp(id, screen);
    joysticks_.FingerUp(id);
}

// The input queue, the finger ids and the joysticks are cleared together; if one kept its state, a
// finger would stay held there with no release to end it.
void WebEvents::CancelTouches() {
    engine_.GetInput().QueueCancelTouches();
    fingers_.Clear();
    joysticks_.Release();
}

void WebEvents::Saved() {
    // The hook is optional, and calling an empty std::function would throw.
    if (hooks_.saved) {
        hooks_.saved();
    }
}

}  // namespace corvalen::platform
