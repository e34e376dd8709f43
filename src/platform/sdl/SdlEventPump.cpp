// Event translation. Positions become screen pixels with the origin at the bottom-left, as the engine counts them;
// mouse positions come in window points and are scaled to the drawable, so a high-DPI window hits where it shows.
#include "platform/sdl/SdlEventPump.h"

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/X11DisplayWatch.h"

namespace corvalen::platform {

SdlEventPump::SdlEventPump(Engine& engine, SdlWindow& window)
    : engine_(engine), window_(window), lifecycle_(engine), joysticks_(engine) {}

// Drains the whole queue before handing on the arrows and the screen size, so the engine gets the
// state left by the last event. A resize handled in the loop has already refreshed the window's
// size by then.
void SdlEventPump::PumpAll() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event);
    }
    joysticks_.SetArrows(arrows_[0], arrows_[1], arrows_[2], arrows_[3]);
    engine_.GetScreen().SetSize(window_.PixelWidth(), window_.PixelHeight());
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closeRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The releases of touches held now may not arrive while the game is away, so they are
            // ended here.
            CancelTouches();
            lifecycle_.Minimized();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            lifecycle_.Restored();
            break;
        case SDL_SYSWMEVENT:
            // Both the watch and the native message can be null, and either one leaves nothing to
            // pass on.
            if (X11DisplayWatch* watch = window_.DisplayWatch(); watch != nullptr && event.syswm.msg != nullptr) {
                watch->Notice(*event.syswm.msg);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == window_.Id()) {
                HandleWindowEvent(event);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse press under SDL_TOUCH_MOUSEID. Skipping those
            // keeps one finger from counting as two pointers.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                PointerDown(MouseFingerId, MouseToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                PointerMove(MouseFingerId, MouseToScreen(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // After CancelTouches mouseDown_ is false, so the late release of a cancelled press is
            // dropped here.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                PointerUp(MouseFingerId, MouseToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            // The reverse case: SDL_MOUSE_TOUCHID marks touches made up from the mouse, which the
            // mouse cases already handle.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                PointerDown(FingerIdOf(event.tfinger.fingerId, true), FingerToScreen(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                // An unknown finger gives -1, as when its touch was cancelled while it still
                // rested on the glass; its moves are ignored until it lands again.
                if (const int id = FingerIdOf(event.tfinger.fingerId, false); id > 0) {
                    PointerMove(id, FingerToScreen(event.tfinger.x, event.tfinger.y));
                }
            }
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                if (const int id = FingerIdOf(event.tfinger.fingerId, false); id > 0) {
                    PointerUp(id, FingerToScreen(event.tfinger.x, event.tfinger.y));
                    std::erase_if(fingers_, [&](const auto& entry) { return entry.second == id; });
                    // Numbering restarts once no finger is left. With fingers 1 and 2 down and 1
                    // lifted, the next gets 3; restarting at that point would soon hand out 2
                    // twice.
                    if (fingers_.empty()) {
                        nextFingerId_ = 1;
                    }
                }
            }
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_.RefreshSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle_.FocusGained();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            CancelTouches();
            lifecycle_.FocusLost();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            CancelTouches();
            lifecycle_.Minimized();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            lifecycle_.Restored();
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleKey(const SDL_Event& event, bool down) {
    const SDL_Keycode symbol = event.key.keysym.sym;
    switch (symbol) {
        // Arrows are kept as held states for the joysticks, apart from the key events queued
        // below, and PumpAll passes them on after the last event.
        case SDLK_LEFT: arrows_[0] = down; break;
        case SDLK_RIGHT: arrows_[1] = down; break;
        case SDLK_UP: arrows_[2] = down; break;
        case SDLK_DOWN: arrows_[3] = down; break;
        default: break;
    }
    if (down && event.key.repeat != 0) {
        return;  // held keys stay held in the engine; a repeat is not a new press
    }
    // Sits after the repeat check, so holding F11 toggles once. The key still goes on to the
    // mapping below.
    if (down && symbol == SDLK_F11) {
        window_.ToggleFullscreen();
    }
    if (const auto key = SdlKeys::FromKeycode(symbol)) {
        if (down) {
            engine_.GetInput().QueueKeyDown(*key);
        } else {
            engine_.GetInput().QueueKeyUp(*key);
        }
    }
}

void SdlEventPump::PointerDown(int fingerId, Vector2 screen) {
    engine_.GetInput().QueueTouchDown(fingerId, screen);
    // Tells the joysticks whether this pointer is alone. FingerIdOf has already added a new finger
    // to fingers_, so a lone finger sees a size of 1, while the mouse needs the list empty. A
    // second finger sees 2 and is not first.
    const bool first = (fingerId == MouseFingerId ? fingers_.empty() : !mouseDown_ && fingers_.size() == 1);
    joysticks_.FingerDown(fingerId, screen, first);
}

void SdlEventPump::PointerMove(int fingerId, Vector2 screen) {
    engine_.GetInput().QueueTouchMove(fingerId, screen);
    joysticks_.FingerMove(fingerId, screen);
}

void SdlEventPump::PointerUp(int fingerId, Vector2 screen) {
    engine_.GetInput().QueueTouchUp(fingerId, screen);
    joysticks_.FingerUp(fingerId);
}

// Ends every pointer at once in the engine, the joysticks and this class's own records. Forgetting
// the fingers and the mouse button makes their later moves and releases fall through the checks in
// Handle.
void SdlEventPump::CancelTouches() {
    engine_.GetInput().QueueCancelTouches();
    mouseDown_ = false;
    fingers_.clear();
    nextFingerId_ = 1;
    joysticks_.Release();
}

// Scales window points to pixels, then flips y, since SDL counts down from the top. At 2 pixels
// per point in a drawable 1600 high, the point (50, 100) becomes (100, 1400).
Vector2 SdlEventPump::MouseToScreen(int x, int y) const {
    return {static_cast<float>(x) * window_.PixelsPerPointX(),
            static_cast<float>(window_.PixelHeight()) - static_cast<float>(y) * window_.PixelsPerPointY()};
}

// SDL gives finger positions as fractions of the window, so they scale by the pixel size directly;
// y 0.25 in a height of 800 becomes 600.
Vector2 SdlEventPump::FingerToScreen(float x, float y) const {
    return {x * static_cast<float>(window_.PixelWidth()), (1.0f - y) * static_cast<float>(window_.PixelHeight())};
}

// Maps SDL's 64-bit finger id to a small number by searching the fingers now down. A finger
// already listed keeps its number even when allocate is true; an unlisted one gets the next
// number, or -1 when allocate is false.
int SdlEventPump::FingerIdOf(std::int64_t sdlFinger, bool allocate) {
    for (const auto& [finger, id] : fingers_) {
        if (finger == sdlFinger) {
            return id;
        }
    }
    if (!allocate) {
        return -1;
    }
    fingers_.emplace_back(sdlFinger, nextFingerId_);
    return nextFingerId_++;
}

}  // namespace corvalen::platform
