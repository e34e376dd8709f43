// Tests for the container conversions: exact length checks, the zero or black fallbacks, and alpha handling.
#include "colour/colorTypeConversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "colour/ColourMatchers.h"

namespace corvalen {
namespace {

using colourtest::IsColor;
using platform::Color;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

// Passes literal arrays, vectors and colours through the conversions and compares the whole
// result. A longer array is refused outright instead of being cut down, so {1, 2, 3} gives a zero
// Vector2. Colours built here get alpha 1, the black fallback included, while the way back to
// arrays and vectors keeps red, green and blue only.
TEST(ColorTypeConversionTest, ArraysOfTheRightLengthBecomeVectorsAndOthersTheZeroVector) {
    EXPECT_EQ(colorTypeConversion::array_to_vector2({1.0f, 2.0f}), (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(colorTypeConversion::array_to_vector2({1.0f, 2.0f, 3.0f}), (Vector2{}));
    EXPECT_EQ(colorTypeConversion::array_to_vector3({1.0f, 2.0f, 3.0f}), (Vector3{1.0f, 2.0f, 3.0f}));
    // lerpHelper::array_to_vector3 has the same name but accepts four elements and reads the first
    // three, so one cannot stand in for the other.
    EXPECT_EQ(colorTypeConversion::array_to_vector3({1.0f, 2.0f, 3.0f, 4.0f}), (Vector3{}));
    EXPECT_EQ(colorTypeConversion::array_to_vector3({}), (Vector3{}));
    EXPECT_EQ(colorTypeConversion::array_to_vector4({1.0f, 2.0f, 3.0f, 4.0f}), (Vector4{1.0f, 2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(colorTypeConversion::array_to_vector4({1.0f, 2.0f, 3.0f}), (Vector4{}));
}

TEST(ColorTypeConversionTest, ColoursFromArraysAndVectorsAreOpaque) {
    EXPECT_THAT(colorTypeConversion::array_to_color({0.1f, 0.2f, 0.3f}), IsColor(Color{0.1f, 0.2f, 0.3f, 1.0f}));
    // Four elements look like RGBA but count as a wrong length. The fallback's alpha is 1, not the
    // 0 passed in.
    EXPECT_THAT(colorTypeConversion::array_to_color({0.1f, 0.2f, 0.3f, 0.0f}), IsColor(Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // Components above 1 pass through unclamped, as the blue of 2 shows.
    EXPECT_THAT(colorTypeConversion::vector3_to_color({0.5f, 0.25f, 2.0f}), IsColor(Color{0.5f, 0.25f, 2.0f, 1.0f}));
}

TEST(ColorTypeConversionTest, ColoursLoseTheirAlphaOnTheWayOut) {
    // With alpha at 0.5, a conversion that scaled by alpha would show up as 0.05 for red instead
    // of 0.1.
    const Color halfClear{0.1f, 0.2f, 0.3f, 0.5f};
    EXPECT_THAT(colorTypeConversion::color_to_array(halfClear), ::testing::ElementsAre(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(colorTypeConversion::color_to_vector3(halfClear), (Vector3{0.1f, 0.2f, 0.3f}));
}

TEST(ColorTypeConversionTest, VectorsBecomeArraysInComponentOrder) {
    EXPECT_THAT(colorTypeConversion::vector2_to_array({1.0f, 2.0f}), ::testing::ElementsAre(1.0f, 2.0f));
    EXPECT_THAT(colorTypeConversion::vector3_to_array({1.0f, 2.0f, 3.0f}), ::testing::ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_THAT(colorTypeConversion::vector4_to_array({1.0f, 2.0f, 3.0f, 4.0f}),
                ::testing::ElementsAre(1.0f, 2.0f, 3.0f, 4.0f));
}

}  // namespace
}  // namespace corvalen
