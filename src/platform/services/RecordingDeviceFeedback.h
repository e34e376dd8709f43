// The device feedback of tests: every buzz asked for, in order, and a reduced-motion wish the test sets.
#pragma once

#include <vector>

#include "platform/services/DeviceFeedback.h"

namespace corvalen::platform {

class RecordingDeviceFeedback final : public DeviceFeedback {
public:
    void Vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
    bool PrefersReducedMotion() const override { return prefersReducedMotion_; }

    void SetPrefersReducedMotion(bool prefers) { prefersReducedMotion_ = prefers; }
    const std::vector<int>& Vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

private:
    std::vector<int> vibrations_;
    bool prefersReducedMotion_ = false;
};

}  // namespace corvalen::platform
