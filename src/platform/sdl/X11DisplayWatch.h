// What ends a windowed game on X11 without a word to it: an X error (the window destroyed by another client or by
// the server, the next request naming it refused) or the connection to the display server lost (the server killed
// or restarted). Xlib's own handlers, which SDL chains to, print the error and exit at once, so the game is never
// told and saves nothing. While a watch lives, either one, and the window's destruction as the server reports it,
// runs the last save the application gave, and then the program ends with exit status 1.
//
// The program cannot go on instead: after a failed request Xlib hands back whatever its caller's variables held,
// and the drawing library sizes its buffers from them (a drawable's geometry, asked for at every swap), so the
// next frame would crash. The last save runs inside Xlib's handler, from wherever the failed request was made (the
// event pump between frames, or a frame's render phase, after every game phase of that frame).
#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace corvalen::platform {

class X11DisplayWatch {
public:
    // Runs once, with what happened in the player's words ("the connection to the display server was lost", or
    // the X error's own); the program ends when it returns. It must not draw, nor call SDL's video functions.
    using LastSave = std::function<void(const std::string& reason)>;

    // Takes over Xlib's handlers for the window's display; nullptr when the window is not on X11 (Wayland, the
    // offscreen driver), whose drivers report a lost display as a quit event of their own.
    static std::unique_ptr<X11DisplayWatch> Watch(SDL_Window* window);
    // Gives the handlers back.
    ~X11DisplayWatch();
    X11DisplayWatch(const X11DisplayWatch&) = delete;
    X11DisplayWatch& operator=(const X11DisplayWatch&) = delete;

    // Replaces the last save; without one the program ends with only the reason said in the log.
    void SetLastSave(LastSave save);

    // One of the display server's own events, as SDL passes them on: the window's destruction ends the game at once
    // (SDL takes it for a window hidden, and the game would wait for it to come back).
    void Notice(const SDL_SysWMmsg& message);

private:
    X11DisplayWatch() = default;
};

}  // namespace corvalen::platform
