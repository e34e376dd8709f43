// A clock that tests and scripts set by hand; it can follow real frame time from the moment it was set.
#pragma once

#include "platform/core/Clock.h"

namespace corvalen::platform {

class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime(), bool followFrames = false)
        : now_(start), followFrames_(followFrames) {}

    DateTime Now() const override { return now_; }
    void Advance(float realStep) override;

    void Set(DateTime now) {
        now_ = now;
        carry_ = 0.0;
    }
    void AddSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }
    void SetFollowFrames(bool follow) { followFrames_ = follow; }

private:
    DateTime now_;
    bool followFrames_;
    double carry_ = 0.0;  // frame time not yet worth a whole millisecond
};

}  // namespace corvalen::platform
