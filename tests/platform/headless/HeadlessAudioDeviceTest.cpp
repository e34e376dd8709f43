// The headless audio device records each play with the frame and scaled time it happened at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

using platform::AudioClip;
using platform::HeadlessAudioDevice;

// Checks the log that a silent audio device keeps in place of sound. The device keeps reading the
// engine clock it was constructed with, and StepFrames moves that clock on, so a play is stamped
// with whatever frame and scaled time the engine has reached when Play is called.
class HeadlessAudioDeviceTest : public EngineFixture {};

TEST_F(HeadlessAudioDeviceTest, RecordsEachPlayAtTheEnginesFrameAndScaledTime) {
    HeadlessAudioDevice audio(engine.GetTime());
    EXPECT_TRUE(audio.IsSilent());
    const auto whistle = AudioClip::Synthesize("whistle", 0.1f, 8000, [](float) { return 0.5f; });

    engine.GetTime().SetTimeScale(0.5f);
    StepFrames(3);
    audio.Play(whistle, 0.7f);
    audio.Play(nullptr, 1.0f);  // ignored
    engine.GetTime().SetTimeScale(2.0f);
    StepFrames(2);
    audio.Play(whistle, 0.2f);

    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_EQ(audio.Played()[0].clip, "whistle");
    EXPECT_EQ(audio.Played()[0].volume, 0.7f);
    EXPECT_EQ(audio.Played()[0].frame, 3);
    EXPECT_NEAR(audio.Played()[0].time, 3 * 0.5 / 60, 1e-6);
    EXPECT_EQ(audio.Played()[1].volume, 0.2f);
    EXPECT_EQ(audio.Played()[1].frame, 5);
    // The time adds up each stretch at the scale then in force: 3 frames at 0.5 give 0.025 s and 2
    // frames at 2.0 give about 0.0667 s, so about 0.0917 s in all.
    EXPECT_NEAR(audio.Played()[1].time, 3 * 0.5 / 60 + 2 * 2.0 / 60, 1e-6);

    audio.Clear();
    EXPECT_TRUE(audio.Played().empty());
    audio.Play(whistle, 1.0f);
    EXPECT_EQ(audio.PlayedClips(), std::vector<std::string>{"whistle"});
}

}  // namespace
}  // namespace corvalen::testing
