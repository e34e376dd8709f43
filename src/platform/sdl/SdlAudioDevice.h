// The desktop's sound output through SDL_mixer: every clip is converted to the device's format once, on its first
// play, and kept; plays overlap on a pool of voices. No output device means a silent game, never a failed one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

namespace corvalen::platform {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;
    // Sounds that may ring at once; a play beyond that is dropped (cues are short, so this is never heard).
    static constexpr int Voices = 32;

    // Opens the default output. When that fails the device is silent from then on, and one log line says why.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Play(std::shared_ptr<const AudioClip> clip, float volume) override;
    bool IsSilent() const override { return !open_; }

    // Clips converted so far.
    std::size_t ConvertedClips() const { return chunks_.size(); }

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // held so its address is never reused by another clip
        std::vector<std::int16_t> samples;  // the chunk plays straight from here
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);

    bool audioStarted_ = false;
    bool open_ = false;
    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> chunks_;
};

}  // namespace corvalen::platform
