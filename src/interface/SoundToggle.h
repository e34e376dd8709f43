// The settings window's sound switch: its button turns the sound cues on or off and its caption says which.
// It reads and sets the scene's SoundController, which keeps the choice in the store.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/TextLabel.h"

namespace corvalen {

class SoundToggle : public platform::Component {
public:
    static constexpr const char* OnText = "SOUND: ON";
    static constexpr const char* OffText = "SOUND: OFF";

    platform::TextLabel* Caption = nullptr;

    // Switches the sound to the other state.
    void Toggle();
    // Writes the caption from the sound's state now.
    void Refresh();

protected:
    void OnEnabled() override { Refresh(); }
};

}  // namespace corvalen
