// Following frames keeps the sub-millisecond remainder so 1/60 s steps add up exactly over time.
#include "platform/core/ManualClock.h"

#include <cmath>

namespace corvalen::platform {

void ManualClock::Advance(float realStep) {
    if (!followFrames_ || !(realStep > 0.0f)) {
        return;
    }
    carry_ += static_cast<double>(realStep) * 1000.0;
    const double whole = std::floor(carry_);
    carry_ -= whole;
    now_ = DateTime::FromMilliseconds(now_.Milliseconds() + static_cast<long long>(whole));
}

}  // namespace corvalen::platform
