// Tests that the value-first forms reach the operation they name with their own arguments: the receiver
// is ignored (chosen here to give a different answer if it were used) and in-place results are the argument.
#include "colour/colorEXT.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "colour/ColourMatchers.h"
#include "platform/base/Log.h"

namespace corvalen {
namespace {

using colourtest::IsColor;
using platform::Color;
using platform::Log;

// Calls the colorEXT forms, most of them with a leading receiver, and compares each result with
// what the remaining arguments alone should give. The two constants here serve as receivers whose
// values appear in no expected result, so an answer computed from them would stand out. In-place
// forms are checked by address, print forms through the captured log, and the rest by value.
const Color ignored{0.3f, 0.6f, 0.9f, 0.2f};
const std::vector<float> ignoredArray{9.0f, 9.0f, 9.0f, 9.0f};

TEST(ColorEXTTest, ConversionsForwardWithAndWithoutAReceiver) {
    // 0.5 scales to 127.5, which rounds to the even 128, hex 80.
    EXPECT_THAT(colorEXT::_float_to_hex(ignoredArray, {1.0f, 0.5f}), ::testing::ElementsAre("ff", "80"));
    // The receiver "zz" is not a base-16 number and would throw if it were parsed; "1ff" is 511
    // and is held to 255.
    EXPECT_THAT(colorEXT::_hex_to_255({"zz"}, {"1ff", "0a"}), ::testing::ElementsAre(255.0f, 10.0f));
    EXPECT_THAT(colorEXT::_255_to_float(ignoredArray, {51.0f}), ::testing::ElementsAre(51.0f / 255.0f));
    EXPECT_EQ(colorEXT::array_to_vector3(ignoredArray, {1.0f, 2.0f, 3.0f}), (platform::Vector3{1.0f, 2.0f, 3.0f}));
    // The array has three components: alpha is left out.
    EXPECT_THAT(colorEXT::color_to_array(ignored, Color::Red()), ::testing::ElementsAre(1.0f, 0.0f, 0.0f));
    // Green light is made of full yellow and full blue paint with no red.
    EXPECT_THAT(colorEXT::rgb255_to_ryb255(ignored, {0.0f, 255.0f, 0.0f}),
                ::testing::ElementsAre(0.0f, 255.0f, 255.0f));
    EXPECT_THAT(colorEXT::cmyk255_to_rgb255({0.0f, 255.0f, 255.0f, 0.0f}), ::testing::ElementsAre(255.0f, 0.0f, 0.0f));
}

TEST(ColorEXTTest, InPlaceFormsReturnTheArgumentNotTheReceiver) {
    std::vector<float> values{std::numeric_limits<float>::quiet_NaN(), 300.0f};
    // Comparing addresses tells the argument itself from a copy with equal contents, which a
    // comparison of values could not do.
    EXPECT_EQ(&colorEXT::nanCheck(ignoredArray, values), &values);
    EXPECT_EQ(&colorEXT::clamp(ignoredArray, values, 0.0f, 255.0f), &values);
    // The NaN has become 0 and the 300 has been cut to 255, so both calls changed the caller's
    // vector.
    EXPECT_THAT(values, ::testing::ElementsAre(0.0f, 255.0f));
    EXPECT_THAT(ignoredArray, ::testing::Each(9.0f));
}

TEST(ColorEXTTest, PrintFormsPutTheLabelAfterTheReceiver) {
    // The capture is shared and is compared as a whole below, so lines left by earlier tests would
    // make the match fail.
    Log::ClearCapture();
    colorEXT::print(ignored, "c", Color::Red());
    // No label is passed here: the first vector is the receiver, and the captured line starts with
    // the bare space that follows an empty label.
    colorEXT::print(platform::Vector2{5.0f, 5.0f}, platform::Vector2{1.0f, 2.0f});
    colorEXT::print(ignoredArray, "a", std::vector<float>{0.5f});
    EXPECT_THAT(Log::Captured(), ::testing::ElementsAre("c (1, 0, 0)", " (1, 2)", "a (0.5)"));
}

TEST(ColorEXTTest, ColourOperationsForwardWithAndWithoutAReceiver) {
    EXPECT_THAT(colorEXT::complimentary(ignored, Color::Red(), colorSpace::RYB), IsColor(Color::Green()));
    EXPECT_THAT(colorEXT::complimentary(ignored, std::vector<float>{0.25f}, 1), ::testing::ElementsAre(0.75f));
    EXPECT_FLOAT_EQ(colorEXT::distBetweenColors(ignored, Color::Black(), Color::White(), colorSpace::CMYK), 255.0f);
    EXPECT_EQ(colorEXT::distBetweenColors(ignored, std::vector<float>{3.0f}, std::vector<float>{7.0f}), 4.0f);
    // Yellow (0, 1, 0) and blue (0, 0, 1) average to (0, 0.5, 0.5) in paint, which is green at
    // half strength.
    EXPECT_THAT(
        colorEXT::mixColors(ignored, {Color::Yellow(), Color::Blue()}, colorSpace::RYB, mixingMethod::spaceAveraging),
        IsColor(Color{0.0f, 0.5f, 0.0f}));
    // The quantities total 4, so red has a quarter share and blue three quarters.
    EXPECT_THAT(colorEXT::mixColors(ignored, {Color::Red(), Color::Blue()}, {1.0f, 3.0f}, colorSpace::RGB,
                                    mixingMethod::colorAveraging),
                IsColor(Color{0.25f, 0.0f, 0.75f}));
    // The trailing true sets the quantities aside, and the same two colours share equally.
    EXPECT_THAT(colorEXT::mixColors(ignored, {Color::Red(), Color::Blue()}, {1.0f, 3.0f}, colorSpace::RGB,
                                    mixingMethod::colorAveraging, true),
                IsColor(Color{0.5f, 0.0f, 0.5f}));
    EXPECT_THAT(colorEXT::colorLerp(ignored, Color::Yellow(), Color::Blue(), 0.5f, colorSpace::RYB),
                IsColor(Color{0.0f, 0.5f, 0.0f}));
    EXPECT_THAT(colorEXT::colorLerp(ignored, {0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 6.0f}, 0.5f),
                ::testing::ElementsAre(1.0f, 2.0f, 3.0f));
}

TEST(ColorEXTTest, GuidedColourFormsForwardToTheModelHelpers) {
    const Color c = Color::Red();
    // All three colours are the same, so a measured distance would be 0; the 255 is the fixed
    // value for this model.
    EXPECT_EQ(colorEXT::calcGuideDistance(ignored, c, c, c, colorSpace::CMYK, guideDistance::distBetween_Other),
              255.0f);
    EXPECT_FLOAT_EQ(colorEXT::calcLerpValue(ignored, c, Color::Black(), Color::White(), 44.167294f, colorSpace::RGB),
                    0.1f);
    // 0.2 s of fixed steps is ten frames, so the velocity is 255 / 10 = 25.5, a tenth of the 255
    // between black and white in ink.
    EXPECT_FLOAT_EQ(colorEXT::calcLerpValue(ignored, c, Color::Black(), Color::White(), 255.0f, 0.2f,
                                            unitOfTime::seconds, updateLocation::fixedUpdate, colorSpace::CMYK),
                    0.1f);
    // Called without a receiver: 441.67294 over ten frames is 44.167294 a frame, a tenth of the
    // distance left in paint.
    EXPECT_FLOAT_EQ(colorEXT::calcLerpValue(c, Color::Black(), Color::White(), 441.67294f, 10.0f, unitOfTime::frames,
                                            updateLocation::update, colorSpace::RYB),
                    0.1f);
}

}  // namespace
}  // namespace corvalen
