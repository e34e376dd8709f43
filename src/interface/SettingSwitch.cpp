// The switch acts on the controllers' shared instances, so it shows the state the scene started with too.
#include "interface/SettingSwitch.h"

#include "interface/AccessSettings.h"
#include "interface/SoundController.h"

namespace corvalen {

// Maps one switch to the setting it stands for, reading and writing it through the shared
// controllers and keeping no copy of the state. Toggle sets the opposite of what IsOn reports and
// ends in Refresh, which draws the caption and face from a new reading. Without their controller,
// sound and vibration read as on, larger text and reduced motion as off.
bool SettingSwitch::IsOn() const {
    const AccessSettings* access = AccessSettings::Instance;
    switch (setting) {
        case Setting::Sound:
            return SoundController::Instance == nullptr || SoundController::Instance->IsSoundOn();
        case Setting::Vibration:
            return access == nullptr || access->IsVibrationOn();
        case Setting::LargerText:
            return access != nullptr && access->IsLargerText();
        case Setting::ReducedMotion:
            return access != nullptr && access->IsReducedMotion();
    }
    return false;
}

void SettingSwitch::Toggle() {
    const bool on = !IsOn();
    AccessSettings* access = AccessSettings::Instance;
    switch (setting) {
        case Setting::Sound:
            if (SoundController::Instance != nullptr) {
                SoundController::Instance->SetSoundOn(on);
            }
            break;
        case Setting::Vibration:
            if (access != nullptr) {
                access->SetVibrationOn(on);
            }
            break;
        case Setting::LargerText:
            if (access != nullptr) {
                access->SetLargerText(on);
            }
            break;
        case Setting::ReducedMotion:
            if (access != nullptr) {
                access->SetReducedMotion(on);
            }
            break;
    }
    // Refresh asks IsOn again instead of trusting on: with no SoundController, on is false here
    // but nothing was set, so the caption stays at ON.
    Refresh();
}

void SettingSwitch::Refresh() {
    const bool on = IsOn();
    if (Caption != nullptr) {
        Caption->SetText(CaptionOf(Name, on));
    }
    if (Face != nullptr) {
        Face->color = on ? OnColor : OffColor;
    }
}

}  // namespace corvalen
