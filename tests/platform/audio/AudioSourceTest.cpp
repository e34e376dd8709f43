// Audio sources: overlapping one-shots, volume scaling and clamping, and when a source stays silent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "support/EngineFixture.h"

namespace corvalen::testing {
namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::HeadlessAudioDevice;
using platform::SceneObject;
using Played = HeadlessAudioDevice::PlayedSound;

std::shared_ptr<const AudioClip> Tone(const std::string& name) {
    return AudioClip::Synthesize(name, 0.05f, 8000, [](float t) { return std::sin(6283.0f * t); });
}

class AudioSourceTest : public EngineFixture {
protected:
    // The fixture's recording device is installed in the engine.
    std::shared_ptr<const AudioClip> coin = Tone("coin");
    std::shared_ptr<const AudioClip> horn = Tone("horn");
    SceneObject& sounds = engine.CreateObject("Sounds");
    AudioSource& source = sounds.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, OneShotsOverlapAndAreHeardInOrder) {
    Step();
    source.PlayOneShot(coin);
    source.PlayOneShot(horn);
    source.PlayOneShot(coin);  // the same clip again while the first is still sounding
    Step();
    source.PlayOneShot(horn, 0.5f);

    const double first = static_cast<double>(Frame);
    const std::vector<Played> expected = {
        {"coin", 1.0f, 1, first},
        {"horn", 1.0f, 1, first},
        {"coin", 1.0f, 1, first},
        {"horn", 0.5f, 2, first + first},
    };
    EXPECT_EQ(audio.Played(), expected);
}

TEST_F(AudioSourceTest, VolumeIsTheSourcesTimesTheScaleClampedToZeroToOne) {
    struct Case {
        float volume;
        float scale;
        float heard;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f}, {0.09f, 1.0f, 0.09f}, {0.5f, 0.5f, 0.25f},         {0.3f, 0.7f, 0.3f * 0.7f},
        {0.8f, 2.0f, 1.0f}, {0.5f, -1.0f, 0.0f},  {0.5f, std::nanf(""), 0.0f}, {0.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        audio.Clear();
        source.SetVolume(c.volume);
        source.PlayOneShot(coin, c.scale);
        ASSERT_EQ(audio.Played().size(), 1u);
        EXPECT_EQ(audio.Played()[0].volume, c.heard) << c.volume << " x " << c.scale;
    }

    // The source's own volume is kept within 0..1; a non-finite one leaves it as it was.
    struct Set {
        float set;
        float kept;
    };
    const Set sets[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {std::nanf(""), 0.4f}, {INFINITY, 0.4f}};
    for (const Set& s : sets) {
        source.SetVolume(s.set);
        EXPECT_EQ(source.Volume(), s.kept) << s.set;
    }

    // Play() plays the source's clip at the source's volume.
    audio.Clear();
    source.SetClip(horn);
    source.Play();
    EXPECT_EQ(audio.Played(), (std::vector<Played>{{"horn", 0.4f, 0, 0.0}}));
}

TEST_F(AudioSourceTest, NothingIsPlayedWithoutADeviceOrAClip) {
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Clip(), nullptr);

    source.Play();  // no clip set
    source.PlayOneShot(nullptr);
    engine.SetAudio(nullptr);
    source.PlayOneShot(coin);
    source.SetClip(coin);
    source.Play();
    EXPECT_TRUE(audio.Played().empty());

    // The device is looked up at each play, so one installed later is used at once.
    engine.SetAudio(&audio);
    source.Play();
    EXPECT_EQ(audio.PlayedClips(), std::vector<std::string>{"coin"});
}

TEST_F(AudioSourceTest, AnInactiveOrDisabledSourceIsSilentAndKeepsNothingForLater) {
    SceneObject& parent = engine.CreateObject("Station");
    sounds.SetParent(&parent);
    struct Case {
        const char* what;
        std::function<void(bool)> silence;
    };
    const Case cases[] = {
        {"disabled source", [&](bool on) { source.SetEnabled(!on); }},
        {"inactive object", [&](bool on) { sounds.SetActive(!on); }},
        {"inactive parent", [&](bool on) { parent.SetActive(!on); }},
    };
    for (const Case& c : cases) {
        audio.Clear();
        c.silence(true);
        source.PlayOneShot(coin);
        Step();
        c.silence(false);
        Step();
        EXPECT_TRUE(audio.Played().empty()) << c.what;
        source.PlayOneShot(horn);
        EXPECT_EQ(audio.PlayedClips(), std::vector<std::string>{"horn"}) << c.what;
    }

    // A source whose destruction was asked for is silent at once, before it is gone at the end of the frame.
    audio.Clear();
    engine.Destroy(source);
    source.PlayOneShot(coin);
    EXPECT_TRUE(audio.Played().empty());
}

}  // namespace
}  // namespace corvalen::testing
