// One reminder waiting to be shown by the local-notification service: what it says and when it fires.
// Services hand these out so tests and the command line can see what a loss of focus left behind.
#pragma once

#include <string>

#include "platform/locale/DateTime.h"

namespace corvalen::platform {

struct ScheduledNotification {
    std::string title;
    std::string body;
    // Local time at which it fires: the service's clock at scheduling plus the delay.
    DateTime fireTime;
    // Empty names mean none: the service's own icons are used.
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;

    friend bool operator==(const ScheduledNotification& a, const ScheduledNotification& b) {
        return a.title == b.title && a.body == b.body && a.fireTime == b.fireTime && a.smallIcon == b.smallIcon &&
               a.largeIcon == b.largeIcon && a.customData == b.customData;
    }
    friend bool operator!=(const ScheduledNotification& a, const ScheduledNotification& b) { return !(a == b); }
};

}  // namespace corvalen::platform
