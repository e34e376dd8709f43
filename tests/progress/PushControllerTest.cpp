// Return reminders: 30 daily reminders on each loss of focus, all cancelled when focus comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

#include "platform/services/RecordingLocalNotifications.h"
#include "progress/PushController.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

// Swaps the notification service for a recorder, changes the focus and reads back what
// PushController asked for. Starting the world yields the first Initialize call, losing focus
// schedules a set of reminders, and regaining it initializes again, which clears them. Delays are
// checked as ranges and bodies as members of the controller's own list, since the tests do not fix
// either choice. This helper counts the log lines equal to a given text.
long Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<long>(std::count(lines.begin(), lines.end(), line));
}

using platform::RecordingLocalNotifications;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

class PushControllerTest : public WorldFixture {
protected:
    PushControllerTest() {
        // Registered in the constructor, which GoogleTest runs before SetUp, so the recorder is in
        // place when Start brings up the world. It shares the fixture's clock, which makes its
        // fire times comparable with clock.Now().
        notifications =
            &engine.AddService<platform::LocalNotifications>(std::make_shared<RecordingLocalNotifications>(clock));
    }
    void SetUp() override { Start(); }
    RecordingLocalNotifications& recorder() { return static_cast<RecordingLocalNotifications&>(*notifications); }
    platform::LocalNotifications* notifications = nullptr;
};

TEST_F(PushControllerTest, TheFirstFrameCancelsEverythingEarlier) {
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(recorder().Calls().size(), 1u);
    EXPECT_EQ(recorder().Calls().front().kind, RecordingLocalNotifications::Call::Kind::Initialize);
    EXPECT_TRUE(recorder().Calls().front().cancelPending);
    const auto& texts = engine.FindComponents<PushController>().front()->PushBodyText;
    EXPECT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts.front(), "Chief we're waiting for you!!!");
    EXPECT_EQ(texts.back(), "It's time to create a railway empire");
}

TEST_F(PushControllerTest, OneLossOfFocusSchedulesAMonthOfDailyReminders) {
    engine.NotifyFocus(false);
    const auto scheduled = recorder().SchedulesSinceInitialize();
    ASSERT_EQ(scheduled.size(), 30u);
    const auto& texts = engine.FindComponents<PushController>().front()->PushBodyText;
    const std::set<std::string> allowed(texts.begin(), texts.end());
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        const double hours = Hours(scheduled[i].delay).count();
        const double day = 24.0 * static_cast<double>(i + 1);
        EXPECT_GE(hours, day) << i;
        // Reminder i falls i + 1 days after leaving, plus 0 to 59 minutes: the first between 24
        // and about 24.98 hours, the last between 720 and about 720.98.
        EXPECT_LE(hours, day + 59.0 / 60.0) << i;
        EXPECT_EQ(scheduled[i].notification.title, "Corvalen");
        EXPECT_TRUE(allowed.count(scheduled[i].notification.body) == 1) << scheduled[i].notification.body;
        EXPECT_TRUE(scheduled[i].notification.smallIcon.empty());
        EXPECT_TRUE(scheduled[i].notification.customData.empty());
    }
    EXPECT_EQ(Count(LogLines(), "Push add"), 30);
    // One list in one call, so the desktop service writes its file once per leave.
    for (const auto& call : scheduled) {
        EXPECT_EQ(call.batch, 1u);
    }
}

TEST_F(PushControllerTest, ComingBackCancelsAndLeavingAgainSchedulesAFreshSet) {
    engine.NotifyFocus(false);
    clock.AddSeconds(60);
    engine.NotifyFocus(true);
    EXPECT_TRUE(recorder().Pending().empty());
    EXPECT_EQ(LogLines().back(), "Push Initialize");
    engine.NotifyFocus(false);
    const auto pending = recorder().Pending();
    ASSERT_EQ(pending.size(), 30u);
    // The batch number runs on across the cancellation, so the second leave is batch 2 even though
    // the first set is gone.
    EXPECT_EQ(recorder().SchedulesSinceInitialize().back().batch, 2u);
    // Delays must count from the second leave. A reminder left from the first, 60 seconds earlier,
    // could be due in 86,340 seconds, short of the 86,400 required.
    EXPECT_EQ(pending.front().fireTime.SecondsSince(clock.Now()) >= 24 * 3600.0, true);
}

}  // namespace
}  // namespace corvalen::testing
