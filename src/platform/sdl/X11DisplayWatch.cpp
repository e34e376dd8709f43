// Xlib's handlers are the process's, not a window's, so the watch's state is too; there is one window. Xlib calls
// the error handlers with the display unlocked, and the last save touches nothing of X: it may run from there.
#include "platform/sdl/X11DisplayWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/base/Log.h"

namespace corvalen::platform {

namespace {

Display* watched = nullptr;
::Window watchedWindow = 0;
XErrorHandler previousError = nullptr;
XIOErrorHandler previousIoError = nullptr;
X11DisplayWatch::LastSave lastSave;
bool ending = false;

[[noreturn]] void End(const std::string& reason) {
    // A failed request made from the last save itself finds the program already on its way out.
    if (!ending) {
        ending = true;
        if (lastSave) {
            lastSave(reason);
        } else {
            Log::Write("window: " + reason);
        }
    }
    std::fflush(nullptr);
    // Not exit(): what other libraries left to run at exit may ask the dead display for replies that never come.
    std::_Exit(1);
}

int OnError(Display* display, XErrorEvent* error) {
    char text[160] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    End(std::string("the display server refused a request for the game's window: ") + text);
}

int OnIoError(Display*) { End("the connection to the display server was lost"); }

}  // namespace

std::unique_ptr<X11DisplayWatch> X11DisplayWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || watched != nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
        return nullptr;
    }
    watched = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    ending = false;
    previousError = XSetErrorHandler(OnError);
    previousIoError = XSetIOErrorHandler(OnIoError);
    // Every X event then comes through SDL's queue too, so the pump can pass the window's destruction on.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<X11DisplayWatch>(new X11DisplayWatch());
}

X11DisplayWatch::~X11DisplayWatch() {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    XSetErrorHandler(previousError);
    XSetIOErrorHandler(previousIoError);
    lastSave = nullptr;
    watched = nullptr;
    watchedWindow = 0;
}

void X11DisplayWatch::SetLastSave(LastSave save) { lastSave = std::move(save); }

void X11DisplayWatch::Notice(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const XEvent& event = message.msg.x11.event;
    if (event.type == DestroyNotify && event.xdestroywindow.window == watchedWindow) {
        End("the display server destroyed the game's window");
    }
}

}  // namespace corvalen::platform
