// The train: speed composition and its label, speed distribution, wagons shown, bought and saved.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/scene/PathFollower.h"
#include "support/TrackFixture.h"
#include "train/TapToSpeed.h"
#include "train/X2SpeedController.h"

namespace corvalen::testing {
namespace {

class TrainTest : public TrackFixture {};

TEST_F(TrainTest, SpeedIsComposedInFloatAndShownRoundedDown) {
    Start();
    EXPECT_EQ(train()._TrainSpeed->Speed, 6.0f);
    EXPECT_EQ(train().TrainSpeedLabel->Text(), "6 km/h");

    // The train composes before the tap boost drains in the frame (it was made first).
    auto& boost = engine.CreateObject("Boost").AddComponent<X2SpeedController>();
    game().curLvlSpeed = 3;
    boost.GetReward();
    TapToSpeed::Instance->_currentMult = 0.6f;
    Step();
    EXPECT_EQ(train()._TrainSpeed->Speed, 5.0f + 2.0f * 3.0f + 0.6f);
    EXPECT_FLOAT_EQ(train()._TrainSpeed->Speed, 11.6f);
    EXPECT_EQ(train().TrainSpeedLabel->Text(), "11 km/h");

    engine.Destroy(boost.Object());
    Step();
    TapToSpeed::Instance->_currentMult = 0.6f;
    Step();
    EXPECT_FLOAT_EQ(train()._TrainSpeed->Speed, 8.6f);
    EXPECT_EQ(train().TrainSpeedLabel->Text(), "8 km/h");
}

TEST_F(TrainTest, FollowersGetTheSpeedOnlyWhenItChanged) {
    Start();
    auto followers = engine.FindObject("Train")->GetComponentsInChildren<platform::PathFollower>();
    ASSERT_EQ(followers.size(), 4u);
    Step();
    for (auto* follower : followers) {
        EXPECT_EQ(follower->speed, 6.0f);
    }
    followers[2]->speed = 99.0f;  // nobody pushes an unchanged speed
    Step();
    EXPECT_EQ(followers[2]->speed, 99.0f);
    game().curLvlSpeed = 2;
    StepFrames(2);
    EXPECT_EQ(followers[2]->speed, 7.0f);
    EXPECT_EQ(train()._TrainSpeed->m_prevSpeed, 7.0f);
}

TEST_F(TrainTest, AddSpeedRaisesTheLevelAndSetsTheSpeedAtOnce) {
    Start();
    TapToSpeed::Instance->_currentMult = 10.0f;
    train().AddSpeed();
    EXPECT_EQ(game().curLvlSpeed, 2);
    EXPECT_EQ(train()._TrainSpeed->Speed, 7.0f);  // no factor, no tap term
    Step();
    EXPECT_GT(train()._TrainSpeed->Speed, 7.0f);  // the next composition restores the whole expression

    // Keys 2 and 3 both raise the level; key 1 reveals a wagon without raising the wagon level.
    input().QueueKeyDown(platform::Key::Digit2);
    input().QueueKeyDown(platform::Key::Digit3);
    input().QueueKeyDown(platform::Key::Digit1);
    Step();
    EXPECT_EQ(game().curLvlSpeed, 4);
    EXPECT_TRUE(WagonAt(0).IsBuyed);
    EXPECT_EQ(game().curLvlVagon, 1);
}

TEST_F(TrainTest, WagonsShowFromTheStoreAndTheNextPurchaseRevealsTheFirstNotBought) {
    engine.Prefs().SetInt("curLvlVagon_1", 2);  // level 2 has bought the first wagon
    engine.Prefs().SetInt("IsBuyedVagon_11", 1);
    engine.Prefs().SetInt("IsBuyedVagon_21", 2);  // no flag at all: the level decides, and it has not bought it
    Start();
    EXPECT_TRUE(WagonAt(0).IsBuyed);
    EXPECT_TRUE(WagonAt(0).SelfConnector->ActiveSelf());
    EXPECT_TRUE(WagonAt(0).SelfCollider->Enabled());
    EXPECT_TRUE(WagonAt(0).SelfMeshrender->Enabled());
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(WagonAt(i).IsBuyed);
        EXPECT_TRUE(WagonAt(i).Object().ActiveSelf());  // a hidden wagon keeps its own object active
        EXPECT_FALSE(WagonAt(i).SelfConnector->ActiveSelf());
        EXPECT_FALSE(WagonAt(i).SelfCollider->Enabled());
        EXPECT_FALSE(WagonAt(i).SelfMeshrender->Enabled());
    }
    EXPECT_EQ(train().countVagonsActive, 1);

    train().AddVagon();
    EXPECT_TRUE(WagonAt(1).IsBuyed);
    EXPECT_TRUE(WagonAt(1).BuyVagonVFX->ActiveSelf());
    EXPECT_FALSE(engine.Prefs().HasKey("IsBuyedVagon_31"));
    engine.NotifyPause(true);  // saved on pause, not at the purchase
    EXPECT_EQ(engine.Prefs().GetInt("IsBuyedVagon_21"), 1);
    EXPECT_EQ(engine.Prefs().GetInt("IsBuyedVagon_31"), 0);

    train().AddVagon();
    platform::Log::ClearCapture();
    train().AddVagon();  // past the end: nothing changes, one line
    EXPECT_EQ(train().countVagonsActive, 3);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines().back(), "TrainController.AddVagon: index 3 is out of range of allVagons (3 wagons)");
}

}  // namespace
}  // namespace corvalen::testing
