// Loading, keeping and applying the access switches. Reduced motion that the player never set follows the
// device's own wish; once set here it is the player's choice and the device is no longer asked.
#include "interface/AccessSettings.h"

#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/core/Engine.h"
#include "platform/services/DeviceFeedback.h"
#include "platform/ui/UiSystem.h"

namespace corvalen {

namespace {

// Reads through the on/off rule instead of taking the stored int as it is; Save below writes only
// 1 or 0.
bool Load(const platform::Preferences& prefs, const SaveKey<int>& key) {
    return SaveKeys::IsSwitchOn(SavedStateCheck::LoadChoice(prefs, key, SaveRule::OnOff));
}

void Save(platform::Preferences& prefs, const SaveKey<int>& key, bool on) {
    prefs.SetInt(key.name, on ? 1 : 0);
    prefs.Flush();
}

}  // namespace

void AccessSettings::OnCreated() {
    PublishInstance();
    platform::Engine& engine = GetEngine();
    const platform::Preferences& prefs = engine.Prefs();
    vibrationOn_ = Load(prefs, SaveKeys::VibrationOn());
    largerText_ = Load(prefs, SaveKeys::LargerText());
    const auto reduced = SaveKeys::ReducedMotion();
    const auto* device = engine.FindService<platform::DeviceFeedback>();
    // HasKey tells a saved "off" from no choice at all: a stored 0 wins even when the device
    // prefers reduced motion. The device's answer is not written back, so it is asked again on the
    // next start.
    reducedMotion_ =
        prefs.HasKey(reduced.name) || device == nullptr ? Load(prefs, reduced) : device->PrefersReducedMotion();
    Apply();
}

void AccessSettings::OnDestroyed() { WithdrawInstance(); }

// Sends both values each time, and a plain 1.0 when larger text is off, since the interface may
// still hold 1.25 from before.
void AccessSettings::Apply() {
    platform::Engine& engine = GetEngine();
    platform::UiSystem::Of(engine).SetTextScale(largerText_ ? LargerTextScale : 1.0f);
    engine.Tweens().SetReducedMotion(reducedMotion_);
}

// Needs no Apply: Buzz reads the field on each call.
void AccessSettings::SetVibrationOn(bool on) {
    vibrationOn_ = on;
    Save(GetEngine().Prefs(), SaveKeys::VibrationOn(), on);
}

void AccessSettings::SetLargerText(bool on) {
    largerText_ = on;
    Save(GetEngine().Prefs(), SaveKeys::LargerText(), on);
    Apply();
}

// Saving creates the key, even for a value equal to the device's, which ends the device's say in
// OnCreated.
void AccessSettings::SetReducedMotion(bool on) {
    reducedMotion_ = on;
    Save(GetEngine().Prefs(), SaveKeys::ReducedMotion(), on);
    Apply();
}

void AccessSettings::Buzz() {
    if (!vibrationOn_) {
        return;
    }
    // Without the service the call does nothing.
    if (auto* device = GetEngine().FindService<platform::DeviceFeedback>()) {
        device->Vibrate(BuzzMilliseconds);
    }
}

}  // namespace corvalen
