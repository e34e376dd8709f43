// Choosing and playing a cue's clip.
#include "interface/SoundController.h"

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "interface/RandomItem.h"
#include "platform/core/Engine.h"

namespace corvalen {

// Creation publishes the shared instance, adds the audio source and loads the saved sound choice.
// Play then maps a cue to its clip and sends it to that source, unless the guard at its end stops
// it. SetSoundOn changes the member that guard reads and stores the choice under the key read
// here.
void SoundController::OnCreated() {
    PublishInstance();
    _soundsPoint = &Object().AddComponent<platform::AudioSource>();
    _soundsPoint->SetVolume(CueVolume);
    const auto key = SaveKeys::SoundOn();
    soundOn_ = SaveKeys::IsSoundOn(SavedStateCheck::LoadChoice(GetEngine().Prefs(), key, SaveRule::OnOff));
}

void SoundController::SetSoundOn(bool on) {
    soundOn_ = on;
    platform::Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(SaveKeys::SoundOn().name, on ? 1 : 0);
    prefs.Flush();
}

void SoundController::OnDestroyed() { WithdrawInstance(); }

void SoundController::Play(SoundType type) {
    const Clip* clip = nullptr;
    switch (type) {
        case SoundType::Reward:
            // An empty list gives nullptr, which the guard below turns into silence.
            clip = Numbers::Random::RandomItem(_reward, GetEngine().GetRandom());
            break;
        case SoundType::CameraClick:
            clip = &_cameraClick;
            break;
        case SoundType::LevelIncome:
            clip = &_levelIncome;
            break;
        case SoundType::ButtonClick:
            clip = &_buttonClick;
            break;
        case SoundType::Upgrade:
            clip = &_upgrade;
            break;
        case SoundType::TapToSpeed:
            clip = &_tapToSpeed;
            break;
    }
    // The pointer is tested before *clip is read; !*clip then catches a cue whose clip was never
    // assigned.
    if (!soundOn_ || clip == nullptr || !*clip || _soundsPoint == nullptr) {
        return;
    }
    _soundsPoint->PlayOneShot(*clip);
}

}  // namespace corvalen
