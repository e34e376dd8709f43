// Tests for distances: the largest distance in each model, alpha ignored, and the array distance's length rules.
#include "colour/colorDistances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace corvalen {
namespace {

using platform::Color;

// Measures pairs whose distance can be worked out by hand, through both the per-model functions
// and the overload that picks a model from a colorSpace value. Components count on a 0 to 255
// scale, so one fully changed component is worth 255 and several combine as the root of their
// squares. The array overloads take their numbers unscaled and answer 0 for the lengths they do
// not measure.
TEST(ColorDistancesTest, BlackAndWhiteAreFurthestApartInRgbAndRyb) {
    const float largest = 255.0f * std::sqrt(3.0f);
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors_inRGB_colorSpace(Color::Black(), Color::White()), largest);
    // The root is 441.673 to three decimals, so the two-decimal figure is 0.003 off and needs the
    // 0.005 tolerance.
    EXPECT_NEAR(colorDistances::distBetweenColors(Color::Black(), Color::White(), colorSpace::RGB), 441.67f, 0.005f);
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors_inRYB_colorSpace(Color::Black(), Color::White()), largest);
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors(Color::Red(), Color::Red(), colorSpace::RYB), 0.0f);
}

TEST(ColorDistancesTest, EachModelMeasuresInItsOwnComponents) {
    // Yellow and green light are one channel apart, but in paint green adds a whole blue component.
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors_inRGB_colorSpace(Color::Yellow(), Color::Green()), 255.0f);
    // In paint, yellow is (0, 1, 0) and green is (0, 1, 1), so blue is the one component that
    // changes.
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors_inRYB_colorSpace(Color::Yellow(), Color::Green()), 255.0f);
    // Green loses only its yellow component to become blue paint, while in light one channel falls
    // and another rises.
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors_inRYB_colorSpace(Color::Green(), Color::Blue()), 255.0f);
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors_inRGB_colorSpace(Color::Green(), Color::Blue()),
                    255.0f * std::sqrt(2.0f));
    // Black and white differ only in the key; red and cyan in everything but it.
    EXPECT_FLOAT_EQ(colorDistances::distBetweenColors_inCMYK_colorSpace(Color::Black(), Color::White()), 255.0f);
    // In ink, red is (0, 1, 1, 0) and cyan is (1, 0, 0, 0): three components differ by 255 each.
    EXPECT_FLOAT_EQ(
        colorDistances::distBetweenColors(Color::Red(), Color{0.0f, 1.0f, 1.0f}, static_cast<colorSpace>(5)),
        255.0f * std::sqrt(3.0f));
}

TEST(ColorDistancesTest, AlphaTakesNoPart) {
    // The alphas are a full unit apart, which would add 255 if alpha counted.
    EXPECT_EQ(colorDistances::distBetweenColors(Color{0.2f, 0.4f, 0.6f, 0.0f}, Color{0.2f, 0.4f, 0.6f, 1.0f},
                                                colorSpace::RGB),
              0.0f);
}

TEST(ColorDistancesTest, ArraysOfOneToFourComponentsHaveADistance) {
    EXPECT_EQ(colorDistances::distBetweenColors(std::vector<float>{3.0f}, std::vector<float>{7.0f}), 4.0f);
    // Swapping the operands must not turn the 4 into -4.
    EXPECT_EQ(colorDistances::distBetweenColors(std::vector<float>{7.0f}, std::vector<float>{3.0f}), 4.0f);
    EXPECT_EQ(colorDistances::distBetweenColors(std::vector<float>{0.0f, 0.0f}, std::vector<float>{3.0f, 4.0f}), 5.0f);
    EXPECT_EQ(colorDistances::distBetweenColors(std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f},
                                                std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f}),
              2.0f);
    EXPECT_EQ(colorDistances::distBetweenColors(std::vector<float>{1.0f, 2.0f}, std::vector<float>{1.0f, 2.0f, 3.0f}),
              0.0f);
    // Five components are too many to measure, so 0 comes back although each pair differs by 9: a
    // 0 does not prove that two arrays are equal.
    EXPECT_EQ(colorDistances::distBetweenColors(std::vector<float>(5, 0.0f), std::vector<float>(5, 9.0f)), 0.0f);
    EXPECT_EQ(colorDistances::distBetweenColors(std::vector<float>{}, std::vector<float>{}), 0.0f);
}

}  // namespace
}  // namespace corvalen
