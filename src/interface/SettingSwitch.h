// One switch of the settings window: its button turns a setting on or off, and the button says which both in its
// caption ("SOUND: ON", "SOUND: OFF") and in its face's colour (the active colour when on, the inactive one when
// off), from the moment the scene starts, so a switch never shows a state that is not the one set.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class SettingSwitch : public platform::Component {
public:
    enum class Setting { Sound, Vibration, LargerText, ReducedMotion };

    Setting setting = Setting::Sound;
    // The caption's first word or words, before ": ON" or ": OFF".
    std::string Name = "SOUND";
    platform::TextLabel* Caption = nullptr;
    platform::Image* Face = nullptr;
    platform::Color OnColor = platform::Color::White();
    platform::Color OffColor = platform::Color::White();

    static std::string CaptionOf(const std::string& name, bool on) { return name + (on ? ": ON" : ": OFF"); }

    // The setting's state now: SoundController's or AccessSettings' (on, as their defaults are, when absent).
    bool IsOn() const;
    // Switches the setting to the other state, then shows it.
    void Toggle();
    // Writes the caption and the face's colour from the setting's state now.
    void Refresh();

protected:
    void OnEnabled() override { Refresh(); }
    void OnFirstFrame() override { Refresh(); }
};

}  // namespace corvalen
