// The local-notification service of tests: every initialise and schedule call, in order, with what it passed.
// It keeps the pending list the way a device would, so a test can see what a cancel dropped. A list scheduled
// in one call is recorded reminder by reminder, each marked with the number of that call.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/services/LocalNotifications.h"

namespace corvalen::platform {

class RecordingLocalNotifications final : public LocalNotifications {
public:
    struct Call {
        enum class Kind { Initialize, Schedule };
        Kind kind = Kind::Initialize;
        // Initialize: what it was asked to do.
        bool cancelPending = false;
        // Schedule: the delay as passed, and the reminder with its fire time from the clock at the call.
        Delay delay{};
        ScheduledNotification notification;
        // 0 for a single Schedule; for ScheduleAll, its number among the ScheduleAll calls, from 1.
        std::size_t batch = 0;
    };

    // The clock dates fire times and must outlive the recorder.
    explicit RecordingLocalNotifications(const Clock& clock) : clock_(clock) {}

    void Initialize(bool cancelPending) override;
    void Schedule(std::string_view title, std::string_view body, Delay delay, std::string_view smallIcon,
                  std::string_view largeIcon, std::string_view customData) override;
    void ScheduleAll(const std::vector<Request>& requests) override;
    std::vector<ScheduledNotification> Pending() const override { return pending_; }

    const std::vector<Call>& Calls() const { return calls_; }
    std::size_t InitializeCount() const;
    // The schedule calls since the most recent initialise, or since the start.
    std::vector<Call> SchedulesSinceInitialize() const;
    void ClearCalls() { calls_.clear(); }

private:
    void Record(const Request& request, std::size_t batch);

    const Clock& clock_;
    std::size_t batches_ = 0;
    std::vector<Call> calls_;
    std::vector<ScheduledNotification> pending_;
};

}  // namespace corvalen::platform
