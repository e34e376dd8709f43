// Turns a clip's float samples into the 16-bit interleaved stereo (or mono) the sound device plays, at its rate.
// Done once per clip, when it is first played; the result is kept with the clip's mixer chunk.
#pragma once

#include <cstdint>
#include <vector>

namespace corvalen::platform {

class AudioClip;

class PcmConverter {
public:
    // Resampled linearly to deviceRate; a mono clip is copied to every device channel, a stereo clip to a mono
    // device is averaged; samples are rounded to 16 bits (clips are stored within -1..1 already). The length is
    // round(frames × deviceRate / clip rate) frames, at least one for a clip that has any.
    static std::vector<std::int16_t> ToDevice(const AudioClip& clip, int deviceRate, int deviceChannels);
};

}  // namespace corvalen::platform
