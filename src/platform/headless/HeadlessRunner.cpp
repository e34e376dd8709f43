// The fixed-step loop of the headless backend.
#include "platform/headless/HeadlessRunner.h"

#include <cmath>

#include "platform/Engine.h"

namespace corvalen::platform {

HeadlessRunner::HeadlessRunner(Engine& engine, float step)
    : engine_(engine), step_(std::isfinite(step) && step > 0.0f ? step : DefaultStep) {}

void HeadlessRunner::RunFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) {
        engine_.Step(step_);
    }
}

long long HeadlessRunner::RunSeconds(double seconds) {
    long long frames = 0;
    double elapsed = 0.0;
    while (elapsed < seconds) {
        engine_.Step(step_);
        elapsed += static_cast<double>(step_);
        ++frames;
    }
    return frames;
}

}  // namespace corvalen::platform
