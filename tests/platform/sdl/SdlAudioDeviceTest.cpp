// The SDL_mixer device: a clip played goes out to the speaker (SDL's disk driver stands in for one, writing what
// it would have played to a file), clips are converted once, and no output at all means a silent game.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "support/TempFolder.h"

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const AudioClip> Tone(const std::string& name, float amplitude) {
    return AudioClip::Synthesize(name, 0.1f, 44100,
                                 [amplitude](float t) { return amplitude * std::sin(6.2831853f * 1000.0f * t); });
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // The disk driver writes the mix to a file instead of a speaker, as fast as it is asked to.
    void UseDiskOutput() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "speaker.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }

    // Waits for the driver to have written at least bytes (it runs on its own thread), then reads them.
    std::vector<std::int16_t> SpeakerOutput(std::size_t bytes) const {
        const fs::path file = folder / "speaker.raw";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::error_code error;
        while ((!fs::exists(file) || fs::file_size(file, error) < bytes) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<std::int16_t> samples(bytes / sizeof(std::int16_t));
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(bytes));
        samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(std::int16_t));
        return samples;
    }

    corvalen::testing::TempFolder temp{"corvalen-sound"};
    const fs::path folder = temp.Path();
};

TEST_F(SdlAudioDeviceTest, APlayedClipReachesTheOutputAtItsVolume) {
    UseDiskOutput();
    int peak = 0;
    {
        SdlAudioDevice device;
        ASSERT_FALSE(device.IsSilent()) << Log::Captured().size();
        device.Play(Tone("beep", 0.5f), 0.5f);
        // Half a second of stereo 16-bit output holds the whole 0.1 s clip, wherever it started.
        const auto samples = SpeakerOutput(SdlAudioDevice::SampleRate * SdlAudioDevice::Channels * 2 / 2);
        ASSERT_FALSE(samples.empty());
        for (const std::int16_t sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
    }
    // A half-loud tone at half volume peaks near a quarter of full scale.
    EXPECT_NEAR(peak, 32767 / 4, 600);
}

TEST_F(SdlAudioDeviceTest, EachClipIsConvertedOnceHoweverOftenItPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;
    ASSERT_FALSE(device.IsSilent());
    const auto coin = Tone("coin", 0.5f);
    device.Play(coin, 1.0f);
    device.Play(coin, 0.3f);  // overlapping plays of one clip share its conversion
    device.Play(nullptr, 1.0f);
    EXPECT_EQ(device.ConvertedClips(), 1u);
    device.Play(Tone("click", 0.2f), 1.0f);
    EXPECT_EQ(device.ConvertedClips(), 2u);
}

TEST_F(SdlAudioDeviceTest, WithoutAnOutputTheGameGoesOnSilentlyAfterOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    EXPECT_TRUE(device.IsSilent());
    device.Play(Tone("coin", 0.5f), 1.0f);
    EXPECT_EQ(device.ConvertedClips(), 0u);
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured().front().rfind("no sound: ", 0), 0u) << Log::Captured().front();
    EXPECT_NE(Log::Captured().front().find("goes on silently"), std::string::npos);
}

}  // namespace
}  // namespace corvalen::platform
