// Tests for colour mixing: light mixing in RGB, paint mixing in RYB, quantities, and the colours a mix
// that cannot be made gives in each model.
#include "colour/colorMixing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "colour/ColourMatchers.h"

namespace corvalen {
namespace {

using colourtest::IsColor;
using platform::Color;

// Mixes lists of colours in a model's own components and compares the results, brought back to
// RGB, for the different averaging methods. Quantities weigh the colours unless the final flag
// sets them aside, and their count has to match that of the colours. When it does not, a list of
// several colours gives the model's all-zero components, which look black in RGB and RYB but white
// in CMYK.
TEST(ColorMixingTest, RedAndBlueLightMixByEachMethod) {
    const std::vector<Color> colours{Color::Red(), Color::Blue()};
    const Color purple{0.5f, 0.0f, 0.5f};
    const Color magenta{1.0f, 0.0f, 1.0f};
    // Each colour supplies half of the mix, so red and blue both end at 0.5.
    EXPECT_THAT(colorMixing::mixColors(colours, colorSpace::RGB, mixingMethod::spaceAveraging), IsColor(purple));
    EXPECT_THAT(colorMixing::mixColors(colours, colorSpace::RGB, mixingMethod::colorAveraging), IsColor(purple));
    EXPECT_THAT(colorMixing::mixColors(colours, colorSpace::RGB, mixingMethod::colorComponentAveraging),
                IsColor(magenta));
    // The larger components are raised to full strength while their ratio is kept, so equal red
    // and blue become 1 and 1.
    EXPECT_THAT(colorMixing::mixColors(colours, colorSpace::RGB, mixingMethod::eachAsPercentOfMax), IsColor(magenta));
}

TEST(ColorMixingTest, YellowAndBluePaintMakeGreen) {
    // The paint average is (0, 0.5, 0.5), and equal yellow and blue turn into green at half
    // strength.
    EXPECT_THAT(colorMixing::mixColors({Color::Yellow(), Color::Blue()}, colorSpace::RYB, mixingMethod::spaceAveraging),
                IsColor(Color{0.0f, 0.5f, 0.0f}));
    // An empty quantity list is accepted here because the flag says to ignore quantities. This
    // method brings the strongest paint component to full, hence full green and not half.
    EXPECT_THAT(colorMixing::mixColors_inRYB_colorSpace({Color::Yellow(), Color::Blue()}, {},
                                                        mixingMethod::eachAsPercentOfMax, true),
                IsColor(Color::Green()));
}

TEST(ColorMixingTest, QuantitiesWeighTheColours) {
    // The total is 4, so red contributes 1/4 and blue 3/4.
    EXPECT_THAT(colorMixing::mixColors({Color::Red(), Color::Blue()}, {1.0f, 3.0f}, colorSpace::RGB,
                                       mixingMethod::spaceAveraging),
                IsColor(Color{0.25f, 0.0f, 0.75f}));
    // Green has a quantity of 0 and adds nothing to the total either: red and blue share a total
    // of 2, not a count of 3.
    EXPECT_THAT(colorMixing::mixColors({Color::Red(), Color::Green(), Color::Blue()}, {1.0f, 0.0f, 1.0f},
                                       colorSpace::RGB, mixingMethod::colorAveraging),
                IsColor(Color{0.5f, 0.0f, 0.5f}));
    // The quantities are not ignored here, so the same colours mix differently with the flag off and on.
    EXPECT_THAT(colorMixing::mixColors({Color::Red(), Color::Blue()}, {1.0f, 3.0f}, colorSpace::RGB,
                                       mixingMethod::colorAveraging, true),
                IsColor(Color{0.5f, 0.0f, 0.5f}));
    // Ink: white and black at equal amounts average to a half key, a mid grey.
    EXPECT_THAT(colorMixing::mixColors_inCMYK_colorSpace({Color::White(), Color::Black()}, {1.0f, 1.0f},
                                                         mixingMethod::colorAveraging, false),
                IsColor(Color{0.5f, 0.5f, 0.5f}));
}

TEST(ColorMixingTest, MismatchedQuantitiesGiveTheZeroArrayOfTheModel) {
    // Three colours against two quantities cannot be paired up, which holds for the four mixes
    // that use this list.
    const std::vector<Color> three{Color::Red(), Color::Green(), Color::Blue()};
    EXPECT_THAT(colorMixing::mixColors(three, {1.0f, 1.0f}, colorSpace::RGB, mixingMethod::colorAveraging),
                IsColor(Color::Black()));
    EXPECT_THAT(colorMixing::mixColors(three, {1.0f, 1.0f}, colorSpace::RYB, mixingMethod::colorAveraging),
                IsColor(Color::Black()));
    // Zero ink, key included, is blank paper, so the same failure shows as white here.
    EXPECT_THAT(colorMixing::mixColors(three, {1.0f, 1.0f}, colorSpace::CMYK, mixingMethod::colorAveraging),
                IsColor(Color::White()));
    // A model value of 3 fails in the same way as CMYK, to white.
    EXPECT_THAT(colorMixing::mixColors(three, {1.0f, 1.0f}, static_cast<colorSpace>(3), mixingMethod::colorAveraging),
                IsColor(Color::White()));
    // A single colour is returned as it is, made opaque, even though two quantities were passed:
    // the mismatch does not lead to black here.
    EXPECT_THAT(colorMixing::mixColors({Color{0.2f, 0.4f, 0.6f, 0.1f}}, {1.0f, 1.0f}, colorSpace::RGB,
                                       mixingMethod::colorAveraging),
                IsColor(Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST(ColorMixingTest, AnEmptyListMixesToBlack) {
    // With nothing to average, the result is black and not an error or a division by zero.
    EXPECT_THAT(colorMixing::mixColors({}, colorSpace::RYB, mixingMethod::colorAveraging), IsColor(Color::Black()));
}

}  // namespace
}  // namespace corvalen
