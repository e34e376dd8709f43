// The fire-time rule every local-notification service shares, so the stand-in and the recorder agree, and the
// plain way to schedule a list. Delays are checked before they become milliseconds, where a huge one overflows.
#include "platform/services/LocalNotifications.h"

#include <cmath>

namespace corvalen::platform {

void LocalNotifications::ScheduleAll(const std::vector<Request>& requests) {
    for (const Request& request : requests) {
        Schedule(request.title, request.body, request.delay, request.smallIcon, request.largeIcon, request.customData);
    }
}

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
