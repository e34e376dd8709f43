// The desktop backend, or its window alone, offscreen, as the window tests draw without a display: SDL's offscreen
// video driver, a window of the size asked for (the game's own when none is), and sound only where a test listens.
// Header-only, so only the suites that link the SDL backend use it.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace corvalen::testing {

// The backend open on the engine, or null with the reason in error.
inline std::unique_ptr<platform::SdlBackend> OpenOffscreenBackend(platform::Engine& engine, std::string& error,
                                                                  int width = platform::WindowSettings{}.width,
                                                                  int height = platform::WindowSettings{}.height,
                                                                  bool sound = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::SdlBackendSettings settings;
    settings.window.allowWithoutDisplay = true;
    settings.window.width = width;
    settings.window.height = height;
    settings.sound = sound;
    return platform::SdlBackend::Open(engine, settings, error);
}

// A window of the game's size with its OpenGL ES context current, or null with the reason in error.
inline std::unique_ptr<platform::SdlWindow> OpenOffscreenWindow(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowSettings settings;
    settings.allowWithoutDisplay = true;
    return platform::SdlWindow::Open(settings, error);
}

}  // namespace corvalen::testing
