// The desktop window and its OpenGL ES 3.0 context: portrait, resizable, high-DPI aware, F11 for full screen.
// Opening it is the first thing the windowed game does, so a machine without a display fails before any save is touched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace corvalen::platform {

class X11DisplayWatch;

struct WindowSettings {
    std::string title = "Corvalen";
    // In screen points; a high-DPI screen gives a drawable of more pixels.
    int width = 540;
    int height = 960;
    // Screenshots may run on SDL's offscreen driver when there is no display; a game to be played may not.
    bool allowWithoutDisplay = false;
};

class SdlWindow {
public:
    // The window, or nullptr with error set to one line naming what is missing and how to run without a window.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    std::uint32_t Id() const { return id_; }

    // The drawable in pixels, as of the last RefreshSize (done on opening and by the event pump on resizes).
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    // Pixels per window point along each axis (above 1 on high-DPI screens), for mouse positions.
    float PixelsPerPointX() const { return pixelsPerPointX_; }
    float PixelsPerPointY() const { return pixelsPerPointY_; }
    void RefreshSize();

    // Whether swaps wait for the display; when they do not, the frame loop caps the rate itself.
    bool HasVsync() const { return vsync_; }
    void ToggleFullscreen();
    // Shows the frame just drawn.
    void Present();

    // The video driver and the GL renderer, for the log.
    const std::string& Description() const { return description_; }

    // On X11, what runs when the display server takes the window away (X11DisplayWatch): the program ends after it.
    void SetLastSave(std::function<void(const std::string& reason)> save);
    // Where the event pump passes the display server's own events (SDL_SYSWMEVENT); nullptr when not on X11.
    X11DisplayWatch* DisplayWatch() const { return displayWatch_.get(); }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t id_ = 0;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    float pixelsPerPointX_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
    bool vsync_ = false;
    bool videoStarted_ = false;
    std::string description_;
    std::unique_ptr<X11DisplayWatch> displayWatch_;
};

}  // namespace corvalen::platform
