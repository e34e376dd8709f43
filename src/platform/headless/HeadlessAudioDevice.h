// The headless audio device: it plays nothing and writes down every sound it was asked for.
// Tests read the record to check which cues were heard, how loud, and in which frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace corvalen::platform {

class Time;

class HeadlessAudioDevice : public AudioDevice {
public:
    struct PlayedSound {
        std::string clip;  // the clip's name
        float volume;  // as the device received it
        long long frame;  // the engine's frame count at the play
        double time;  // the engine's scaled time since start at the play
        bool operator==(const PlayedSound&) const = default;
    };

    // time is the engine's (Engine::GetTime()); it must outlive the device.
    explicit HeadlessAudioDevice(const Time& time) : time_(time) {}

    void Play(std::shared_ptr<const AudioClip> clip, float volume) override;
    bool IsSilent() const override { return true; }

    // Every play so far, oldest first.
    const std::vector<PlayedSound>& Played() const { return played_; }
    // Just the clip names, oldest first.
    std::vector<std::string> PlayedClips() const;
    void Clear() { played_.clear(); }

private:
    const Time& time_;
    std::vector<PlayedSound> played_;
};

}  // namespace corvalen::platform
