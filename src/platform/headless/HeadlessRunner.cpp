// The loops of the headless backend. The stop check is asked before each frame, never inside one, so a run
// always ends between whole frames, where the game can be saved.
#include "platform/headless/HeadlessRunner.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/core/Engine.h"

namespace corvalen::platform {

HeadlessRunner::HeadlessRunner(Engine& engine, float step, StopCheck stop)
    : engine_(engine), step_(std::isfinite(step) && step > 0.0f ? step : DefaultStep), stop_(std::move(stop)) {}

bool HeadlessRunner::ShouldStop() {
    if (!stopped_ && stop_ && stop_()) {
        stopped_ = true;
    }
    return stopped_;
}

long long HeadlessRunner::RunFrames(long long frames) {
    long long ran = 0;
    while (ran < frames && !ShouldStop()) {
        engine_.Step(step_);
        ++ran;
    }
    return ran;
}

long long HeadlessRunner::RunSeconds(double seconds) {
    long long frames = 0;
    double elapsed = 0.0;
    while (elapsed < seconds && !ShouldStop()) {
        engine_.Step(step_);
        elapsed += static_cast<double>(step_);
        ++frames;
    }
    return frames;
}

long long HeadlessRunner::RunInRealTime() {
    using Clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(16'667);
    long long frames = 0;
    auto last = Clock::now();
    auto next = last + frame;
    while (!ShouldStop()) {
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        engine_.Step(std::chrono::duration<float>(now - last).count());
        ++frames;
        last = now;
        next += frame;
        if (next < now) {
            next = now + frame;  // after a stall, do not rush to catch up
        }
    }
    return frames;
}

}  // namespace corvalen::platform
