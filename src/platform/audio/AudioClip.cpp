// Clip creation: the checks on what a clip may hold, and the synthesis of cues written in code.
// Every refusal is logged with the clip's name, since a silent cue is otherwise hard to trace back.
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <utility>

#include "platform/base/Log.h"

namespace corvalen::platform {

namespace {

// Builds clips from given samples or from a wave function, and returns null after logging when the
// input is refused. Create and Synthesize share this rate check and end in the same private
// constructor, which cleans each sample. Both validate before constructing, so a finished clip has
// one or two channels, a rate of at least 1 and whole frames.
bool RateAccepted(const std::string& name, int sampleRate) {
    if (sampleRate >= 1 && sampleRate <= AudioClip::MaximumSampleRate) {
        return true;
    }
    Log::Write("Audio clip \"" + name + "\" refused: sample rate " + std::to_string(sampleRate) +
               " is outside 1.." + std::to_string(AudioClip::MaximumSampleRate));
    return false;
}

float Sanitized(float sample) {
    // Tested before clamping: NaN fails both comparisons below and would pass through unchanged.
    // Infinities become 0 too, while 1.5 becomes 1 and -2 becomes -1.
    if (!std::isfinite(sample)) {
        return 0.0f;
    }
    return sample < -1.0f ? -1.0f : (sample > 1.0f ? 1.0f : sample);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    for (float& sample : samples_) {
        sample = Sanitized(sample);
    }
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
    // Checked first because the frame test below divides by the channel count.
    if (channels != 1 && channels != 2) {
        Log::Write("Audio clip \"" + name + "\" refused: " + std::to_string(channels) +
                   " channels (a clip has 1 or 2)");
        return nullptr;
    }
    if (!RateAccepted(name, sampleRate)) {
        return nullptr;
    }
    // Five samples on two channels leave one over and are refused; an empty vector passes and
    // gives a clip of length 0.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Write("Audio clip \"" + name + "\" refused: " + std::to_string(samples.size()) +
                   " samples do not fill whole frames of " + std::to_string(channels) + " channels");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::Synthesize(std::string name, float seconds, int sampleRate,
                                                       const std::function<float(float t)>& wave) {
    // Bounding the length before the multiplication keeps the frame count within 60 × 192000 =
    // 11,520,000.
    if (!std::isfinite(seconds) || seconds < 0.0f || seconds > MaximumSynthesizedSeconds) {
        Log::Write("Audio clip \"" + name + "\" refused: a synthesised clip lasts 0.." +
                   std::to_string(static_cast<int>(MaximumSynthesizedSeconds)) + " s");
        return nullptr;
    }
    if (!RateAccepted(name, sampleRate)) {
        return nullptr;
    }
    // Calling an empty std::function would throw in the loop below.
    if (!wave) {
        Log::Write("Audio clip \"" + name + "\" refused: no wave to synthesise it from");
        return nullptr;
    }
    // Rounded, not truncated, so a product just under a whole number loses no frame: 0.1 s at
    // 44100 gives 4410. A length of 0 gives an empty clip.
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Time from the frame index, not by summing steps, so late samples do not drift.
        samples[i] = wave(static_cast<float>(static_cast<double>(i) / sampleRate));
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), 1, sampleRate));
}

float AudioClip::Length() const {
    // The division is in double and cannot be by zero, since both factories refuse rates below 1.
    return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_);
}

}  // namespace corvalen::platform
