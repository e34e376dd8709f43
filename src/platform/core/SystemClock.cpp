// Local time from the C library (thread-safe localtime_r), down to milliseconds.
#include "platform/core/SystemClock.h"

#include <chrono>
#include <ctime>

namespace corvalen::platform {

// Turns the system clock's current instant into local calendar fields and builds a DateTime from
// them, falling back to a default DateTime when the fields are rejected.
DateTime SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C library counts years from 1900 and months from 0, and may report second 60 for a leap
    // second, which becomes 59.
    const auto value =
        DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms < 0 ? 0 : ms));
    return value ? *value : DateTime();
}

}  // namespace corvalen::platform
