// The switch acts on the controller's shared instance, so it shows the state the scene started with too.
#include "interface/SoundToggle.h"

#include "interface/SoundController.h"

namespace corvalen {

void SoundToggle::Toggle() {
    if (SoundController::Instance != nullptr) {
        SoundController::Instance->SetSoundOn(!SoundController::Instance->IsSoundOn());
    }
    Refresh();
}

void SoundToggle::Refresh() {
    if (Caption != nullptr) {
        const bool on = SoundController::Instance == nullptr || SoundController::Instance->IsSoundOn();
        Caption->SetText(on ? OnText : OffText);
    }
}

}  // namespace corvalen
