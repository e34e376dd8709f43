// The recording notification service that game tests read: calls in order with what they passed, and the
// pending list a device would hold, dated by the clock at each call.
#include "platform/services/RecordingLocalNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "support/EngineFixture.h"

namespace corvalen::platform {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using Kind = RecordingLocalNotifications::Call::Kind;

// Drives the recorder on the fixture's clock and compares two views of it: the log of calls and
// the pending list those calls leave. A schedule adds to both unless its delay is refused, and
// then the log alone has it; initialising with true empties the pending list, while clearing the
// log leaves that list as it was. Fire times are the clock's time at the call plus the delay, and
// the expected dates rest on the fixture's clock starting at 12:00 on 1 January 2026.
class LocalNotificationsRecordingTest : public testing::EngineFixture {};

TEST_F(LocalNotificationsRecordingTest, RecordsEveryCallAndKeepsWhatACancelLeaves) {
    RecordingLocalNotifications service(clock);
    service.Initialize(true);
    service.Schedule("Corvalen", "We missed you!", hours(24) + minutes(5), "", "", "");
    // Moves the clock to 12:01 so that the two schedules are dated from different moments: 12:01
    // on 1 January plus 48 hours gives the 12:01 on 3 January expected below.
    clock.AddSeconds(60.0);
    service.Schedule("Corvalen", "We need you", hours(48), "small", "large", "data");
    service.Initialize(false);

    const auto& calls = service.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Initialize);
    EXPECT_TRUE(calls[0].cancelPending);
    EXPECT_EQ(calls[1].kind, Kind::Schedule);
    EXPECT_EQ(calls[1].delay, hours(24) + minutes(5));
    EXPECT_EQ(calls[1].notification,
              (ScheduledNotification{"Corvalen", "We missed you!", At(2026, 1, 2, 12, 5), "", "", ""}));
    EXPECT_EQ(calls[2].notification,
              (ScheduledNotification{"Corvalen", "We need you", At(2026, 1, 3, 12, 1), "small", "large", "data"}));
    EXPECT_EQ(calls[3].kind, Kind::Initialize);
    EXPECT_FALSE(calls[3].cancelPending);
    EXPECT_EQ(service.InitializeCount(), 2u);
    // Initialize(false) starts this list afresh although it cancels nothing, so it is empty while
    // both reminders are still pending.
    EXPECT_TRUE(service.SchedulesSinceInitialize().empty());
    EXPECT_EQ(service.Pending().size(), 2u) << "an initialise that does not cancel keeps them";

    service.Initialize(true);
    EXPECT_TRUE(service.Pending().empty());
    service.Schedule("Corvalen", "later", hours(72), "", "", "");
    ASSERT_EQ(service.SchedulesSinceInitialize().size(), 1u);
    EXPECT_EQ(service.SchedulesSinceInitialize()[0].notification.body, "later");
    ASSERT_EQ(service.Pending().size(), 1u);
    EXPECT_EQ(service.Pending()[0].fireTime, At(2026, 1, 4, 12, 1));

    service.ClearCalls();
    EXPECT_TRUE(service.Calls().empty());
    EXPECT_EQ(service.Pending().size(), 1u);
}

TEST_F(LocalNotificationsRecordingTest, AListIsRecordedReminderByReminderWithItsCallNumber) {
    RecordingLocalNotifications service(clock);
    service.Schedule("Corvalen", "single", hours(1), "", "", "");
    service.ScheduleAll({{"Corvalen", "first", hours(24), "", "", ""},
                         {"Corvalen", "refused", LocalNotifications::Delay(1e300), "", "", ""},
                         {"Corvalen", "second", hours(48) + minutes(7), "small", "large", "data"}});
    service.ScheduleAll({{"Corvalen", "next leave", hours(72), "", "", ""}});

    const auto& calls = service.Calls();
    ASSERT_EQ(calls.size(), 5u);
    // The number counts calls, not reminders: the lone Schedule takes 0, the three entries of the
    // first list share 1, and the one-entry list takes 2.
    const std::vector<std::size_t> batches = {0, 1, 1, 1, 2};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, Kind::Schedule) << i;
        EXPECT_EQ(calls[i].batch, batches[i]) << i;
    }
    EXPECT_EQ(calls[3].delay, hours(48) + minutes(7));
    EXPECT_EQ(calls[3].notification,
              (ScheduledNotification{"Corvalen", "second", At(2026, 1, 3, 12, 7), "small", "large", "data"}));
    // The pending list is what the same reminders scheduled one by one would leave.
    const std::vector<std::string> bodies = {"single", "first", "second", "next leave"};
    // Five reminders were recorded but four are pending: the refused one is left out without
    // stopping the entry that follows it in the same list.
    ASSERT_EQ(service.Pending().size(), bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        EXPECT_EQ(service.Pending()[i].body, bodies[i]);
    }
}

TEST_F(LocalNotificationsRecordingTest, ARefusedDelayIsRecordedButNeverPending) {
    RecordingLocalNotifications service(clock);
    service.Schedule("Corvalen", "never", LocalNotifications::Delay(1e300), "", "", "");
    ASSERT_EQ(service.Calls().size(), 1u);
    // An exact comparison, since the log keeps the delay as it was passed, neither clamped nor
    // rounded.
    EXPECT_EQ(service.Calls()[0].delay.count(), 1e300);
    EXPECT_TRUE(service.Pending().empty());
}

}  // namespace
}  // namespace corvalen::platform
