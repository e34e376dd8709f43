// Opening order: window (the likeliest failure), renderer, sound, events. The frame loop steps the engine in
// slices but draws only the last, so a slow frame costs one picture, not several.
#include "platform/sdl/SdlBackend.h"

#include <thread>

#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/gles/FrameSlices.h"
#include "platform/gles/GlRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlEventPump.h"

namespace corvalen::platform {

SdlBackend::SdlBackend(Engine& engine) : engine_(engine) {}

std::unique_ptr<SdlBackend> SdlBackend::Open(Engine& engine, const SdlBackendSettings& settings, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(engine));
    backend->window_ = SdlWindow::Open(settings.window, error);
    if (!backend->window_) {
        return nullptr;
    }
    std::string problem;
    backend->renderer_ = GlRenderer::Create(problem);
    if (!backend->renderer_) {
        error = "cannot draw the game: " + problem + " (" + backend->window_->Description() +
                "); update the graphics driver, or run the game without a window: corvalen --headless";
        return nullptr;
    }
    Log::Write("window: " + backend->window_->Description());
    if (settings.sound) {
        backend->audio_ = std::make_unique<SdlAudioDevice>();
        engine.SetAudio(backend->audio_.get());
    }
    backend->events_ = std::make_unique<SdlEventPump>(engine, *backend->window_);
    engine.SetRenderer(backend.get());
    engine.GetScreen().SetSize(backend->window_->PixelWidth(), backend->window_->PixelHeight());
    return backend;
}

SdlBackend::~SdlBackend() {
    engine_.SetRenderer(nullptr);
    if (audio_ && engine_.Audio() == audio_.get()) {
        engine_.SetAudio(nullptr);
    }
}

AudioDevice& SdlBackend::Audio() { return *audio_; }

bool SdlBackend::CloseRequested() const { return events_->CloseRequested(); }

bool SdlBackend::RunFrame() {
    const Clock::time_point start = Clock::now();
    events_->PumpAll();
    if (events_->CloseRequested()) {
        return false;
    }
    if (events_->Lifecycle().Paused()) {
        // Minimised: a phone would not run the game at all, and the game pays for the absence itself when it
        // resumes, so nothing is stepped or drawn; the loop just waits for the window to come back.
        looping_ = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(PausedWaitMilliseconds));
        return true;
    }
    const float elapsed = looping_ ? std::chrono::duration<float>(start - lastFrame_).count()
                                   : static_cast<float>(1.0 / CappedFramesPerSecond);
    looping_ = true;
    lastFrame_ = start;
    const FrameSlices slices = FrameSlices::For(elapsed);
    const long long shownBefore = framesShown_;
    for (int slice = 0; slice < slices.count; ++slice) {
        engine_.SetRenderer(slice + 1 == slices.count ? this : nullptr);
        engine_.Step(slices.step);
    }
    engine_.SetRenderer(this);
    // The first frame shown is the start-up scene's, which opens the world: its frame follows at once.
    if (shownBefore > 0) {
        Pace(start);
    }
    return true;
}

bool SdlBackend::RunFixedFrame(float step) {
    events_->PumpAll();
    if (events_->CloseRequested()) {
        return false;
    }
    if (!events_->Lifecycle().Paused()) {
        engine_.SetRenderer(this);
        engine_.Step(step);
    }
    return true;
}

void SdlBackend::Pace(Clock::time_point frameStart) const {
    const double rate = window_->HasVsync() ? VsyncFloorFramesPerSecond : CappedFramesPerSecond;
    const auto next =
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    std::this_thread::sleep_until(next);
}

void SdlBackend::Render(Engine& engine) {
    renderer_->Draw(engine, window_->PixelWidth(), window_->PixelHeight());
    if (captureNext_) {
        captureNext_ = false;
        captured_ = Screenshot::Capture(window_->PixelWidth(), window_->PixelHeight());
    }
    window_->Present();
    if (++framesShown_ == 1) {
        // The moment the player first sees the game: scripts/bench.sh times the start to this line.
        Log::Write("window: first frame shown");
    }
}

}  // namespace corvalen::platform
