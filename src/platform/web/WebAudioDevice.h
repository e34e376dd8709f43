// The browser's sound output through Web Audio: each clip becomes an audio buffer on its first play and is kept;
// plays overlap. Browsers start sound only from a touch, click or key, so until the first one nothing is heard.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace corvalen::platform {

class WebAudioDevice : public AudioDevice {
public:
    // Prepares the page to start its sound on the first touch, click or key.
    WebAudioDevice();
    ~WebAudioDevice() override = default;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Dropped, not queued, while the sound has not started yet: a cue must not sound late.
    void Play(std::shared_ptr<const AudioClip> clip, float volume) override;
    // True when the browser has no Web Audio at all.
    bool IsSilent() const override { return !available_; }

private:
    struct Kept {
        std::shared_ptr<const AudioClip> clip;  // held so its address is never reused by another clip
        int id = 0;
    };

    bool available_ = false;
    int nextId_ = 1;
    std::unordered_map<const AudioClip*, Kept> clips_;
};

}  // namespace corvalen::platform
