// Tests for the blends: the array blend's length rules and clamped factor, and colour blends in each model
// (RYB travels from yellow to blue through green), always opaque.
#include "colour/colorLerping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "colour/ColourMatchers.h"

namespace corvalen {
namespace {

using colourtest::IsColor;
using platform::Color;

// Blends plain component arrays first, then colours that are taken into a model, blended there and
// brought back to RGB. Arrays blend only when both have the same length of three or four;
// otherwise the start array is handed back. Both kinds hold the factor to 0..1, and colour results
// have an alpha of 1 whatever the inputs had.
TEST(ColorLerpingTest, ArraysOfThreeOrFourBlendWithTheFactorClamped) {
    const std::vector<float> start{0.0f, 100.0f, 255.0f};
    const std::vector<float> end{255.0f, 0.0f, 255.0f};
    // A quarter of the way: 0 + 63.75, 100 - 25, and 255 unchanged because both ends agree.
    EXPECT_THAT(colorLerping::colorLerp(start, end, 0.25f), ::testing::ElementsAre(63.75f, 75.0f, 255.0f));
    EXPECT_EQ(colorLerping::colorLerp(start, end, 1.5f), end);
    EXPECT_EQ(colorLerping::colorLerp(start, end, -2.0f), start);
    EXPECT_THAT(colorLerping::colorLerp({0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 2.0f, 4.0f, 0.0f}, 0.5f),
                ::testing::ElementsAre(0.5f, 1.0f, 2.0f, 0.5f));
    // The blends above were given this vector as an lvalue and must leave the caller's copy as it
    // was.
    EXPECT_EQ(start, (std::vector<float>{0.0f, 100.0f, 255.0f}));
}

TEST(ColorLerpingTest, MismatchedOrUnblendableArraysComeBackAsTheStart) {
    std::vector<float> start{1.0f, 2.0f, 3.0f};
    // The address is taken before the move, since afterwards start no longer owns the buffer.
    // Moving a vector hands over its storage, so an equal address at the end rules out a copy.
    const float* storage = start.data();
    const std::vector<float> result = colorLerping::colorLerp(std::move(start), {9.0f, 9.0f, 9.0f, 9.0f}, 0.5f);
    EXPECT_EQ(result, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(result.data(), storage) << "the start array itself, not a copy, comes back";
    // Equal lengths are not enough: two components are too few to blend, and five in the next
    // check are too many.
    EXPECT_EQ(colorLerping::colorLerp({1.0f, 2.0f}, {3.0f, 4.0f}, 0.5f), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(colorLerping::colorLerp({1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0.5f),
              (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f, 5.0f}));
}

TEST(ColorLerpingTest, ColoursBlendInTheChosenModel) {
    EXPECT_THAT(colorLerping::colorLerp(Color::Black(), Color::White(), 0.5f, colorSpace::RGB),
                IsColor(Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // Halfway paint is (0, 0.5, 0.5), equal yellow and blue, which shows as half-strength green.
    EXPECT_THAT(colorLerping::colorLerp(Color::Yellow(), Color::Blue(), 0.5f, colorSpace::RYB),
                IsColor(Color{0.0f, 0.5f, 0.0f, 1.0f}));
    // The same two colours averaged as light give a grey, so the model decides the path and not
    // only the scale.
    EXPECT_THAT(colorLerping::colorLerp_inRGB_colorSpace(Color::Yellow(), Color::Blue(), 0.5f),
                IsColor(Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // Red (0, 1, 1, 0) halfway to white (0, 0, 0, 0) in ink shares is a light red.
    EXPECT_THAT(colorLerping::colorLerp_inCMYK_colorSpace(Color::Red(), Color::White(), 0.5f),
                IsColor(Color{1.0f, 0.5f, 0.5f, 1.0f}));
    // A model value of 7 blends as ink, with the same result as the CMYK call above.
    EXPECT_THAT(colorLerping::colorLerp(Color::Red(), Color::White(), 0.5f, static_cast<colorSpace>(7)),
                IsColor(Color{1.0f, 0.5f, 0.5f, 1.0f}));
    // Halfway paint has half the strength of its strongest component: a darker orange.
    EXPECT_THAT(colorLerping::colorLerp_inRYB_colorSpace(Color::Red(), Color::Yellow(), 0.5f),
                IsColor(Color{0.5f, 0.25f, 0.0f, 1.0f}));
}

TEST(ColorLerpingTest, ColourBlendsAreOpaqueAndClampTheirFactor) {
    const Color translucent{0.2f, 0.4f, 0.6f, 0.3f};
    // The factor is held at 0, so the start's channels come back unchanged, but its alpha of 0.3
    // still becomes 1.
    EXPECT_THAT(colorLerping::colorLerp(translucent, Color::White(), -1.0f, colorSpace::RGB),
                IsColor(Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // Even an end colour with zero alpha gives an opaque result.
    EXPECT_THAT(colorLerping::colorLerp(translucent, Color::Clear(), 2.0f, colorSpace::RGB),
                IsColor(Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // Components outside 0..1 come back inside it.
    EXPECT_THAT(colorLerping::colorLerp(Color{2.0f, -1.0f, 0.5f}, Color::Black(), 0.0f, colorSpace::RGB),
                IsColor(Color{1.0f, 0.0f, 0.5f, 1.0f}));
}

}  // namespace
}  // namespace corvalen
