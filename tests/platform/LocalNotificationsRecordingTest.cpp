// The recording notification service that game tests read: calls in order with what they passed, and the
// pending list a device would hold, dated by the clock at each call.
#include "platform/RecordingLocalNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/EngineFixture.h"

namespace corvalen::platform {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using Kind = RecordingLocalNotifications::Call::Kind;

// Checks that the recording service keeps two separate records: a log of the calls in order,
// refused schedules included, and a list of pending notifications that a cancelling Initialize
// empties. The service reads the fixture's clock, so a fire time is the time of the Schedule call
// plus its delay. SchedulesSinceInitialize is a view of the log that starts over at an Initialize,
// whether or not that one cancels.
class LocalNotificationsRecordingTest : public testing::EngineFixture {};

TEST_F(LocalNotificationsRecordingTest, RecordsEveryCallAndKeepsWhatACancelLeaves) {
    RecordingLocalNotifications service(clock);
    service.Initialize(true);
    service.Schedule("Corvalen", "We missed you!", hours(24) + minutes(5), "", "", "");
    clock.AddSeconds(60.0);
    service.Schedule("Corvalen", "We need you", hours(48), "small", "large", "data");
    service.Initialize(false);

    const auto& calls = service.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Initialize);
    EXPECT_TRUE(calls[0].cancelPending);
    EXPECT_EQ(calls[1].kind, Kind::Schedule);
    EXPECT_EQ(calls[1].delay, hours(24) + minutes(5));
    // The clock starts at 12:00 on 1 January, and 24 hours and 5 minutes later it is 12:05 on 2
    // January.
    EXPECT_EQ(calls[1].notification,
              (ScheduledNotification{"Corvalen", "We missed you!", At(2026, 1, 2, 12, 5), "", "", ""}));
    // The clock had moved on by 60 seconds before this call, so 48 hours are counted from 12:01.
    EXPECT_EQ(calls[2].notification,
              (ScheduledNotification{"Corvalen", "We need you", At(2026, 1, 3, 12, 1), "small", "large", "data"}));
    EXPECT_EQ(calls[3].kind, Kind::Initialize);
    EXPECT_FALSE(calls[3].cancelPending);
    EXPECT_EQ(service.InitializeCount(), 2u);
    // Empty although both notifications are still pending: this view follows the last Initialize,
    // not the cancelling.
    EXPECT_TRUE(service.SchedulesSinceInitialize().empty());
    EXPECT_EQ(service.Pending().size(), 2u) << "an initialise that does not cancel keeps them";

    service.Initialize(true);
    EXPECT_TRUE(service.Pending().empty());
    service.Schedule("Corvalen", "later", hours(72), "", "", "");
    ASSERT_EQ(service.SchedulesSinceInitialize().size(), 1u);
    EXPECT_EQ(service.SchedulesSinceInitialize()[0].notification.body, "later");
    ASSERT_EQ(service.Pending().size(), 1u);
    EXPECT_EQ(service.Pending()[0].fireTime, At(2026, 1, 4, 12, 1));

    // Clears the log alone; what a device would still hold stays pending.
    service.ClearCalls();
    EXPECT_TRUE(service.Calls().empty());
    EXPECT_EQ(service.Pending().size(), 1u);
}

TEST_F(LocalNotificationsRecordingTest, ARefusedDelayIsRecordedButNeverPending) {
    RecordingLocalNotifications service(clock);
    // A delay is a floating-point duration, so 1e300 can be passed and logged unchanged, but no
    // calendar date lies that far ahead.
    service.Schedule("Corvalen", "never", LocalNotifications::Delay(1e300), "", "", "");
    ASSERT_EQ(service.Calls().size(), 1u);
    EXPECT_EQ(service.Calls()[0].delay.count(), 1e300);
    EXPECT_TRUE(service.Pending().empty());
}

}  // namespace
}  // namespace corvalen::platform
