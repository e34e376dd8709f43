/*
 * Lists a world's windows as a name with an open and a close call, and tells by climbing the
 * parents whether an object belongs to one. Building the list opens nothing: each call acts on the
 * scene when the test runs it. Some calls open their window directly, others go through the game's
 * own steps, so opening can change the saved close time, the money or the label texts. The calls
 * keep references to the engine and the windows controller, so they must not run once either is
 * gone.
 */
#include "support/WorldWindows.h"

#include <cstddef>
#include <cstdint>

#include "economy/GameController.h"
#include "economy/SavedText.h"
#include "interface/QrPicture.h"
#include "interface/SettingsWindow.h"
#include "interface/Window.h"
#include "interface/WindowsController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "progress/OfflineEarn.h"
#include "progress/TimeTravelController.h"

namespace corvalen::testing {

std::vector<WorldWindow> WorldWindows::All(platform::Engine& engine) {
    WindowsController& windows = *WindowsController::Instance;
    // Searched for at each call, not when the list is built; the scene must hold a SettingsWindow,
    // as front() needs a result that is not empty.
    const auto settings = [&engine]() -> SettingsWindow& { return *engine.FindComponents<SettingsWindow>().front(); };
    return {
        {"TimeTravelWindow",
         [&windows] {
             TimeTravelController::Instance->RefreshUI();
             windows.TimeTravel->OpenNormalWindow();
         },
         [&windows] { windows.TimeTravel->CloseWindow(); }},
        {"SpeedX2Window", [&windows] { windows.SpeedX2->OpenNormalWindow(); },
         [&windows] { windows.SpeedX2->CloseWindow(); }},
        {"OfflineEarnWindow",
         [&engine] {
             // Closed eight hours ago: the longest texts the window shows.
             SavedText::SaveCloseTime(engine.Prefs(), engine.GetClock().Now().AddSeconds(-8 * 3600.0),
                                      engine.GetCulture());
             // Reads as a return to the game, so the close time has to be saved before it.
             OfflineEarn::Instance->CheckOfflineEarn();
         },
         [&windows] { windows.OfflineEarnWindow->CloseWindow(); }},
        {"SettingsWindow", [settings] { settings().Open(); }, [&windows] { windows.Settings->CloseWindow(); }},
        {"ReplaceWindow",
         [settings] {
             // The longest question: the highest level and the longest balance on either side.
             settings().ReplaceLabel->SetText(
                 "THIS GAME\nLEVEL 214748364, 888.88ad\n\nTHE CODE'S GAME\nLEVEL "
                 "214748364, 888.88ad");
             settings().replaceWindow->OpenNormalWindow();
         },
         [settings] { settings().KeepGame(); }},
        {"ToPhoneWindow",
         [settings] {
             // A code's largest QR code (version 13, 69 modules a side), chequered.
             std::vector<std::uint8_t> dark(69 * 69);
             // Row plus column, odd for dark: module 1 (row 0, column 1) is 1, module 70 (row 1,
             // column 1) is 0.
             for (std::size_t i = 0; i < dark.size(); ++i) {
                 dark[i] = static_cast<std::uint8_t>((i / 69 + i % 69) % 2);
             }
             settings().PhoneQr->Show(69, dark);
             settings().PhoneLabel->SetText("Scan it with the phone's camera, then answer REPLACE on the phone");
             settings().phoneWindow->OpenNormalWindow();
         },
         [settings] { settings().ClosePhone(); }},
        {"LevelUpWindow",
         [] {
             GameController::Instance->AddMoney(11.0);
             GameController::Instance->GetLevel();
         },
         [] { GameController::Instance->GetLevelUpReward(1); }},
    };
}

bool WorldWindows::IsUnder(const platform::SceneObject& object, const char* ancestor) {
    // Starts at the object itself and ends past the root, whose parent is null.
    for (const platform::SceneObject* up = &object; up != nullptr; up = up->Parent()) {
        if (up->Name() == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace corvalen::testing
