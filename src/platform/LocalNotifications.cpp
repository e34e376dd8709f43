// The fire-time rule every local-notification service shares, so the stand-in and the recorder agree.
// Delays are checked before they are turned into milliseconds, where a huge one would overflow.
#include "platform/LocalNotifications.h"

#include <cmath>

namespace corvalen::platform {

std::optional<DateTime> LocalNotifications::FireTime(const DateTime& now, Delay delay) {
    static const DateTime last = *DateTime::FromFields(9999, 12, 31, 23, 59, 59, 999);
    const double seconds = delay.count();
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    if (seconds <= 0.0) {
        return now;
    }
    if (seconds > last.SecondsSince(now)) {
        return std::nullopt;
    }
    return now.AddSeconds(seconds);
}

}  // namespace corvalen::platform
