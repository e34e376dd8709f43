// The local date-time clock: the system's wall clock for players, a settable one for tests and scripts.
// The game reads only the local date and time (no time zone), as the saved close time needs.
#pragma once

#include "platform/locale/DateTime.h"

namespace corvalen::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    // Called once per frame with the real step; a settable clock may follow game time with it.
    virtual void Advance(float /*realStep*/) {}
};

}  // namespace corvalen::platform
