// Audio clips: frame counts and lengths of synthesised cues, sample timing and clamping, and refused clips.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

namespace corvalen::platform {
namespace {

// Checks the two ways to build an AudioClip: Create takes finished samples, and Synthesize calls a
// wave function once per frame time. Samples out of range or not finite are repaired without a
// word, whereas a bad format, length or wave gives null and one log line. The log is shared static
// state, so the constructor turns off its echo and empties its capture before each test.
class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() {
        Log::SetEcho(false);
        Log::ClearCapture();
    }
};

float Flat(float /*t*/) { return 0.25f; }

TEST_F(AudioClipTest, SynthesisedClipsHoldRoundedFrameCountsAndTheirLength) {
    struct Case {
        float seconds;
        int sampleRate;
        std::size_t frames;
        float length;
    };
    // The length follows from the whole number of frames, not from the seconds asked for: 0.0001 s
    // at 8000 Hz is 0.8 frames, which becomes 1 frame and lasts 1/8000 = 0.000125 s.
    const Case cases[] = {
        {0.25f, 44100, 11025, 0.25f},
        {0.1f, 22050, 2205, 0.1f},
        {1.0f / 3, 48000, 16000, 1.0f / 3},
        {0.0001f, 8000, 1, 0.000125f},  // 0.8 frames rounds up, not down to an empty clip
        {0.00005f, 8000, 0, 0.0f},      // 0.4 frames rounds down
        {0.0f, 8000, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const auto clip = AudioClip::Synthesize("cue", c.seconds, c.sampleRate, Flat);
        // This holds for the rows with no frames too: an empty clip is a valid object, and null is
        // kept for refusals.
        ASSERT_NE(clip, nullptr) << c.seconds;
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), c.sampleRate);
        EXPECT_EQ(clip->FrameCount(), c.frames) << c.seconds << " s at " << c.sampleRate;
        EXPECT_EQ(clip->Samples().size(), c.frames);
        EXPECT_FLOAT_EQ(clip->Length(), c.length) << c.seconds << " s at " << c.sampleRate;
        EXPECT_EQ(clip->Name(), "cue");
    }
}

TEST_F(AudioClipTest, EachSampleIsTheWaveAtItsFramesTimeClampedToOne) {
    // A ramp from -2 to 2 over 0.01 s: frame i is at i / 8000 s, and the ends are clipped to -1 and 1.
    const auto ramp = AudioClip::Synthesize("ramp", 0.01f, 8000, [](float t) { return t * 400.0f - 2.0f; });
    ASSERT_NE(ramp, nullptr);
    const std::vector<float>& samples = ramp->Samples();
    ASSERT_EQ(samples.size(), 80u);
    EXPECT_EQ(samples[0], -1.0f);
    EXPECT_EQ(samples[20], -1.0f);  // exactly -1 before clamping
    // Frame 30 is at 30/8000 = 0.00375 s, which gives 1.5 - 2 = -0.5. The expected value repeats
    // the wave's own float arithmetic, so that exact equality can hold.
    EXPECT_EQ(samples[30], 0.00375f * 400.0f - 2.0f);
    EXPECT_EQ(samples[40], 0.0f);
    EXPECT_EQ(samples[50], 0.00625f * 400.0f - 2.0f);
    // The last frame is at 79/8000 = 0.009875 s, where the ramp has reached 1.95 and is cut to 1.
    EXPECT_EQ(samples[79], 1.0f);

    const auto broken =
        AudioClip::Synthesize("broken", 0.001f, 8000, [](float) { return std::numeric_limits<float>::quiet_NaN(); });
    ASSERT_NE(broken, nullptr);
    // NaN compares false with both limits, so clamping by comparison alone could let it through;
    // it has to come out as silence in all 0.001 * 8000 = 8 frames.
    EXPECT_EQ(broken->Samples(), std::vector<float>(8, 0.0f));
}

TEST_F(AudioClipTest, StereoClipsAreInterleavedAndStoredClamped) {
    const float inf = std::numeric_limits<float>::infinity();
    // Six samples in two channels make 3 frames, and at 4 frames a second they last 0.75 s.
    const auto clip = AudioClip::Create("whistle", {0.5f, -0.5f, 2.0f, -3.0f, std::nanf(""), inf}, 2, 4);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    // Infinity becomes 0 like NaN, not 1: only finite values such as 2 and -3 are clamped to the
    // nearest limit.
    EXPECT_EQ(clip->Samples(), (std::vector<float>{0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(AudioClipTest, RefusedClipsAreNullAndLoggedByName) {
    const auto wave = std::function<float(float)>(Flat);
    struct Case {
        const char* what;
        // Each clip is made only when the loop calls this, after the log has been cleared, so the
        // line it logs can be matched to its row.
        std::function<std::shared_ptr<const AudioClip>()> make;
    };
    // Each row breaks one rule. Three samples in two channels leave one over, and the {} passed as
    // a wave is an empty std::function, which would throw if it were called.
    const Case cases[] = {
        {"no channels", [] { return AudioClip::Create("bad", {}, 0, 8000); }},
        {"three channels", [] { return AudioClip::Create("bad", {0, 0, 0}, 3, 8000); }},
        {"half a stereo frame", [] { return AudioClip::Create("bad", {0, 0, 0}, 2, 8000); }},
        {"zero rate", [] { return AudioClip::Create("bad", {0}, 1, 0); }},
        {"rate too high", [] { return AudioClip::Create("bad", {0}, 1, AudioClip::MaximumSampleRate + 1); }},
        {"negative length", [&] { return AudioClip::Synthesize("bad", -0.1f, 8000, wave); }},
        {"NaN length", [&] { return AudioClip::Synthesize("bad", std::nanf(""), 8000, wave); }},
        {"too long", [&] { return AudioClip::Synthesize("bad", AudioClip::MaximumSynthesizedSeconds + 1, 8000, wave); }},
        {"negative rate", [&] { return AudioClip::Synthesize("bad", 0.1f, -8000, wave); }},
        {"no wave", [] { return AudioClip::Synthesize("bad", 0.1f, 8000, {}); }},
    };
    for (const Case& c : cases) {
        Log::ClearCapture();
        EXPECT_EQ(c.make(), nullptr) << c.what;
        const auto lines = Log::Captured();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("Audio clip \"bad\" refused"), std::string::npos) << lines[0];
    }

    // The limits themselves are accepted.
    EXPECT_NE(AudioClip::Create("edge", {0}, 1, AudioClip::MaximumSampleRate), nullptr);
    // A rate of 1 keeps the longest clip small, at one frame per second, and shows that the lowest
    // positive rate is accepted.
    EXPECT_NE(AudioClip::Synthesize("edge", AudioClip::MaximumSynthesizedSeconds, 1, wave), nullptr);
}

}  // namespace
}  // namespace corvalen::platform
