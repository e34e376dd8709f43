// The one component that plays the game's sound cues, each a one-shot clip on its own audio source.
// Income draws one of several clips at random; a cue without a clip is silent.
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

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace corvalen
