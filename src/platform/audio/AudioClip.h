// A named, immutable clip of PCM samples that the audio device plays; shared by pointer between sources.
// Clips are made once (loaded or synthesised in code) and never change, so a device may read them from any voice.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvalen::platform {

class AudioClip {
public:
    static constexpr int MaximumSampleRate = 192000;
    // Synthesised clips are short cues; the cap keeps a mistyped length from allocating gigabytes.
    static constexpr float MaximumSynthesizedSeconds = 60.0f;

    // A clip of interleaved samples (channels 1 or 2). Samples are stored clamped to -1..1, non-finite ones as 0,
    // so a backend can convert them without checks. Returns nullptr with a log line when the channel count or the
    // sample rate (1..MaximumSampleRate) is refused, or the samples do not fill whole frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate);

    // A mono clip of round(seconds × sampleRate) frames; frame i holds wave(i / sampleRate), stored as Create
    // stores it. Returns nullptr with a log line for a negative, non-finite or too long length, a refused sample
    // rate or an empty wave.
    static std::shared_ptr<const AudioClip> Synthesize(std::string name, float seconds, int sampleRate,
                                                       const std::function<float(float t)>& wave);

    const std::string& Name() const { return name_; }
    // Interleaved: frame f, channel c is Samples()[f * Channels() + c].
    const std::vector<float>& Samples() const { return samples_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // Samples per channel.
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // FrameCount() / SampleRate(), in seconds.
    float Length() const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace corvalen::platform
