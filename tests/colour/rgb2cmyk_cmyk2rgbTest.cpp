// Tests for the RGB/CMYK pair: black and white answered up front, the key taken from the strongest channel,
// the single-precision round trip of a grey, and refused lengths.
#include "colour/rgb2cmyk_cmyk2rgb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/base/Log.h"

namespace corvalen {
namespace {

// Pairs colours on the 0 to 255 scale with ink shares from 0 to 1 and runs the conversions over
// them in both directions, with 255-scaled ink variants beside them. The key comes from the
// strongest channel, and the other inks are shares of what the key leaves over. Inputs of a wrong
// length and a NaN channel then show the two ways out: a result of three -1 values, or zeroed inks
// with log lines.
struct CmykCase {
    std::vector<float> rgb255;
    // Cyan, magenta, yellow and key, in that order.
    std::vector<float> cmykFloat;
};

TEST(CmykConversionTest, RgbTurnsIntoInkShares) {
    // Take {100, 50, 0}: the strongest channel is 100, so the key is 155 / 255. Measured against
    // that 100, magenta is (100 - 50) / 100 = 0.5 and yellow is 100 / 100 = 1.
    const CmykCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{255.0f, 255.0f, 255.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {{255.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 0.0f}},
        {{128.0f, 128.0f, 128.0f}, {0.0f, 0.0f, 0.0f, 127.0f / 255.0f}},
        {{0.0f, 51.0f, 255.0f}, {1.0f, 0.8f, 0.0f, 0.0f}},
        {{100.0f, 50.0f, 0.0f}, {0.0f, 0.5f, 1.0f, 155.0f / 255.0f}},
    };
    for (const CmykCase& c : cases) {
        EXPECT_THAT(rgb2cmyk_cmyk2rgb::rgb255_to_cmykFloat(c.rgb255),
                    ::testing::Pointwise(::testing::FloatEq(), c.cmykFloat))
            << ::testing::PrintToString(c.rgb255);
    }
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::rgb255_to_cmyk255({255.0f, 0.0f, 0.0f}),
                ::testing::ElementsAre(0.0f, 255.0f, 255.0f, 0.0f));
}

TEST(CmykConversionTest, InkSharesTurnBackIntoRgb) {
    // The grey 128 has to come back exactly: 255 * (1 - 127/255) in single precision must not land
    // beside it.
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({0.0f, 0.0f, 0.0f, 127.0f / 255.0f}),
                ::testing::ElementsAre(128.0f, 128.0f, 128.0f));
    // Results are not rounded to whole channel values.
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({0.0f, 0.0f, 0.0f, 0.5f}),
                ::testing::ElementsAre(127.5f, 127.5f, 127.5f));
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({0.0f, 0.0f, 0.0f, 1.0f}),
                ::testing::ElementsAre(0.0f, 0.0f, 0.0f));
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({0.0f, 0.0f, 0.0f, 0.0f}),
                ::testing::ElementsAre(255.0f, 255.0f, 255.0f));
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({0.0f, 1.0f, 1.0f, 0.0f}),
                ::testing::ElementsAre(255.0f, 0.0f, 0.0f));
    // Full key darkens whatever the inks say; over-full ink clamps at 0.
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({0.5f, 0.0f, 0.0f, 1.0f}),
                ::testing::ElementsAre(0.0f, 0.0f, 0.0f));
    // Cyan at 2 would give 255 * (1 - 2) = -255 for red before the clamp.
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({2.0f, 0.0f, 0.0f, 0.0f}),
                ::testing::ElementsAre(0.0f, 255.0f, 255.0f));
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::cmyk255_to_rgb255({0.0f, 255.0f, 255.0f, 0.0f}),
                ::testing::ElementsAre(255.0f, 0.0f, 0.0f));
}

TEST(CmykConversionTest, WrongLengthsGiveTheThreeElementInvalidResult) {
    // The refusal has three elements in both directions, even where a good result would have four,
    // so callers cannot go by the length they expect.
    const std::vector<float> invalid{-1.0f, -1.0f, -1.0f};
    EXPECT_EQ(rgb2cmyk_cmyk2rgb::rgb255_to_cmykFloat({255.0f, 0.0f, 0.0f, 0.0f}), invalid);
    EXPECT_EQ(rgb2cmyk_cmyk2rgb::rgb255_to_cmyk255({255.0f, 0.0f}), invalid);
    EXPECT_EQ(rgb2cmyk_cmyk2rgb::cmyk255_to_rgb255({255.0f, 0.0f, 0.0f}), invalid);
    EXPECT_EQ(rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255({0.0f, 0.0f, 0.0f, 0.0f, 0.0f}), invalid);
}

TEST(CmykConversionTest, ADivisionByAZeroRemainderIsScrubbedWithLogLines) {
    // A NaN channel keeps the key at 255 without being black, so the ink shares divide by zero.
    platform::Log::ClearCapture();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The key is 1, which leaves 0 to share out, and each ink becomes NaN. The three inks are set
    // to 0 with a line each, while the key is kept.
    EXPECT_THAT(rgb2cmyk_cmyk2rgb::rgb255_to_cmykFloat({0.0f, 0.0f, nan}),
                ::testing::ElementsAre(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_THAT(platform::Log::Captured(), ::testing::ElementsAre("is NAN", "is NAN", "is NAN"));
}

}  // namespace
}  // namespace corvalen
