// The operating system's local wall clock.
#pragma once

#include "platform/core/Clock.h"

namespace corvalen::platform {

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

}  // namespace corvalen::platform
