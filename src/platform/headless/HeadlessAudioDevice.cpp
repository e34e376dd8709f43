// The headless audio device's record of plays.
#include "platform/headless/HeadlessAudioDevice.h"

#include "platform/core/Time.h"

namespace corvalen::platform {

// Appends an entry for each play request with a clip, ignoring null ones, and extracts the names
// on demand.
void HeadlessAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    if (clip == nullptr) {
        return;
    }
    // Frame and time are stored as values, so later frames leave the entry unchanged.
    played_.push_back(PlayedSound{clip->Name(), volume, time_.FrameCount(), time_.TimeSinceStart()});
}

std::vector<std::string> HeadlessAudioDevice::PlayedClips() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const PlayedSound& sound : played_) {
        names.push_back(sound.clip);
    }
    return names;
}

}  // namespace corvalen::platform
