// Opening order: canvas and context (the likeliest failure), renderer, sound, events. Each browser frame steps the
// engine in slices as the desktop does (see FrameSlices) and draws only the last; a hidden page gets no frames, and
// the first one after it counts as a normal frame, since the game pays for the absence itself when it resumes.
#include "platform/web/WebBackend.h"

#include <algorithm>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/gles/FrameSlices.h"
#include "platform/gles/GlRenderer.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebEvents.h"
#include "platform/web/WebStorage.h"

namespace corvalen::platform {

namespace {

constexpr double StartStep = 1.0 / 60.0;

EM_BOOL OnAnimationFrame(double now, void* backend) {
    static_cast<WebBackend*>(backend)->Frame(now);
    return EM_TRUE;
}

EM_BOOL OnContextLost(int, const void*, void* backend) {
    static_cast<WebBackend*>(backend)->ContextLost();
    return EM_TRUE;  // asks the browser to give the context back
}

EM_BOOL OnContextRestored(int, const void*, void* backend) {
    static_cast<WebBackend*>(backend)->ContextRestored();
    return EM_TRUE;
}

}  // namespace

WebBackend::WebBackend(Engine& engine) : engine_(engine) {}

std::unique_ptr<WebBackend> WebBackend::Open(Engine& engine, WebStorage& storage, std::string& error) {
    std::unique_ptr<WebBackend> backend(new WebBackend(engine));
    backend->canvas_ = WebCanvas::Open(error);
    if (!backend->canvas_) {
        return nullptr;
    }
    std::string problem;
    backend->renderer_ = GlRenderer::Create(problem);
    if (!backend->renderer_) {
        error = "this browser cannot draw the game: " + problem + " (" + backend->canvas_->Description() +
                "); update the browser";
        return nullptr;
    }
    Log::Write("web: " + backend->canvas_->Description());
    backend->audio_ = std::make_unique<WebAudioDevice>();
    engine.SetAudio(backend->audio_.get());
    WebEventHooks hooks;
    WebBackend* self = backend.get();
    hooks.saved = [&storage] { storage.Saved(); };
    hooks.pageHidden = [self] { self->PageHidden(); };
    backend->events_ = std::make_unique<WebEvents>(engine, *backend->canvas_, std::move(hooks));
    engine.SetRenderer(backend.get());
    engine.GetScreen().SetSize(backend->canvas_->Size().pixelWidth, backend->canvas_->Size().pixelHeight);
    engine.GetScreen().SetSafeInsets(backend->canvas_->SafeInsets());
    emscripten_set_webglcontextlost_callback(WebCanvas::Selector, self, EM_TRUE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(WebCanvas::Selector, self, EM_TRUE, OnContextRestored);
    return backend;
}

WebBackend::~WebBackend() {
    emscripten_set_webglcontextlost_callback(WebCanvas::Selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(WebCanvas::Selector, nullptr, EM_TRUE, nullptr);
    engine_.SetRenderer(nullptr);
    if (audio_ && engine_.Audio() == audio_.get()) {
        engine_.SetAudio(nullptr);
    }
}

void WebBackend::Start(std::function<void()> afterFrame) {
    afterFrame_ = std::move(afterFrame);
    emscripten_request_animation_frame_loop(OnAnimationFrame, this);
}

void WebBackend::Frame(double now) {
    const double began = emscripten_get_now();
    events_->BeforeFrame();
    canvas_->Refresh();
    engine_.GetScreen().SetSize(canvas_->Size().pixelWidth, canvas_->Size().pixelHeight);
    engine_.GetScreen().SetSafeInsets(canvas_->SafeInsets());
    if (events_->Lifecycle().Paused()) {
        looping_ = false;
        return;
    }
    const double elapsed = looping_ ? (now - lastFrame_) / 1000.0 : StartStep;
    looping_ = true;
    lastFrame_ = now;
    const FrameSlices slices = FrameSlices::For(static_cast<float>(elapsed));
    for (int slice = 0; slice < slices.count; ++slice) {
        engine_.SetRenderer(slice + 1 == slices.count ? this : nullptr);
        engine_.Step(slices.step);
    }
    engine_.SetRenderer(this);
    frameTimes_[frameTimeCount_ % FrameTimeSamples] = emscripten_get_now() - began;
    ++frameTimeCount_;
    if (afterFrame_) {
        afterFrame_();
    }
}

void WebBackend::Render(Engine& engine) {
    if (contextLost_ || !renderer_) {
        return;
    }
    renderer_->Draw(engine, canvas_->Size().pixelWidth, canvas_->Size().pixelHeight);
    ++framesDrawn_;
}

void WebBackend::ContextLost() {
    contextLost_ = true;
    Log::Write("web: the browser took the drawing context away; the game plays on and is drawn again when it "
               "comes back");
}

void WebBackend::ContextRestored() {
    // The old context's buffers, textures and programs are gone with it: the renderer starts again from nothing.
    renderer_.reset();
    std::string problem;
    renderer_ = GlRenderer::Create(problem);
    if (!renderer_) {
        Log::Write("web: the drawing context came back, but the game cannot draw in it: " + problem +
                   "; reload the page");
        return;
    }
    contextLost_ = false;
}

double WebBackend::AverageFrameMilliseconds() const {
    const int count = std::min(frameTimeCount_, FrameTimeSamples);
    if (count == 0) {
        return 0;
    }
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += frameTimes_[i];
    }
    return sum / count;
}

double WebBackend::LongestFrameMilliseconds() const {
    const int count = std::min(frameTimeCount_, FrameTimeSamples);
    return count == 0 ? 0 : *std::max_element(frameTimes_, frameTimes_ + count);
}

void WebBackend::PageHidden() {
    // The page may be unloaded after this without another word: the game saves as a quitting game does, and the
    // events' own write-back follows at once.
    engine_.NotifyQuit();
    if (!engine_.Prefs().Flush()) {
        Log::Write("web: the game could not be saved as the page was closed (the log above says why)");
    }
}

}  // namespace corvalen::platform
