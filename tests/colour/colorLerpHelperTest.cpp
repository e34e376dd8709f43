// Tests for guided colour blends measured in a model: the guide distances per model, factors from a velocity
// or from a travel time, and a blend driven to its end colour.
#include "colour/colorLerpHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "colour/ColourMatchers.h"
#include "colour/colorLerping.h"
#include "platform/core/Time.h"

namespace corvalen {
namespace {

using colourtest::IsColor;
using platform::Color;

// Follows a guided blend from distance to factor. calcGuideDistance measures between two of the
// start, current and end colours in a model, calcLerpVelocity spreads a distance over a travel
// time in frames, and calcLerpValue divides that velocity by the distance still left to the end.
// The last test chains them with colorLerp, feeding each blended colour back in as the current
// one. Times in seconds depend on the frame rate, so the timing test first clears the active Time.
TEST(ColorLerpHelperTest, GuideDistancesAreMeasuredInTheModel) {
    const Color start = Color::Yellow();
    const Color curr = Color::Green();
    const Color end = Color::Blue();
    // Yellow (1, 1, 0) and blue (0, 0, 1) differ in all three light channels.
    EXPECT_FLOAT_EQ(
        colorLerpHelper::calcGuideDistance(start, curr, end, colorSpace::RGB, guideDistance::distBetween_StartAndEnd),
        255.0f * std::sqrt(3.0f));
    // In paint the same pair is (0, 1, 0) and (0, 0, 1), so only two components differ and the
    // distance is shorter.
    EXPECT_FLOAT_EQ(
        colorLerpHelper::calcGuideDistance(start, curr, end, colorSpace::RYB, guideDistance::distBetween_StartAndEnd),
        255.0f * std::sqrt(2.0f));
    // Green paint is (0, 1, 1), so only its yellow is left to lose on the way to blue.
    EXPECT_FLOAT_EQ(
        colorLerpHelper::calcGuideDistance(start, curr, end, colorSpace::RYB, guideDistance::distBetween_CurrAndEnd),
        255.0f);
    EXPECT_FLOAT_EQ(
        colorLerpHelper::calcGuideDistance(start, curr, end, colorSpace::RGB, guideDistance::distBetween_StartAndCurr),
        255.0f);
    // Yellow (0, 0, 1, 0) to blue (1, 1, 0, 0) in ink.
    EXPECT_FLOAT_EQ(
        colorLerpHelper::calcGuideDistance(start, curr, end, colorSpace::CMYK, guideDistance::distBetween_StartAndEnd),
        255.0f * std::sqrt(3.0f));
}

TEST(ColorLerpHelperTest, TheOtherSelectorGivesTheModelsFixedDistance) {
    const Color c = Color::Red();
    // With one colour in all three places any measured distance would be 0, so the result has to
    // be the fixed one.
    EXPECT_EQ(colorLerpHelper::calcGuideDistance(c, c, c, colorSpace::RGB, guideDistance::distBetween_Other),
              441.67294f);
    // A selector of -1 is treated like distBetween_Other.
    EXPECT_EQ(colorLerpHelper::calcGuideDistance(c, c, c, colorSpace::RYB, static_cast<guideDistance>(-1)), 441.67294f);
    EXPECT_EQ(colorLerpHelper::calcGuideDistance(c, c, c, colorSpace::CMYK, guideDistance::distBetween_Other), 255.0f);
    // A model value of 8 takes the CMYK distance, 255, and not the 441.67294 of RGB and RYB.
    EXPECT_EQ(colorLerpHelper::calcGuideDistance(c, c, c, static_cast<colorSpace>(8), guideDistance::distBetween_Other),
              255.0f);
}

TEST(ColorLerpHelperTest, FactorsComeFromAVelocityOrATravelTime) {
    // The start colour takes no part in the factor.
    EXPECT_FLOAT_EQ(
        colorLerpHelper::calcLerpValue(Color::Red(), Color::Black(), Color::White(), 44.167294f, colorSpace::RGB),
        0.1f);
    // Only the start differs between the two calls, and the factors must match exactly.
    EXPECT_EQ(
        colorLerpHelper::calcLerpValue(Color::Green(), Color::Black(), Color::White(), 44.167294f, colorSpace::RGB),
        colorLerpHelper::calcLerpValue(Color::Blue(), Color::Black(), Color::White(), 44.167294f, colorSpace::RGB));
    // 441.67294 over ten frames gives 44.167294 a frame, a tenth of the distance from black to
    // white.
    EXPECT_FLOAT_EQ(colorLerpHelper::calcLerpValue(Color::Black(), Color::Black(), Color::White(), 441.67294f, 10.0f,
                                                   unitOfTime::frames, updateLocation::update, colorSpace::RGB),
                    0.1f);
    // 0.2 s of fixed steps is ten frames; the ink distance of black and white is 255.
    EXPECT_FLOAT_EQ(colorLerpHelper::calcLerpValue(Color::Black(), Color::Black(), Color::White(), 255.0f, 0.2f,
                                                   unitOfTime::seconds, updateLocation::fixedUpdate, colorSpace::CMYK),
                    0.1f);
    // The current colour is already the end, so no distance is left to divide by; the factor is 1,
    // which finishes the blend.
    EXPECT_EQ(colorLerpHelper::calcLerpValue(Color::Black(), Color::White(), Color::White(), 1.0f, colorSpace::RYB),
              1.0f);
    // A negative velocity is held at 0, so the blend stands still and does not run backwards.
    EXPECT_EQ(colorLerpHelper::calcLerpValue(Color::Black(), Color::Black(), Color::White(), -1.0f, colorSpace::RYB),
              0.0f);
}

TEST(ColorLerpHelperTest, TimingMatchesTheValueHelpers) {
    // With no active Time, half a second counts as 25 fixed steps or 30 updates, that is 50 and 60
    // a second.
    platform::Time::SetActive(nullptr);
    EXPECT_FLOAT_EQ(colorLerpHelper::secondsToFrames(0.5f, updateLocation::fixedUpdate), 25.0f);
    EXPECT_FLOAT_EQ(colorLerpHelper::timeToFrames(0.5f, unitOfTime::seconds, updateLocation::update), 30.0f);
    // A time already in frames passes through unchanged, whatever the update location.
    EXPECT_EQ(colorLerpHelper::timeToFrames(7.0f, unitOfTime::frames, updateLocation::fixedUpdate), 7.0f);
    // 0.2 s is ten fixed steps, and 255 / 10 = 25.5.
    EXPECT_FLOAT_EQ(colorLerpHelper::calcLerpVelocity(255.0f, 0.2f, unitOfTime::seconds, updateLocation::fixedUpdate),
                    25.5f);
    // Without a unit the time counts as frames: 255 / 5 = 51.
    EXPECT_EQ(colorLerpHelper::calcLerpVelocity(255.0f, 5.0f), 51.0f);
}

TEST(ColorLerpHelperTest, AGuidedPaintBlendReachesItsEndColourOnTime) {
    // Yellow to blue through green, measured and blended in RYB over five frames: each frame covers a fifth of
    // the way, so the factors are 1/5, 1/4, 1/3, 1/2 and 1.
    const Color start = Color::Yellow();
    const Color end = Color::Blue();
    const float guide =
        colorLerpHelper::calcGuideDistance(start, start, end, colorSpace::RYB, guideDistance::distBetween_StartAndEnd);
    // The guide is 255 times the root of 2, about 360.6, so each frame covers about 72.1. The
    // velocity is set once and stays the same for the whole blend.
    const float velocity = colorLerpHelper::calcLerpVelocity(guide, 5.0f);
    Color current = start;
    for (int frame = 1; frame <= 5; ++frame) {
        // The factor has to be worked out again from the current colour each frame, because it is
        // a share of what is left and not of the whole way.
        const float t = colorLerpHelper::calcLerpValue(start, current, end, velocity, colorSpace::RYB);
        // At frame 2, four fifths remain and one fifth is due, which gives 1/4 = 1 / (6 - 2).
        EXPECT_FLOAT_EQ(t, 1.0f / static_cast<float>(6 - frame)) << "frame " << frame;
        current = colorLerping::colorLerp(current, end, t, colorSpace::RYB);
    }
    // The last factor is 1, so the blend lands on the end colour with nothing left over.
    EXPECT_EQ(current, end);
}

}  // namespace
}  // namespace corvalen
