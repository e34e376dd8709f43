// The doubled-speed boost: grants, stacking, the fill bar and the diamond price.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "services/AdsController.h"
#include "support/WorldFixture.h"
#include "train/X2SpeedController.h"

namespace corvalen::testing {
namespace {

// Runs the doubled-speed boost inside the started world, on an object of its own with a hand-made
// bar image. Each grant adds 60 s to CurrentCountSpeed and sets SpeedKofX2 to 2; frames drain the
// count, move the bar and bring the factor back to 1 at the end.
class X2SpeedControllerTest : public WorldFixture {
protected:
    void SetUp() override {
        Start();
        boost = &engine.CreateObject("Boost").AddComponent<X2SpeedController>();
        boost->FillAmountSpeed = &engine.CreateObject("Bar").AddComponent<platform::Image>();
    }
    X2SpeedController* boost = nullptr;
};

TEST_F(X2SpeedControllerTest, AGrantDoublesAtOnceAndRunsOutAfterSixtySeconds) {
    boost->GetSpeedFromAds();
    EXPECT_EQ(boost->SpeedKofX2, 2.0f);
    Step();
    // The bar is full at 180 s, so 60 s fill a third; the tolerance covers the one frame already
    // drained.
    EXPECT_NEAR(boost->FillAmountSpeed->FillAmount(), 1.0f / 3.0f, 1e-3f);
    StepSeconds(59.9);
    EXPECT_EQ(boost->SpeedKofX2, 2.0f);
    StepSeconds(0.2);
    EXPECT_EQ(boost->SpeedKofX2, 1.0f);
    EXPECT_LE(boost->FillAmountSpeed->DrawnFillAmount(), 0.0f);
}

TEST_F(X2SpeedControllerTest, GrantsStackAndTheBarStaysFullAboveItsMaximum) {
    boost->GetReward();
    StepSeconds(40.0);  // 20 s left
    boost->GetReward();
    // The second grant adds to what is left: 20 + 60 = 80 s.
    EXPECT_NEAR(boost->CurrentCountSpeed, 80.0f, 0.05f);
    EXPECT_EQ(boost->SpeedKofX2, 2.0f);

    for (int i = 0; i < 3; ++i) {
        boost->GetReward();
    }
    // Three more grants give 80 + 3 x 60 = 260 s, so the count itself is not capped at the bar's
    // 180 s.
    EXPECT_NEAR(boost->CurrentCountSpeed, 260.0f, 0.05f);
    StepSeconds(79.0);  // 181 s left
    EXPECT_EQ(boost->FillAmountSpeed->DrawnFillAmount(), 1.0f);
    // 181 s less 2 s leaves 179 s, just under the full bar.
    StepSeconds(2.0);
    EXPECT_LT(boost->FillAmountSpeed->DrawnFillAmount(), 1.0f);
}

// The time added here fills the bar, but the factor stays at 1.
TEST_F(X2SpeedControllerTest, AddSpeedLengthensWithoutDoubling) {
    boost->AddSpeed();
    Step();
    EXPECT_EQ(boost->SpeedKofX2, 1.0f);
    EXPECT_GT(boost->FillAmountSpeed->FillAmount(), 0.3f);
}

TEST_F(X2SpeedControllerTest, FiveDiamondsBuyAGrantAndFourDoNot) {
    game().curDiamond = 4;
    boost->GetSpeedWithDiamonds();
    EXPECT_EQ(boost->SpeedKofX2, 1.0f);
    EXPECT_EQ(game().curDiamond, 4);
    game().curDiamond = 5;
    boost->GetSpeedWithDiamonds();
    EXPECT_EQ(boost->SpeedKofX2, 2.0f);
    EXPECT_EQ(game().curDiamond, 0);
    EXPECT_EQ(boost->CurrentCountSpeed, 60.0f);
}

TEST_F(X2SpeedControllerTest, TheVideoRequestOnlyAsksTheDispatcher) {
    boost->GetSpeedWithAds();
    EXPECT_EQ(AdsController::Instance->CurTypeAd, typeAd::x2Speed);
    EXPECT_EQ(boost->SpeedKofX2, 1.0f);
    EXPECT_EQ(boost->CurrentCountSpeed, 0.0f);
}

}  // namespace
}  // namespace corvalen::testing
