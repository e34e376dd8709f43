// The tap boost: float sums, the cap, the drain, and which touches count.
#include <gtest/gtest.h>

#include "platform/ui/UiSystem.h"
#include "support/TrackFixture.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"
#include "train/TapRipple.h"
#include "train/TapToSpeed.h"

namespace corvalen::testing {
namespace {

using platform::Vector2;

class TapToSpeedTest : public TrackFixture {
protected:
    void SetUp() override { Start(); }
    TapToSpeed& tap() { return *TapToSpeed::Instance; }

    void Touch(Vector2 point) {
        input().QueueTouchDown(0, point);
        Step();
        input().QueueTouchUp(0, point);
        Step();
    }
    int TapCues() const { return Cues("tap"); }
    // The ripples showing now.
    std::vector<TapRipple*> Ripples() {
        std::vector<TapRipple*> shown;
        for (TapRipple* ripple : engine.FindComponents<TapRipple>()) {
            if (ripple->Object().ActiveInHierarchy()) {
                shown.push_back(ripple);
            }
        }
        return shown;
    }
};

TEST_F(TapToSpeedTest, TapsAddInFloatUpToTheCap) {
    for (int i = 0; i < 10; ++i) {
        tap().AddTime();
    }
    EXPECT_EQ(tap()._currentMult, 5.9999995f);
    EXPECT_FALSE(tap()._reachedMaxMult);
    tap().AddTime();
    EXPECT_EQ(tap()._currentMult, 6.5999994f);
    EXPECT_TRUE(tap()._reachedMaxMult);
    for (int i = 0; i < 60; ++i) {
        tap().AddTime();
    }
    EXPECT_EQ(tap()._currentMult, 35.0f);
    EXPECT_EQ(TapCues(), 71);

    tap().DisableReachedMaxMult();
    EXPECT_EQ(tap()._currentMult, 5.99f);
    EXPECT_FALSE(tap()._reachedMaxMult);
}

TEST_F(TapToSpeedTest, OneTapDrainsToExactlyZeroAndTheSpeedReturns) {
    const std::string before = train().TrainSpeedLabel->Text();
    tap().AddTime();
    StepFrames(12);  // 0.2 s at 3 per second
    EXPECT_EQ(tap()._currentMult, 0.0f);
    StepFrames(5);
    EXPECT_EQ(tap()._currentMult, 0.0f);
    EXPECT_EQ(train().TrainSpeedLabel->Text(), before);
}

TEST_F(TapToSpeedTest, KeyAMakesOneHundredTaps) {
    input().QueueKeyDown(platform::Key::A);
    Step();
    EXPECT_NEAR(tap()._currentMult, 35.0f - 3.0f / 60.0f, 1e-5f);  // capped, then this frame's drain
    EXPECT_TRUE(tap()._reachedMaxMult);
    EXPECT_EQ(TapCues(), 100);
}

TEST_F(TapToSpeedTest, OnlyATouchDownOnTheTapZoneOutsideTheInterfaceCounts) {
    const Vector2 centre{540, 960};  // straight down onto the tap area
    Touch(centre);
    EXPECT_EQ(TapCues(), 1);

    // Held down: counts once.
    input().QueueTouchDown(0, centre);
    StepFrames(5);
    EXPECT_EQ(TapCues(), 2);
    // A second finger while the first is held is not looked at.
    input().QueueTouchDown(1, centre);
    Step();
    EXPECT_EQ(TapCues(), 2);
    input().QueueTouchUp(1, centre);
    input().QueueTouchUp(0, centre);
    StepFrames(2);

    // Past the edge of the tap area the ray meets nothing tagged "TapZone".
    Touch(Vector2{540, 1910});
    EXPECT_EQ(TapCues(), 2);
    // On a button of the interface: ignored.
    const auto button = platform::UiSystem::Of(engine).ScreenCentreOf("World1Button");
    ASSERT_TRUE(button.has_value());
    Touch(*button);
    EXPECT_EQ(TapCues(), 2);
}

TEST_F(TapToSpeedTest, ARippleAnswersAnAcceptedTapOnlyOnTheGroundWhereItLandedAndGoes) {
    // Refused touches and the debug taps show nothing.
    Touch(Vector2{540, 1910});
    const auto button = platform::UiSystem::Of(engine).ScreenCentreOf("World1Button");
    ASSERT_TRUE(button.has_value());
    Touch(*button);
    engine.GetInput().QueueKeyDown(platform::Key::A);
    Step();
    EXPECT_TRUE(Ripples().empty());

    const Vector2 point{700, 1100};
    input().QueueTouchDown(0, point);
    Step();
    ASSERT_EQ(Ripples().size(), 1u);
    // On the ground, under the touch as the camera sees it.
    const platform::SceneObject& ripple = Ripples().front()->Object();
    EXPECT_NEAR(ripple.Position().y, 0.0f, 1e-3f);
    const platform::Vector3 seen = platform::Camera::Main(engine)->WorldToScreenPoint(ripple.Position());
    EXPECT_NEAR(seen.x, point.x, 0.5f);
    EXPECT_NEAR(seen.y, point.y, 0.5f);
    // Held down, the finger makes no second ripple; the first is gone once its time is over.
    StepSeconds(TapRipple::Seconds + 0.05);
    EXPECT_TRUE(Ripples().empty());
    input().QueueTouchUp(0, point);
    Step();
    EXPECT_TRUE(Ripples().empty());

    // The next tap plays the spent ripple again from its start, where it lands; one still playing is not taken.
    const Vector2 next{500, 1150};
    Touch(next);
    ASSERT_EQ(Ripples().size(), 1u);
    EXPECT_EQ(Ripples().front(), ripple.GetComponent<TapRipple>());
    EXPECT_LT(ripple.LocalScale().x, 0.5f);
    const platform::Vector3 replayed = platform::Camera::Main(engine)->WorldToScreenPoint(ripple.Position());
    EXPECT_NEAR(replayed.x, next.x, 0.5f);
    EXPECT_NEAR(replayed.y, next.y, 0.5f);
    Touch(point);
    EXPECT_EQ(Ripples().size(), 2u);
    EXPECT_EQ(engine.FindComponents<TapRipple>().size(), 2u);
}

}  // namespace
}  // namespace corvalen::testing
