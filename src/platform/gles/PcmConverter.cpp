// Linear resampling is plenty for the game's short synthesised cues, and keeps conversion free of any library.
// Positions are computed in double, so long clips do not drift.
#include "platform/gles/PcmConverter.h"

#include <cmath>

#include "platform/audio/AudioClip.h"

namespace corvalen::platform {

namespace {

std::int16_t ToInt16(float sample) {
    // Full scale is 32767 both ways, so -1 becomes -32767. The clamp comes before the cast, as
    // converting a float outside the 16-bit range is undefined.
    const float scaled = std::round(sample * 32767.0f);
    return static_cast<std::int16_t>(scaled > 32767.0f ? 32767.0f : (scaled < -32767.0f ? -32767.0f : scaled));
}

}  // namespace

std::vector<std::int16_t> PcmConverter::ToDevice(const AudioClip& clip, int deviceRate, int deviceChannels) {
    std::vector<std::int16_t> out;
    const std::size_t frames = clip.FrameCount();
    if (frames == 0 || deviceRate <= 0 || deviceChannels <= 0) {
        return out;
    }
    const int channels = clip.Channels();
    const std::vector<float>& in = clip.Samples();
    // Clip frames per device frame: 22050 Hz on a 44100 Hz device gives 0.5, so output frame 3
    // reads position 1.5.
    const double ratio = static_cast<double>(clip.SampleRate()) / static_cast<double>(deviceRate);
    const auto outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(frames) * static_cast<double>(deviceRate) / clip.SampleRate()));
    // One frame taken from 48000 to 8000 Hz rounds to 0 and is raised to 1.
    const std::size_t count = outFrames > 0 ? outFrames : 1;
    out.reserve(count * static_cast<std::size_t>(deviceChannels));

    // The clip's channel c at a fractional frame position, read between its two neighbours.
    auto at = [&](double position, int c) {
        const auto before = static_cast<std::size_t>(position);
        const std::size_t first = before < frames ? before : frames - 1;
        // Past the last frame there is no neighbour, so the last sample is held: 100 frames
        // doubled to 200 end at position 99.5, which reads frame 99 twice.
        const std::size_t second = first + 1 < frames ? first + 1 : first;
        const auto t = static_cast<float>(position - static_cast<double>(first));
        const float a = in[first * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        const float b = in[second * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        return a + (b - a) * (t > 1.0f ? 1.0f : t);
    };
    for (std::size_t frame = 0; frame < count; ++frame) {
        const double position = static_cast<double>(frame) * ratio;
        for (int channel = 0; channel < deviceChannels; ++channel) {
            float sample = 0.0f;
            // Mono is tested first because the averaging below reads channel 1, which a mono clip
            // does not have.
            if (channels == 1) {
                sample = at(position, 0);
            } else if (deviceChannels == 1) {
                sample = 0.5f * (at(position, 0) + at(position, 1));
            } else {
                // Device channels beyond the clip's repeat its last one: stereo on four channels
                // plays 0, 1, 1, 1.
                sample = at(position, channel < channels ? channel : channels - 1);
            }
            // Pushing inside the channel loop is what interleaves the output.
            out.push_back(ToInt16(sample));
        }
    }
    return out;
}

}  // namespace corvalen::platform
