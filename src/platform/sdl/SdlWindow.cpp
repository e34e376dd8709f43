// Window and context creation, with a message for each way it can fail that says what to install or how to run headless.
// SDL's own signal handlers are switched off: the application turns Ctrl+C and SIGTERM into a saving quit itself.
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <GLES3/gl3.h>

#include <cstring>

#include "platform/sdl/X11DisplayWatch.h"

namespace corvalen::platform {

namespace {

constexpr const char* RunHeadless = "or run the game without a window: corvalen --headless";
const std::string NoDisplay =
    std::string(
        "cannot open the game's window: there is no display (DISPLAY and WAYLAND_DISPLAY are not set); "
        "start it from a desktop session, ") +
    RunHeadless;

// SDL falls back to drawing nowhere both when no display is named and when the one named cannot be reached (its
// server gone, busy or refusing this user): the message says which, naming the display it tried.
std::string NoDisplayReached() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (x11 == nullptr && wayland == nullptr) {
        return NoDisplay;
    }
    const std::string named =
        x11 != nullptr ? std::string("DISPLAY=") + x11 : std::string("WAYLAND_DISPLAY=") + wayland;
    return "cannot open the game's window: the display " + named +
           " could not be reached; check that its server is running and lets this user in, " + RunHeadless;
}

bool IsWindowless(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

// "OpenGL ES 3.2 Mesa ..." gives 3; anything that is not OpenGL ES gives 0.
int EsMajorVersion(const std::string& version) {
    const std::string prefix = "OpenGL ES ";
    if (version.rfind(prefix, 0) != 0 || version.size() <= prefix.size()) {
        return 0;
    }
    const char digit = version[prefix.size()];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

// Mesa's and Google's renderers that draw on the processor.
bool IsSoftwareRenderer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"}) {
        if (renderer.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether the environment already tells Mesa to draw on the processor, so a multisampled context would only be made
// to be thrown away: making it costs such a renderer about 45 ms, nearly half of the window's start.
bool SoftwareRendererAsked() {
    const char* always = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    const char* gallium = SDL_getenv("GALLIUM_DRIVER");
    return (always != nullptr && *always != '\0' && std::strcmp(always, "0") != 0 &&
            SDL_strcasecmp(always, "false") != 0) ||
           (gallium != nullptr && (std::strcmp(gallium, "llvmpipe") == 0 || std::strcmp(gallium, "softpipe") == 0));
}

void AskForContext(bool multisample) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Mouse and touch are told apart by the event pump; no synthetic copies of one as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

#if defined(__linux__)
    // Without a display server SDL would probe for one noisily and then settle for drawing nowhere; say so at once,
    // or, for a screenshot, go straight to the offscreen driver.
    const bool display = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    if (!display && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        if (!settings.allowWithoutDisplay) {
            error = NoDisplay;
            return nullptr;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
#endif

    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open the game's window: no display could be used (") + SDL_GetError() +
                "); start it from a desktop session (DISPLAY or WAYLAND_DISPLAY set), " + RunHeadless;
        return nullptr;
    }
    window->videoStarted_ = true;

    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool askedForIt = asked != nullptr && driver != nullptr && SDL_strcasecmp(asked, driver) == 0;
    if (IsWindowless(driver) && !askedForIt && !settings.allowWithoutDisplay) {
        error = NoDisplayReached();
        return nullptr;
    }

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool software = SoftwareRendererAsked();
    for (const bool multisample : {!software, false}) {
        AskForContext(multisample);
        window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
        if (window->window_ == nullptr) {
            continue;
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ != nullptr && multisample && IsSoftwareRenderer(GlText(GL_RENDERER))) {
            // Drawn by the processor, four samples a pixel cost about twice the frame for edges a phone-sized
            // picture hardly shows: such a renderer draws one sample a pixel.
            SDL_GL_DeleteContext(window->context_);
            window->context_ = nullptr;
        } else if (window->context_ != nullptr) {
            break;
        }
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    const std::string noGl = "cannot open the game's window: the graphics driver offers no OpenGL ES 3.0 context (";
    const std::string fix =
        "); install Mesa's drivers (Debian: libegl-mesa0 libgl1-mesa-dri) or your graphics "
        "card's, " +
        std::string(RunHeadless);
    if (window->context_ == nullptr) {
        error = noGl + SDL_GetError() + fix;
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    const std::string version = GlText(GL_VERSION);
    if (EsMajorVersion(version) < 3) {
        error = noGl + "the driver says \"" + version + "\"" + fix;
        return nullptr;
    }

    window->id_ = SDL_GetWindowID(window->window_);
    window->vsync_ = !IsWindowless(driver) && SDL_GL_SetSwapInterval(1) == 0;
    window->description_ = std::string("video driver ") + (driver != nullptr ? driver : "?") + ", " + version + " on " +
                           GlText(GL_RENDERER) + (window->vsync_ ? ", vsync" : ", no vsync");
    window->RefreshSize();
    window->displayWatch_ = X11DisplayWatch::Watch(window->window_);
    return window;
}

SdlWindow::~SdlWindow() {
    // Before the display is closed, which the watch's handlers name.
    displayWatch_.reset();
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindow::RefreshSize() {
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(window_, &pixelsWide, &pixelsHigh);
    pixelWidth_ = pixelsWide > 0 ? pixelsWide : 1;
    pixelHeight_ = pixelsHigh > 0 ? pixelsHigh : 1;
    pixelsPerPointX_ = pointsWide > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(pointsWide) : 1.0f;
    pixelsPerPointY_ = pointsHigh > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(pointsHigh) : 1.0f;
}

void SdlWindow::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    RefreshSize();
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::SetLastSave(std::function<void(const std::string& reason)> save) {
    if (displayWatch_) {
        displayWatch_->SetLastSave(std::move(save));
    }
}

}  // namespace corvalen::platform
