// The device's local-notification service as the game uses it: cancel what is pending, schedule a reminder.
// Register an implementation with engine.AddService<LocalNotifications>(...); the game finds it by this type.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/DateTime.h"
#include "platform/services/ScheduledNotification.h"

namespace corvalen::platform {

class LocalNotifications {
public:
    // How long from now a reminder fires; std::chrono::hours(24) + std::chrono::minutes(5) converts to it.
    using Delay = std::chrono::duration<double>;

    // One reminder to schedule, with what Schedule takes.
    struct Request {
        std::string title;
        std::string body;
        Delay delay{};
        std::string smallIcon;
        std::string largeIcon;
        std::string customData;
    };

    virtual ~LocalNotifications() = default;

    // Readies the service. With cancelPending, every reminder scheduled earlier that has not fired is dropped.
    virtual void Initialize(bool cancelPending) = 0;
    // Shows title and body once delay has passed, also while the game is closed. An empty icon name means
    // none. A delay that is not finite, or lands beyond the calendar, is logged and ignored.
    virtual void Schedule(std::string_view title, std::string_view body, Delay delay, std::string_view smallIcon,
                          std::string_view largeIcon, std::string_view customData) = 0;
    // Schedules every request in order, each as Schedule would, as one change: a service that keeps its
    // reminders in a file writes it once for the whole list. By default, Schedule for each.
    virtual void ScheduleAll(const std::vector<Request>& requests);
    // Everything scheduled since the last cancelling initialise, in the order it was scheduled.
    virtual std::vector<ScheduledNotification> Pending() const = 0;

    // now + delay, a negative delay counting as none; nullopt when the delay is not finite or the result
    // falls after the last millisecond of the year 9999.
    static std::optional<DateTime> FireTime(const DateTime& now, Delay delay);
};

}  // namespace corvalen::platform
