// The one component that plays the game's sound cues, each a one-shot clip on its own audio source.
// Income draws one of several clips at random; a cue without a clip is silent, and so is every cue while the
// player has switched the sound off.
#pragma once

#include <memory>
#include <vector>

#include "interface/SoundType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/base/SharedInstance.h"

namespace corvalen {

class SoundController : public platform::Component, public platform::SharedInstance<SoundController> {
public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    // The cue source's volume.
    static constexpr float CueVolume = 0.09f;

    std::vector<Clip> _reward;
    Clip _cameraClick;
    Clip _levelIncome;
    Clip _buttonClick;
    Clip _upgrade;
    Clip _tapToSpeed;
    // Made by the controller itself when it is created.
    platform::AudioSource* _soundsPoint = nullptr;

    void Play(SoundType type);

    // The player's choice in the settings window, kept in the store: while off, no cue plays. Setting it
    // applies at once and is saved at once.
    bool IsSoundOn() const { return soundOn_; }
    void SetSoundOn(bool on);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool soundOn_ = true;
};

}  // namespace corvalen
