// Clip samples to the device's 16-bit frames: rounding, channel copies and averages, and resampling.
// Expected values are worked out by hand from the clip's samples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/gles/PcmConverter.h"

namespace corvalen::platform {
namespace {

TEST(PcmConverterTest, SamplesRoundToSixteenBitsAndMonoFillsBothChannels) {
    const auto clip = AudioClip::Create("steps", {0.0f, 0.5f, -1.0f, 1.0f, -0.25f}, 1, 48000);
    ASSERT_NE(clip, nullptr);
    const std::vector<std::int16_t> out = PcmConverter::ToDevice(*clip, 48000, 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 16384, 16384, -32767, -32767, 32767, 32767, -8192, -8192}));
}

TEST(PcmConverterTest, StereoGoesToAMonoDeviceAsTheAverageAndKeepsItsSidesOnStereo) {
    const auto clip = AudioClip::Create("pan", {1.0f, 0.0f, 0.5f, -0.5f}, 2, 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(PcmConverter::ToDevice(*clip, 48000, 1), (std::vector<std::int16_t>{16384, 0}));
    EXPECT_EQ(PcmConverter::ToDevice(*clip, 48000, 2), (std::vector<std::int16_t>{32767, 0, 16384, -16384}));
}

TEST(PcmConverterTest, ResamplingKeepsTheLengthInSecondsAndFollowsTheWave) {
    // A ramp from -1 to 1 over 441 frames at 44100 Hz lasts 10 ms: 480 frames at 48000 Hz.
    std::vector<float> ramp;
    for (int i = 0; i < 441; ++i) {
        ramp.push_back(-1.0f + 2.0f * static_cast<float>(i) / 440.0f);
    }
    const auto clip = AudioClip::Create("ramp", ramp, 1, 44100);
    ASSERT_NE(clip, nullptr);
    const std::vector<std::int16_t> out = PcmConverter::ToDevice(*clip, 48000, 1);
    ASSERT_EQ(out.size(), 480u);
    EXPECT_EQ(out.front(), -32767);
    for (std::size_t i = 1; i < out.size(); ++i) {
        EXPECT_GE(out[i], out[i - 1]) << i;  // a rising ramp stays rising
    }
    // Frame 240 lies at clip frame 220.5: half way between its neighbours.
    EXPECT_NEAR(out[240], 32767.0 * (-1.0 + 2.0 * 220.5 / 440.0), 2.0);
}

TEST(PcmConverterTest, AnEmptyClipOrAnUnusableDeviceGivesNothing) {
    const auto empty = AudioClip::Create("empty", {}, 1, 48000);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(PcmConverter::ToDevice(*empty, 48000, 2).empty());
    const auto clip = AudioClip::Create("one", {0.5f}, 1, 48000);
    EXPECT_TRUE(PcmConverter::ToDevice(*clip, 0, 2).empty());
    EXPECT_TRUE(PcmConverter::ToDevice(*clip, 48000, 0).empty());
    EXPECT_EQ(PcmConverter::ToDevice(*clip, 8000, 1).size(), 1u);  // a one-frame clip never vanishes
}

}  // namespace
}  // namespace corvalen::platform
