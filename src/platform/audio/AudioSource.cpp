// The audio source's play rule: which plays reach the device, and at what volume.
#include "platform/audio/AudioSource.h"

#include <cmath>
#include <utility>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace corvalen::platform {

namespace {

// NaN and negatives fall to 0, so a bad scale silences a play instead of handing the device garbage.
float ClampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace

void AudioSource::SetVolume(float volume) {
    if (std::isfinite(volume)) {
        volume_ = ClampVolume(volume);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    AudioDevice* device = GetEngine().Audio();
    if (device == nullptr || clip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    const float volume = volume_ * volumeScale;
    device->Play(clip, ClampVolume(volume));
}

}  // namespace corvalen::platform
