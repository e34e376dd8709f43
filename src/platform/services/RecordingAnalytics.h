// The analytics service of tests: counts the initialise calls the game made, and at which frame each came.
// The frame lets a test check the start happens on a component's first frame, not at scene build.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/services/Analytics.h"
#include "platform/core/Time.h"

namespace corvalen::platform {

class RecordingAnalytics final : public Analytics {
public:
    // With a time, each call notes the frame it came in; without one, frame 0.
    explicit RecordingAnalytics(const Time* time = nullptr) : time_(time) {}

    void Initialize() override { initializeFrames_.push_back(time_ ? time_->FrameCount() : 0); }

    std::size_t InitializeCalls() const { return initializeFrames_.size(); }
    const std::vector<long long>& InitializeFrames() const { return initializeFrames_; }

private:
    const Time* time_;
    std::vector<long long> initializeFrames_;
};

}  // namespace corvalen::platform
