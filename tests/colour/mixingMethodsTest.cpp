// Tests for the four mixing methods on component arrays: weights, zero quantities leaving an array out, the
// guards that refuse a mix, and the caller mistakes that are logged instead of read past.
#include "colour/mixingMethods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "colour/ColourMatchers.h"
#include "platform/base/Log.h"

namespace corvalen {
namespace {

using colourtest::FloatsAre;
using Arrays = std::vector<std::vector<float>>;

const std::vector<float> red{255.0f, 0.0f, 0.0f};
const std::vector<float> green{0.0f, 255.0f, 0.0f};
const std::vector<float> blue{0.0f, 0.0f, 255.0f};

struct MethodCase {
    mixingMethod method;
    std::vector<float> evenRedBlue;  // red and blue, one each
    std::vector<float> oneToThree;  // red 1, blue 3
};

const MethodCase methodCases[] = {
    {mixingMethod::spaceAveraging, {127.5f, 0.0f, 127.5f}, {63.75f, 0.0f, 191.25f}},
    {mixingMethod::colorAveraging, {127.5f, 0.0f, 127.5f}, {63.75f, 0.0f, 191.25f}},
    {mixingMethod::colorComponentAveraging, {255.0f, 0.0f, 255.0f}, {255.0f, 0.0f, 255.0f}},
    {mixingMethod::eachAsPercentOfMax, {255.0f, 0.0f, 255.0f}, {85.0f, 0.0f, 255.0f}},
};

TEST(MixingMethodsTest, EachMethodWeighsItsArraysByQuantity) {
    for (const MethodCase& c : methodCases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        EXPECT_THAT(mixingMethods::mixColors({red, blue}, c.method), FloatsAre(c.evenRedBlue));
        EXPECT_THAT(mixingMethods::mixColors({red, blue}, {1.0f, 1.0f}, c.method), FloatsAre(c.evenRedBlue));
        EXPECT_THAT(mixingMethods::mixColors({red, blue}, {1.0f, 3.0f}, c.method), FloatsAre(c.oneToThree));
        // Quantities that are ignored count as one each, whatever they say.
        EXPECT_THAT(mixingMethods::mixColors({red, blue}, {1.0f, 3.0f}, c.method, true), FloatsAre(c.evenRedBlue));
    }
    EXPECT_THAT(mixingMethods::mixColors({red, blue}, {1.0f, 3.0f}, static_cast<mixingMethod>(9)),
                FloatsAre({63.75f, 0.0f, 191.25f}));
}

TEST(MixingMethodsTest, AZeroQuantityLeavesItsArrayOut) {
    for (const MethodCase& c : methodCases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        const std::vector<float> without = mixingMethods::mixColors({red, blue}, c.method);
        EXPECT_THAT(mixingMethods::mixColors({red, green, blue}, {1.0f, 0.0f, 1.0f}, c.method), FloatsAre(without));
        // Even as the first array, which only starts the blend chain.
        EXPECT_THAT(mixingMethods::mixColors({green, red, blue}, {0.0f, 1.0f, 1.0f}, c.method), FloatsAre(without));
    }
}

TEST(MixingMethodsTest, OnlyAmountsWithinTheSmallestFloatsCountAsZero) {
    EXPECT_THAT(mixingMethods::colorAveraging({red, blue}, {1e-30f, 1e-30f}), FloatsAre({127.5f, 0.0f, 127.5f}));
    EXPECT_THAT(mixingMethods::colorAveraging({red, blue}, {1e-45f, 1e-45f}), FloatsAre({0.0f, 0.0f, 0.0f}));
}

TEST(MixingMethodsTest, SpaceAveragingChainsBlendsWeightedByShareSoFar) {
    EXPECT_THAT(mixingMethods::spaceAveraging({red, green, blue}), FloatsAre({85.0f, 85.0f, 85.0f}));
    EXPECT_THAT(mixingMethods::spaceAveraging({red, blue}, {2.0f, 2.0f}), FloatsAre({127.5f, 0.0f, 127.5f}));
    // Nothing to blend: the first array comes back as it is, even with a zero quantity of its own.
    EXPECT_EQ(mixingMethods::spaceAveraging({red, blue}, {0.0f, 0.0f}), red);
}

TEST(MixingMethodsTest, ComponentAveragingSkipsZeroComponents) {
    EXPECT_THAT(mixingMethods::colorComponentAveraging({{100.0f, 0.0f, 50.0f}, {50.0f, 0.0f, 0.0f}}),
                FloatsAre({75.0f, 0.0f, 50.0f}));
    EXPECT_THAT(mixingMethods::colorAveraging({{100.0f, 0.0f, 50.0f}, {50.0f, 0.0f, 0.0f}}),
                FloatsAre({75.0f, 0.0f, 25.0f}));
}

TEST(MixingMethodsTest, PercentOfMaxGivesWholeNumbersUpTo255) {
    EXPECT_THAT(mixingMethods::eachAsPercentOfMax({{10.0f, 20.0f, 30.0f}, {5.0f, 7.0f, 1.0f}}),
                ::testing::ElementsAre(123.0f, 222.0f, 255.0f));
    EXPECT_THAT(mixingMethods::eachAsPercentOfMax({{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}),
                ::testing::ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_THAT(mixingMethods::eachAsPercentOfMax({{-10.0f, -20.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}),
                ::testing::ElementsAre(0.0f, 0.0f, 0.0f));
}

TEST(MixingMethodsTest, MixesThatCannotBeMadeGiveZerosOrTheSingleArray) {
    // Two quantities for three arrays.
    EXPECT_EQ(mixingMethods::mixColors({red, green, blue}, {1.0f, 1.0f}, mixingMethod::colorAveraging),
              (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(mixingMethods::mixColors({red}, {1.0f, 1.0f}, mixingMethod::colorAveraging), red);
    EXPECT_EQ(mixingMethods::mixColors({red}, mixingMethod::spaceAveraging), red);
    // Arrays of a length other than 3 or 4 are never mixed.
    EXPECT_EQ(mixingMethods::mixColors({{1.0f, 2.0f}, {3.0f, 4.0f}}, mixingMethod::colorAveraging),
              (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(mixingMethods::mixColors({{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}}, mixingMethod::colorAveraging),
              (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
}

TEST(MixingMethodsTest, CallerMistakesAreLoggedAndReadAsZero) {
    platform::Log::ClearCapture();
    EXPECT_TRUE(mixingMethods::mixColors(Arrays{}, mixingMethod::colorAveraging).empty());
    EXPECT_TRUE(mixingMethods::eachAsPercentOfMax(Arrays{}).empty());
    EXPECT_THAT(mixingMethods::colorAveraging({{10.0f, 20.0f, 30.0f}, {40.0f}}), FloatsAre({25.0f, 10.0f, 15.0f}));
    // A quantity missing from a direct call leaves its array out.
    EXPECT_THAT(mixingMethods::colorAveraging({red, blue}, {1.0f}), FloatsAre(red));
    EXPECT_EQ(platform::Log::Captured().size(), 4u);
}

TEST(MixingMethodsTest, TwoArraysMixByTheirRatio) {
    EXPECT_THAT(mixingMethods::mixColorsGivenRatios(red, 1.0f, blue, 3.0f), FloatsAre({63.75f, 0.0f, 191.25f}));
    EXPECT_THAT(mixingMethods::mixColorsGivenRatios(red, 2.0f, blue, 2.0f), FloatsAre({127.5f, 0.0f, 127.5f}));
    // Two empty amounts are equal, not a division by zero.
    EXPECT_THAT(mixingMethods::mixColorsGivenRatios(red, 0.0f, blue, 0.0f), FloatsAre({127.5f, 0.0f, 127.5f}));
}

}  // namespace
}  // namespace corvalen
