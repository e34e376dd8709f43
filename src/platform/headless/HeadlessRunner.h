// The headless backend: no window and no sound, the frame loop stepped with a fixed step or the real clock.
// Tests, simulations and scripted runs drive the game through it; a stop check ends any run between frames.
#pragma once

#include <functional>

namespace corvalen::platform {

class Engine;

class HeadlessRunner {
public:
    static constexpr float DefaultStep = 1.0f / 60.0f;

    // Asked before every frame; true ends the run before that frame. Empty means never.
    using StopCheck = std::function<bool()>;

    explicit HeadlessRunner(Engine& engine, float step = DefaultStep, StopCheck stop = {});

    float StepLength() const { return step_; }

    // Runs exactly frames frames, fewer when the stop check ends the run; returns how many ran.
    long long RunFrames(long long frames);
    // Runs whole frames until at least seconds of frame time have passed, or the stop check ends the run;
    // returns how many ran.
    long long RunSeconds(double seconds);
    // Steps with the real clock at about 60 frames per second until the stop check ends the run (never
    // without one); returns how many frames ran.
    long long RunInRealTime();
    // Whether the stop check has ended a run of this runner.
    bool Stopped() const { return stopped_; }

private:
    bool ShouldStop();

    Engine& engine_;
    float step_;
    StopCheck stop_;
    bool stopped_ = false;
};

}  // namespace corvalen::platform
