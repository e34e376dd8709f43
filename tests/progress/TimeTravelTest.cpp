// The time-travel reward: the amount fixed when the window is shown, paid directly or after a video.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/ui/TextLabel.h"
#include "progress/TimeTravelController.h"
#include "services/AdsController.h"
#include "support/WorldFixture.h"

namespace corvalen::testing {
namespace {

// Checks that RefreshUI fixes the amount in tempReward and on the label, and that both the direct
// and the video payment credit that stored amount. RefreshUI therefore has to run before
// collecting. Payments are measured as differences in curMoney, so the starting balance does not
// matter.
class TimeTravelTest : public WorldFixture {
protected:
    void SetUp() override { Start(); }
    TimeTravelController& travel() { return *TimeTravelController::Instance; }
};

TEST_F(TimeTravelTest, LevelOnePaysOneHundred) {
    travel().RefreshUI();
    EXPECT_EQ(travel().ValueLabel->Text(), "YOU GOT \n <color=#FFD340><size=23> 100 </size></color>");
    const double before = game().curMoney;
    travel().GetReward();
    EXPECT_EQ(game().curMoney - before, 100.0);
}

TEST_F(TimeTravelTest, TheAmountIsClampedAndFixedWhenShown) {
    game().curLvlPlayer = 150;
    travel().RefreshUI();
    EXPECT_EQ(travel().tempReward, 1000000.0);
    EXPECT_EQ(travel().ValueLabel->Text(), "YOU GOT \n <color=#FFD340><size=23> 1.00M </size></color>");
    game().curLvlPlayer = 10;
    // GetRewardValue follows the current level, 10,000 at level 10, while tempReward keeps the
    // 1,000,000 fixed at level 150.
    EXPECT_EQ(travel().GetRewardValue(), 10000.0);
    const double before = game().curMoney;
    travel().GetReward();  // the level changed after showing: the shown amount is paid
    EXPECT_EQ(game().curMoney - before, 1000000.0);
}

TEST_F(TimeTravelTest, TheVideoPathLogsThenPaysTheSameAmount) {
    travel().RefreshUI();
    travel().GetRewardAds();
    EXPECT_EQ(AdsController::Instance->CurTypeAd, typeAd::TimeTravel);
    // Emptying the capture here makes the first line found below the one written by the payment,
    // not one from the start or the video request.
    platform::Log::ClearCapture();
    const double before = game().curMoney;
    travel().GetRewardFromAds();
    EXPECT_EQ(game().curMoney - before, 100.0);
    ASSERT_FALSE(LogLines().empty());
    EXPECT_EQ(LogLines().front(), "GetRewardFromAds 100");
}

TEST_F(TimeTravelTest, CollectingBeforeAnyShowingPaysNothing) {
    // RefreshUI has not run in this test, so no amount has been fixed yet.
    const double before = game().curMoney;
    travel().GetReward();
    EXPECT_EQ(game().curMoney, before);
}

}  // namespace
}  // namespace corvalen::testing
