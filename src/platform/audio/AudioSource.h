// A component that plays clips on the engine's audio device, at its own volume, as overlapping one-shots.
// It holds no voice of its own: every play is independent, so quick repeated cues all sound in full.
#pragma once

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace corvalen::platform {

class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    float Volume() const { return volume_; }
    // Clamped to 0..1; a non-finite volume is refused (the volume stays as it was).
    void SetVolume(float volume);

    // Plays clip once at Volume() × volumeScale, clamped to 0..1, over anything already sounding.
    // Nothing is played when the engine has no audio device, the clip is null, or this source is not
    // active and enabled: a source on a hidden or disabled object is silent, and the play is not kept for later.
    // The clip is copied only for a play that sounds (a run with no audio device plays a sound with each fare).
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // Plays Clip() the same way; an earlier play of it keeps sounding.
    void Play() { PlayOneShot(clip_); }

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
};

}  // namespace corvalen::platform
