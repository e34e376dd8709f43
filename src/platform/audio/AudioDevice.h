// The interface every backend's sound output implements; the engine points at one (none means silence).
// Components never talk to it directly but through an AudioSource, which applies volume and activity rules.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

namespace corvalen::platform {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts clip once at volume (0..1), mixed over whatever is already sounding: a new sound never cuts
    // one still playing. A null clip is ignored. Called from the main thread only.
    virtual void Play(std::shared_ptr<const AudioClip> clip, float volume) = 0;

    // True when nothing reaches a speaker: the headless device, or an output that could not be opened.
    virtual bool IsSilent() const = 0;
};

}  // namespace corvalen::platform
