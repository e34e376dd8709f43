// The headless backend: no window and no sound, the frame loop stepped with a fixed step.
// Tests, simulations and scripted runs drive the game through it.
#pragma once

namespace corvalen::platform {

class Engine;

class HeadlessRunner {
public:
    static constexpr float DefaultStep = 1.0f / 60.0f;

    explicit HeadlessRunner(Engine& engine, float step = DefaultStep);

    float StepLength() const { return step_; }

    // Runs exactly frames frames.
    void RunFrames(long long frames);
    // Runs whole frames until at least seconds of frame time have passed.
    long long RunSeconds(double seconds);

private:
    Engine& engine_;
    float step_;
};

}  // namespace corvalen::platform
