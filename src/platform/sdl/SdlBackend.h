// The desktop backend put together: the window, the renderer, the sound, the events and the real-time frame loop.
// The application opens it before it touches the saved game, so a machine without a display changes nothing.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Renderer.h"
#include "platform/gles/Screenshot.h"
#include "platform/sdl/SdlWindow.h"

namespace corvalen::platform {

class AudioDevice;
class Engine;
class GlRenderer;
class SdlAudioDevice;
class SdlEventPump;

struct SdlBackendSettings {
    WindowSettings window;
    // Off for screenshots, whose runs need no speaker.
    bool sound = true;
};

// While open it is the engine's renderer (every Step draws and shows a frame) and its audio device.
class SdlBackend : public Renderer {
public:
    // The frame rate the loop keeps to by itself when swaps do not wait for the display.
    static constexpr double CappedFramesPerSecond = 60.0;
    // With vsync, frames never come closer than this, in case a driver accepts vsync and then does not wait.
    static constexpr double VsyncFloorFramesPerSecond = 240.0;
    // How long a minimised game sleeps between looks at its events.
    static constexpr int PausedWaitMilliseconds = 100;

    // The backend, or nullptr with error set to one line naming what is missing and how to run headless.
    static std::unique_ptr<SdlBackend> Open(Engine& engine, const SdlBackendSettings& settings, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // One frame on the real clock: the waiting events; then, unless the window was closed, the time since the
    // last frame stepped in slices (see FrameSlices), the picture drawn in the last one; then a wait for the next
    // frame's turn. While minimised it steps nothing and only waits for events. False, without stepping, once
    // the window has been closed.
    bool RunFrame();
    // The same with one step of a fixed length and no pacing, for runs that must come out the same every time
    // (tests drive the real window and its events with it).
    bool RunFixedFrame(float step);
    bool CloseRequested() const;

    void Render(Engine& engine) override;
    // Keeps the next frame drawn as a screenshot.
    void CaptureNextFrame() { captureNext_ = true; }
    const Screenshot& Captured() const { return captured_; }

    SdlWindow& Window() { return *window_; }
    SdlEventPump& Events() { return *events_; }
    AudioDevice& Audio();

private:
    using Clock = std::chrono::steady_clock;

    explicit SdlBackend(Engine& engine);
    void Pace(Clock::time_point frameStart) const;

    Engine& engine_;
    // Declared in the order they are made; the renderer goes before the window whose context it draws with.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlEventPump> events_;
    Clock::time_point lastFrame_;
    bool looping_ = false;
    bool captureNext_ = false;
    long long framesShown_ = 0;
    Screenshot captured_;
};

}  // namespace corvalen::platform
