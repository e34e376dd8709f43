// The recording local-notification service: a plain log of calls and the pending list they leave.
// Calls with a delay the real service would refuse are recorded too; they just never become pending.
#include "platform/services/RecordingLocalNotifications.h"

#include <string>

namespace corvalen::platform {

void RecordingLocalNotifications::Initialize(bool cancelPending) {
    Call call;
    call.kind = Call::Kind::Initialize;
    call.cancelPending = cancelPending;
    calls_.push_back(std::move(call));
    // Only the pending list is dropped; the log keeps the earlier schedule calls.
    if (cancelPending) {
        pending_.clear();
    }
}

void RecordingLocalNotifications::Schedule(std::string_view title, std::string_view body, Delay delay,
                                           std::string_view smallIcon, std::string_view largeIcon,
                                           std::string_view customData) {
    Record(Request{std::string(title), std::string(body), delay, std::string(smallIcon), std::string(largeIcon),
                   std::string(customData)},
           0);
}

void RecordingLocalNotifications::ScheduleAll(const std::vector<Request>& requests) {
    // Counted before the loop, so the first list is 1 and 0 stays reserved for single calls. An
    // empty list uses up a number without logging anything.
    ++batches_;
    for (const Request& request : requests) {
        Record(request, batches_);
    }
}

void RecordingLocalNotifications::Record(const Request& request, std::size_t batch) {
    // Read anew for each reminder, so a clock that moves during a list gives its reminders
    // different starting points.
    const DateTime now = clock_.Now();
    const std::optional<DateTime> fireTime = FireTime(now, request.delay);
    Call call;
    call.kind = Call::Kind::Schedule;
    call.delay = request.delay;
    call.batch = batch;
    // A refused delay is logged with the time of the call as its fire time. A zero or negative
    // delay gives the same time but does become pending, so only Pending tells the two apart.
    call.notification = ScheduledNotification{request.title,     request.body,      fireTime.value_or(now),
                                              request.smallIcon, request.largeIcon, request.customData};
    if (fireTime) {
        pending_.push_back(call.notification);
    }
    calls_.push_back(std::move(call));
}

std::size_t RecordingLocalNotifications::InitializeCount() const {
    std::size_t count = 0;
    for (const Call& call : calls_) {
        count += call.kind == Call::Kind::Initialize ? 1 : 0;
    }
    return count;
}

std::vector<RecordingLocalNotifications::Call> RecordingLocalNotifications::SchedulesSinceInitialize() const {
    std::vector<Call> schedules;
    for (const Call& call : calls_) {
        if (call.kind == Call::Kind::Initialize) {
            // Any initialise restarts the list, even one that cancels nothing: after Schedule A,
            // Initialize(false), Schedule B, only B is returned though both are pending.
            schedules.clear();
        } else {
            schedules.push_back(call);
        }
    }
    return schedules;
}

}  // namespace corvalen::platform
