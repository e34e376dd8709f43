// A repeatable run: a hand-set clock that follows the frames, a fixed seed, fixed 1/60 s frames.
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/core/ManualClock.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"

namespace corvalen::testing {

// The clock, seed, culture and store are in place before the scene is asked for, so whatever the
// scene reads as it starts is already the test's own. LoadSceneAsync only asks for the scene, and
// the three frames run it in.
GameSession::GameSession(std::unique_ptr<platform::PreferencesBackend> backend, const platform::Culture& culture,
                         const platform::DateTime& start, const char* scene) {
    platform::Log::SetEcho(false);
    engine_.SetClock(std::make_unique<platform::ManualClock>(start, true));
    engine_.GetRandom().Seed(7);
    engine_.SetCulture(culture);
    engine_.SetPreferences(std::make_unique<platform::Preferences>(std::move(backend)));
    SceneCatalog::RegisterAll(engine_);
    engine_.Scenes().LoadSceneAsync(scene);
    Frames(3);
}

void GameSession::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_.Step(Frame);
    }
}

// The centre is found once, before the touch, and the release reuses it. Down and up each get a
// frame of their own; a control not shown costs no frame.
bool GameSession::Press(std::string_view control) {
    const auto centre = platform::UiSystem::Of(engine_).ScreenCentreOf(control);
    if (!centre) {
        return false;
    }
    engine_.GetInput().QueueTouchDown(0, *centre);
    engine_.Step(Frame);
    engine_.GetInput().QueueTouchUp(0, *centre);
    engine_.Step(Frame);
    return true;
}

void GameSession::BuyAStationAndAWagon() {
    Game().AddMoney(1.0e6);
    Frames(1);
    // A failed ASSERT leaves only this function, so the calling test still runs on.
    ASSERT_TRUE(Press("StationBuy"));
    ASSERT_TRUE(Press("VagonBuy"));
    ASSERT_EQ(Game().curLvlStation, 2);
    ASSERT_EQ(Game().curLvlVagon, 2);
}

}  // namespace corvalen::testing
