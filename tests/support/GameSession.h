// One run of the real game inside a test: its own engine, store backend, culture and clock, with a world scene
// opened and started. Destroying it ends the run without a quit, as a killed game ends.
#pragma once

#include <memory>
#include <string_view>

#include "economy/GameController.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferencesBackend.h"

namespace corvalen::testing {

class GameSession {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    GameSession(std::unique_ptr<platform::PreferencesBackend> backend, const platform::Culture& culture,
                const platform::DateTime& start, const char* scene = "Main");

    platform::Engine& Engine() { return engine_; }
    platform::Preferences& Prefs() { return engine_.Prefs(); }
    GameController& Game() { return *GameController::Instance; }

    void Frames(int frames);
    // Taps the centre of a shown control as a finger would; false when the control is not shown.
    bool Press(std::string_view control);
    // Money enough, then a station and a wagon bought through their buttons: a game that nothing has saved yet.
    void BuyAStationAndAWagon();

private:
    platform::Engine engine_;
};

}  // namespace corvalen::testing
