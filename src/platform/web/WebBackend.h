// The browser backend put together: the canvas and its WebGL2 context, the desktop's renderer, Web Audio, the page's
// events and the frame loop the browser paces (one frame per display refresh, none while the page is hidden).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Renderer.h"

namespace corvalen::platform {

class Engine;
class GlRenderer;
class WebAudioDevice;
class WebCanvas;
class WebEvents;
class WebStorage;

class WebBackend : public Renderer {
public:
    // The backend, or nullptr with error naming what the browser lacks. storage is the page's data folder; its
    // changes are copied back after every application notification and every frame that saved.
    static std::unique_ptr<WebBackend> Open(Engine& engine, WebStorage& storage, std::string& error);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Starts the browser's frame loop; it runs until the page goes. afterFrame runs after every frame stepped.
    void Start(std::function<void()> afterFrame);
    // One frame at the browser's time (milliseconds since the page began), as the loop runs it.
    void Frame(double now);

    void Render(Engine& engine) override;
    // The browser took the WebGL context away (a phone short of memory, a driver reset): nothing is drawn until
    // it gives one back, when the renderer is made again in it.
    void ContextLost();
    void ContextRestored();

    // How many frames were drawn, and the work of the recent ones (stepping and drawing), in milliseconds.
    long long FramesDrawn() const { return framesDrawn_; }
    double AverageFrameMilliseconds() const;
    double LongestFrameMilliseconds() const;

private:
    static constexpr int FrameTimeSamples = 120;

    explicit WebBackend(Engine& engine);
    void PageHidden();

    Engine& engine_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<WebAudioDevice> audio_;
    std::unique_ptr<WebEvents> events_;
    std::function<void()> afterFrame_;
    double lastFrame_ = 0;
    bool looping_ = false;
    bool contextLost_ = false;
    long long framesDrawn_ = 0;
    double frameTimes_[FrameTimeSamples] = {};
    int frameTimeCount_ = 0;
};

}  // namespace corvalen::platform
