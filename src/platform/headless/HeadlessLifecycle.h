// The application notifications of a phone, raised by hand: tests and scripts leave, return and quit in the
// order a phone reports them (leaving: focus lost, then pause; returning: resume, then focus gained).
#pragma once

namespace corvalen::platform {

class Engine;

class HeadlessLifecycle {
public:
    static void Leave(Engine& engine);
    static void Return(Engine& engine);
    static void Quit(Engine& engine);
};

}  // namespace corvalen::platform
