// Tests for guided blends: a float driven frame by frame lands exactly on its target, travel times convert to
// frames from the running engine's time (with the documented fallback), and each type's guide distance.
#include "colour/lerpHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

namespace corvalen {
namespace {

using platform::Color;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Runs the blend helpers in the order a caller would: a guide distance, then a velocity (distance
// per frame), then a blend factor (velocity over the distance left) applied anew in each frame.
// Further tests take the stages one at a time for floats, vectors, arrays and colours. Conversion
// from seconds depends on platform::Time::Active(), which is shared state, so those tests run in
// fixtures that set it up or clear it.
TEST(LerpHelperTest, AGuidedFloatBlendStepsByTheVelocityAndLandsOnTheTarget) {
    const float start = 0.0f;
    const float end = 10.0f;
    const float guide = lerpHelper::calcGuideDistance(start, start, end, guideDistance::distBetween_StartAndEnd);
    ASSERT_EQ(guide, 10.0f);
    const float velocity = lerpHelper::calcLerpVelocity(guide, 10.0f);
    ASSERT_EQ(velocity, 1.0f);

    float current = start;
    for (int frame = 1; frame <= 10; ++frame) {
        // The factor has to be worked out again in every frame because the distance left shrinks.
        // Before frame 1 it is 10, giving 1/10; before frame 10 it is 1, giving 1. A constant
        // factor would slow down and not arrive.
        const float t = lerpHelper::calcLerpValue(current, end, velocity);
        EXPECT_FLOAT_EQ(t, 1.0f / static_cast<float>(11 - frame)) << "frame " << frame;
        current = current + (end - current) * t;
        // Exact equality is meant here: stepping by one whole unit must not leave rounding drift
        // that would keep the value just short of the target.
        EXPECT_EQ(current, static_cast<float>(frame)) << "frame " << frame;
    }
    // Arrived: nothing left to cover, so the factor stays at 1 and the value stays put.
    EXPECT_EQ(lerpHelper::calcLerpValue(current, end, velocity), 1.0f);
    // With no distance left the sign of the velocity decides: forward reads as finished, backward
    // as not started.
    EXPECT_EQ(lerpHelper::calcLerpValue(current, end, -velocity), 0.0f);
}

TEST(LerpHelperTest, BlendFactorsAreClampedAndRefuseMismatchedArrays) {
    // 25 / 10 is 2.5, held at 1 so that a fast blend cannot overshoot its target.
    EXPECT_EQ(lerpHelper::calcLerpValue(0.0f, 10.0f, 25.0f), 1.0f);
    EXPECT_EQ(lerpHelper::calcLerpValue(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(lerpHelper::calcLerpValue(Vector2{0.0f, 0.0f}, Vector2{3.0f, 4.0f}, 1.0f), 0.2f);
    // The two points are sqrt(9 + 16) = 5 apart, so 2.5 covers half of the way.
    EXPECT_FLOAT_EQ(lerpHelper::calcLerpValue(Vector3{0.0f, 3.0f, 0.0f}, Vector3{0.0f, 0.0f, 4.0f}, 2.5f), 0.5f);
    EXPECT_FLOAT_EQ(lerpHelper::calcLerpValue(Vector4{1.0f, 1.0f, 1.0f, 1.0f}, Vector4{}, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(lerpHelper::calcLerpValue(std::vector<float>{0.0f, 0.0f}, std::vector<float>{3.0f, 4.0f}, 1.0f),
                    0.2f);
    // Arrays of different lengths have no distance, and a factor of 0 leaves the blended value
    // where it is.
    EXPECT_EQ(lerpHelper::calcLerpValue(std::vector<float>{0.0f, 0.0f}, std::vector<float>{3.0f, 4.0f, 0.0f}, 1.0f),
              0.0f);
    EXPECT_FLOAT_EQ(lerpHelper::calcLerpValue(Color::Black(), Color::White(), lerpHelper::MaxColorDistance / 10.0f),
                    0.1f);
}

TEST(LerpHelperTest, GuideDistancesMeasureTheSelectedPair) {
    // One selector with the distance expected from it. The number types share one column because
    // their points sit at 0, 4 and 10 on a single axis; colours need a column of their own.
    struct Case {
        guideDistance GD;
        float floats;
        float colours;
    };
    // start 0, curr 4, end 10; colours: start black, curr red, end white.
    const float redToWhite = 255.0f * std::sqrt(2.0f);
    // The last two rows show the fallback: distBetween_Other and a number outside the enum both
    // measure curr to end for number types (10 - 4 = 6), but give the largest colour distance for
    // colours.
    const Case cases[] = {
        {guideDistance::distBetween_StartAndEnd, 10.0f, lerpHelper::MaxColorDistance},
        {guideDistance::distBetween_CurrAndEnd, 6.0f, redToWhite},
        {guideDistance::distBetween_StartAndCurr, 4.0f, 255.0f},
        {guideDistance::distBetween_Other, 6.0f, 441.67294f},
        {static_cast<guideDistance>(12), 6.0f, 441.67294f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.GD));
        EXPECT_FLOAT_EQ(lerpHelper::calcGuideDistance(0.0f, 4.0f, 10.0f, c.GD), c.floats);
        EXPECT_FLOAT_EQ(
            lerpHelper::calcGuideDistance(Vector2{0.0f, 0.0f}, Vector2{4.0f, 0.0f}, Vector2{10.0f, 0.0f}, c.GD),
            c.floats);
        // The points differ only in z here, and only in w for Vector4 below, so a distance that
        // skipped the last component would come out as 0.
        EXPECT_FLOAT_EQ(lerpHelper::calcGuideDistance(Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 4.0f},
                                                      Vector3{0.0f, 0.0f, 10.0f}, c.GD),
                        c.floats);
        EXPECT_FLOAT_EQ(lerpHelper::calcGuideDistance(Vector4{}, Vector4{0.0f, 0.0f, 0.0f, 4.0f},
                                                      Vector4{0.0f, 0.0f, 0.0f, 10.0f}, c.GD),
                        c.floats);
        EXPECT_FLOAT_EQ(lerpHelper::calcGuideDistance(std::vector<float>{0.0f}, std::vector<float>{4.0f},
                                                      std::vector<float>{10.0f}, c.GD),
                        c.floats);
        EXPECT_FLOAT_EQ(lerpHelper::calcGuideDistance(Color::Black(), Color::Red(), Color::White(), c.GD), c.colours);
    }
    // The constant must match the computed distance bit for bit, so a change to how colours are
    // measured has to change both.
    EXPECT_EQ(lerpHelper::MaxColorDistance, lerpHelper::distance(Color::Black(), Color::White()));
}

TEST(LerpHelperTest, DistancesOfArraysAndColours) {
    EXPECT_EQ(lerpHelper::euclideanDistance({0.0f, 0.0f}, {3.0f, 4.0f}), 5.0f);
    // -1 marks a length mismatch. No real distance is negative, so callers can tell it from the 0
    // of two empty arrays.
    EXPECT_EQ(lerpHelper::euclideanDistance({0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}), -1.0f);
    EXPECT_EQ(lerpHelper::euclideanDistance({}, {}), 0.0f);
    // Colour components are clamped to 0..255 and alpha is ignored.
    EXPECT_EQ(lerpHelper::distance(Color{2.0f, 0.0f, 0.0f, 0.0f}, Color::Black()), 255.0f);
    // The array form reads exactly three elements, whatever follows.
    EXPECT_EQ(lerpHelper::distance(std::vector<float>{0.0f, 0.0f, 0.0f, 100.0f}, std::vector<float>{0.0f, 3.0f, 4.0f}),
              5.0f);
    // Extra elements are ignored without complaint; a short array, below, has its missing
    // components filled with 0 and logs one line.
    EXPECT_EQ(lerpHelper::array_to_vector3({1.0f, 2.0f, 3.0f, 4.0f}), (Vector3{1.0f, 2.0f, 3.0f}));
    platform::Log::ClearCapture();
    EXPECT_EQ(lerpHelper::array_to_vector3({1.0f}), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(platform::Log::Captured().size(), 1u);
}

// platform::Time::Active() is a process-wide pointer, and these tests point it at a Time on their
// own stack. Resetting it in TearDown keeps one test's clock from setting the pace of the next,
// and lets the test without an engine rely on finding null.
class LerpTimingTest : public ::testing::Test {
protected:
    void TearDown() override { platform::Time::SetActive(nullptr); }
};

TEST_F(LerpTimingTest, SecondsBecomeFramesOfTheChosenLoop) {
    platform::Time time;
    // BeginFrame is what makes this clock the active one, as the assertion after it confirms.
    time.BeginFrame(1.0f / 60.0f);
    ASSERT_EQ(platform::Time::Active(), &time);
    EXPECT_FLOAT_EQ(lerpHelper::timeToFrames(0.5f, unitOfTime::seconds, updateLocation::update), 30.0f);
    // The fixed loop runs at 50 steps a second whatever the frame duration: 0.5 s is 25 steps.
    EXPECT_FLOAT_EQ(lerpHelper::secondsToFrames(0.5f, updateLocation::fixedUpdate), 25.0f);
    // A value outside the enum is treated as the update loop: 0.5 / (1/60) = 30.
    EXPECT_FLOAT_EQ(lerpHelper::secondsToFrames(0.5f, static_cast<updateLocation>(4)), 30.0f);
    // A time already given in frames passes through unchanged, fractions included.
    EXPECT_EQ(lerpHelper::timeToFrames(0.5f, unitOfTime::frames, updateLocation::update), 0.5f);
    EXPECT_FLOAT_EQ(lerpHelper::calcLerpVelocity(10.0f, 0.5f, unitOfTime::seconds, updateLocation::fixedUpdate), 0.4f);
    EXPECT_EQ(lerpHelper::calcLerpVelocity(10.0f, 4.0f, unitOfTime::frames, updateLocation::update), 2.5f);

    // The conversion reads the latest frame's duration, so one slow frame changes the count at
    // once: 0.5 / 0.1 = 5.
    time.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(lerpHelper::secondsToFrames(0.5f, updateLocation::update), 5.0f);
}

TEST_F(LerpTimingTest, WithoutAFrameDurationSecondsAssumeASixtiethOfASecond) {
    ASSERT_EQ(platform::Time::Active(), nullptr);
    EXPECT_FLOAT_EQ(lerpHelper::secondsToFrames(0.5f, updateLocation::update), 0.5f / lerpHelper::FallbackDeltaTime);
    EXPECT_FLOAT_EQ(lerpHelper::secondsToFrames(0.5f, updateLocation::fixedUpdate), 25.0f);

    // A paused engine reports frames of no time; the count stays finite.
    platform::Time paused;
    // The scale has to be 0 before the frame begins so that the frame reports no time. Dividing
    // 0.5 by that would give infinity; the fallback duration is used instead.
    paused.SetTimeScale(0.0f);
    paused.BeginFrame(1.0f / 30.0f);
    const float frames = lerpHelper::secondsToFrames(0.5f, updateLocation::update);
    EXPECT_TRUE(std::isfinite(frames));
    EXPECT_FLOAT_EQ(frames, 0.5f / lerpHelper::FallbackDeltaTime);
}

// Takes its clock from a full engine instead of a hand-made Time, which shows that stepping the
// engine alone is enough to feed the conversion.
class LerpEngineTimingTest : public testing::EngineFixture {};

TEST_F(LerpEngineTimingTest, TheRunningEnginesLastFrameSetsThePace) {
    Step(1.0f / 30.0f);
    // 0.5 / (1/30) = 15 frames, while the fixed count below stays at 25.
    EXPECT_FLOAT_EQ(lerpHelper::secondsToFrames(0.5f, updateLocation::update), 15.0f);
    EXPECT_FLOAT_EQ(lerpHelper::secondsToFrames(0.5f, updateLocation::fixedUpdate), 25.0f);
}

}  // namespace
}  // namespace corvalen
