// The frame clock's bookkeeping.
#include "platform/core/Time.h"

#include <cmath>

namespace corvalen::platform {

// Advances the frame totals from each real step and remembers, per thread, which clock began a
// frame last.
void Time::SetTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f) {
        timeScale_ = scale;
    }
}

namespace {
thread_local const Time* activeTime = nullptr;
}

const Time* Time::Active() { return activeTime; }

void Time::SetActive(const Time* time) { activeTime = time; }

void Time::BeginFrame(float realStep) {
    activeTime = this;
    if (!std::isfinite(realStep) || realStep < 0.0f) {
        realStep = 0.0f;
    }
    unscaledDeltaTime_ = realStep;
    // Only the scaled side is clamped: a 0.5 s frame at scale 2 adds about 0.667 s to time_ but
    // 0.5 s to realTime_.
    const float clamped = realStep < MaximumDeltaTime ? realStep : MaximumDeltaTime;
    deltaTime_ = clamped * timeScale_;
    time_ += static_cast<double>(deltaTime_);
    realTime_ += static_cast<double>(realStep);
    ++frameCount_;
}

}  // namespace corvalen::platform
