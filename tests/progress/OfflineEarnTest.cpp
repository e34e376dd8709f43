// Offline earnings: the close time saved on leaving, the absence measured on start and on resume, the capped
// reward and its window, collected once plainly or tripled by video.
#include <gtest/gtest.h>

#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/ui/TextLabel.h"
#include "platform/headless/HeadlessLifecycle.h"
#include "economy/SavedText.h"
#include "progress/OfflineEarn.h"
#include "services/AdsController.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

using platform::HeadlessLifecycle;
using platform::Vector3;

// Drives a started world through quits, pauses, focus losses and clock jumps, then reads the
// outcome from the OfflineEarn singleton and from the scale of its window, where zero means closed
// and three on each axis means open. An absence is made by moving the fixture's clock between an
// engine event that saves the close time and one that measures against it, so the order of save,
// clock and return matters. Window checks follow a half-second step that lets the window settle.
class OfflineEarnTest : public WorldFixture {
protected:
    OfflineEarn& offline() { return *OfflineEarn::Instance; }
    platform::SceneObject& Window() { return WindowsController::Instance->OfflineEarnWindow->Object(); }

    // Plays, quits, lets the clock run for seconds, and starts the world again.
    void QuitAndComeBackAfter(double seconds) {
        // Quitting has to come before the clock moves: the saved close time is then the earlier
        // one and the absence equals seconds. A negative value sets the clock back.
        HeadlessLifecycle::Quit(engine);
        clock.AddSeconds(seconds);
        Start();
        StepSeconds(0.5);
    }
};

TEST_F(OfflineEarnTest, AFirstStartOpensNothing) {
    Start();
    StepSeconds(0.5);
    EXPECT_EQ(Window().LocalScale(), Vector3::Zero());
    EXPECT_EQ(offline().MaximumTime, 3600.0f);
}

TEST_F(OfflineEarnTest, TwoMinutesAreNotEnoughButOneSecondMoreIs) {
    Start();
    QuitAndComeBackAfter(120.0);
    EXPECT_EQ(Window().LocalScale(), Vector3::Zero());
    // The second quit saves a new close time, so this absence counts as 121 seconds and not as
    // 241.
    QuitAndComeBackAfter(121.0);
    EXPECT_EQ(Window().LocalScale(), (Vector3{3, 3, 3}));
    // At the starting level one second pays one coin, so 121 seconds give 121, and the label
    // splits them into 2 minutes and 1 second.
    EXPECT_EQ(offline().Reward, 121.0);
    EXPECT_EQ(offline().OfflineTimeLabel->Text(), "YOU WEREN'T THERE:\n00:02:01");
    EXPECT_EQ(offline().MaximunOfflineTimeLabel->Text(), "The maximum offline time:\n01:00:00");
    EXPECT_EQ(offline().OfflineEarnedLabel->Text(), "You earned it \n <size=30>121</size>");

    const double before = game().curMoney;
    offline().GetReward();
    EXPECT_EQ(game().curMoney - before, 121.0);
    StepSeconds(0.5);
    EXPECT_EQ(Window().LocalScale(), Vector3::Zero());
}

TEST_F(OfflineEarnTest, TheAbsenceIsCappedAtTheMaximumTime) {
    Start();
    QuitAndComeBackAfter(2 * 3600.0);
    // The label shows the capped hour too, not the two hours really spent away.
    EXPECT_EQ(offline().OfflineTimeLabel->Text(), "YOU WEREN'T THERE:\n01:00:00");
    EXPECT_EQ(offline().Reward, 3600.0);
}

TEST_F(OfflineEarnTest, HighLevelsAreClampedBeforeTheVideoTriplesThem) {
    Start("Main_2");
    game().curLvlPlayer = 3000;
    HeadlessLifecycle::Quit(engine);  // saves the level and the close time
    clock.AddSeconds(3600.0);
    Start("Main_2");
    StepSeconds(0.5);
    // The clamp comes first and the factor second: 10,000,000 times 3 pays 30,000,000. Clamping
    // after the tripling would pay only 10,000,000.
    EXPECT_EQ(offline().Reward, 10000000.0);
    offline().GetRewardWithAds();
    EXPECT_EQ(AdsController::Instance->CurTypeAd, typeAd::x3RewardOffline);
    const double before = game().curMoney;
    offline().GerRewardFromAds();  // the dispatcher's payment when the video has finished
    EXPECT_EQ(game().curMoney - before, 30000000.0);
}

TEST_F(OfflineEarnTest, APauseInMidPlayOpensTheWindowOnResume) {
    Start();
    StepSeconds(1.0);
    // No Start follows here, so the same running world has to measure the absence itself when it
    // returns.
    HeadlessLifecycle::Leave(engine);
    clock.AddSeconds(300.0);
    HeadlessLifecycle::Return(engine);
    StepSeconds(0.5);
    EXPECT_EQ(Window().LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(offline().OfflineTimeLabel->Text(), "YOU WEREN'T THERE:\n00:05:00");
    EXPECT_EQ(offline().Reward, 300.0);
}

TEST_F(OfflineEarnTest, AClockSetBackOrAnUnreadableCloseTimePaysNothing) {
    Start();
    QuitAndComeBackAfter(-3600.0);
    EXPECT_EQ(Window().LocalScale(), Vector3::Zero());

    // The text is planted with no Quit before the next Start, because quitting would replace it
    // with a proper close time.
    engine.Prefs().SetString("TimeWhenGameClose", "ab");
    Start();
    StepSeconds(0.5);
    EXPECT_EQ(Window().LocalScale(), Vector3::Zero());
    engine.Prefs().SetString("TimeWhenGameClose", "yesterday at noon");
    Start();
    StepSeconds(0.5);
    EXPECT_EQ(Window().LocalScale(), Vector3::Zero());
}

TEST_F(OfflineEarnTest, LosingFocusSavesTheCloseTime) {
    Start();
    clock.AddSeconds(42.0);
    engine.NotifyFocus(false);
    const auto saved = SavedText::LoadCloseTime(engine.Prefs(), engine.GetCulture());
    ASSERT_TRUE(saved.has_value());
    // The clock has not moved since the focus loss, so the saved time must equal the current one
    // exactly.
    EXPECT_EQ(*saved, clock.Now());
}

}  // namespace
}  // namespace corvalen::testing
