// Tests for the RGB/RYB pair: known painters' pairs both ways, greys kept, wrong lengths refused, and NaN
// scrubbed with its log line after the clamp.
#include "colour/rgb2ryb_ryb2rgb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "colour/ColourMatchers.h"
#include "platform/base/Log.h"

namespace corvalen {
namespace {

using colourtest::FloatsAre;

struct RybPair {
    std::vector<float> rgb;
    std::vector<float> ryb;
};

const RybPair pairs[] = {
    {{255.0f, 0.0f, 0.0f}, {255.0f, 0.0f, 0.0f}},            // red is red in both
    {{0.0f, 255.0f, 0.0f}, {0.0f, 255.0f, 255.0f}},          // green is yellow and blue
    {{255.0f, 255.0f, 0.0f}, {0.0f, 255.0f, 0.0f}},          // yellow light is pure yellow paint
    {{0.0f, 255.0f, 255.0f}, {0.0f, 127.5f, 255.0f}},        // both halved green shares
    {{255.0f, 128.0f, 0.0f}, {253.0078125f, 255.0f, 0.0f}},  // rescaled to the strongest channel
    {{128.0f, 128.0f, 128.0f}, {128.0f, 128.0f, 128.0f}},    // grey is all white part
    {{0.0f, 0.0f, 255.0f}, {0.0f, 0.0f, 255.0f}},            // blue is blue in both
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},                // nothing stays nothing
};

TEST(RybConversionTest, RgbTurnsIntoItsPaintersComponents) {
    for (const RybPair& pair : pairs) {
        EXPECT_THAT(rgb2ryb_ryb2rgb::rgb255_to_ryb255(pair.rgb), ::testing::ElementsAreArray(pair.ryb))
            << ::testing::PrintToString(pair.rgb);
    }
}

TEST(RybConversionTest, RybTurnsBackIntoTheRgbItCameFrom) {
    for (const RybPair& pair : pairs) {
        EXPECT_THAT(rgb2ryb_ryb2rgb::ryb255_to_rgb255(pair.ryb), FloatsAre(pair.rgb))
            << ::testing::PrintToString(pair.ryb);
    }
    EXPECT_THAT(rgb2ryb_ryb2rgb::ryb255_to_rgb255({0.0f, 255.0f, 0.0f}), ::testing::ElementsAre(255.0f, 255.0f, 0.0f));
    // Yellow and blue paint together make green light.
    EXPECT_THAT(rgb2ryb_ryb2rgb::ryb255_to_rgb255({0.0f, 127.5f, 127.5f}), ::testing::ElementsAre(0.0f, 127.5f, 0.0f));
}

TEST(RybConversionTest, OnlyThreeComponentsAreConverted) {
    const std::vector<float> invalid{-1.0f, -1.0f, -1.0f};
    EXPECT_EQ(rgb2ryb_ryb2rgb::rgb255_to_ryb255({255.0f, 0.0f, 0.0f, 0.0f}), invalid);
    EXPECT_EQ(rgb2ryb_ryb2rgb::rgb255_to_ryb255({}), invalid);
    EXPECT_EQ(rgb2ryb_ryb2rgb::ryb255_to_rgb255({255.0f, 0.0f}), invalid);
}

TEST(RybConversionTest, ResultsAreClampedAndNanIsReplacedWithALogLine) {
    EXPECT_THAT(rgb2ryb_ryb2rgb::rgb255_to_ryb255({300.0f, 300.0f, 300.0f}),
                ::testing::ElementsAre(255.0f, 255.0f, 255.0f));
    platform::Log::ClearCapture();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THAT(rgb2ryb_ryb2rgb::ryb255_to_rgb255({nan, 0.0f, 0.0f}), ::testing::ElementsAre(0.0f, 0.0f, 0.0f));
    EXPECT_THAT(platform::Log::Captured(), ::testing::ElementsAre("is NAN", "is NAN", "is NAN"));
}

}  // namespace
}  // namespace corvalen
