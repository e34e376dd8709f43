// Start-up in the order of the desktop game: the screen first (so a browser that cannot draw changes nothing), then
// the saved game (recovered and backed up by the desktop's own code), the services' stand-ins and the start-up
// scene. The browser's Web Locks, not a lock file, keep a second tab away (web/page-start.js), so the data folder is
// not locked here.
#include "app/web/WebGame.h"

#include <cstdio>

#include <emscripten/emscripten.h>

#include "app/script/GameStateDump.h"
#include "app/saves/RunningGameSave.h"
#include "app/saves/SavedGameStart.h"
#include "app/startup/GameStart.h"
#include "app/web/WebDeviceFeedback.h"
#include "app/web/WebSaveCode.h"
#include "app/web/WebSaveTransfer.h"
#include "platform/base/Log.h"
#include "platform/locale/Culture.h"
#include "platform/services/FileLocalNotifications.h"
#include "platform/services/SaveCodeService.h"
#include "platform/services/SaveTransferService.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/web/portable/WriteBackPreferencesBackend.h"

// clang-format off
// The page's ?scene= parameter, as the desktop's --scene: the staging scene is index.html?scene=Main_for_kreo.
EM_JS(void, corvalen_page_scene, (char* out, int size), {
    var scene = new URLSearchParams(location.search).get("scene") || "";
    stringToUTF8(scene, out, size);
});

// What the start has to tell the player about the saved game, one line each; the page keeps it over the game until
// the player's first touch or key.
EM_JS(void, corvalen_page_start_notice, (const char* text), {
    if (Module.corvalenPage) {
        Module.corvalenPage.startNotice(UTF8ToString(text));
    }
});

EM_JS(void, corvalen_page_first_frame, (), {
    if (Module.corvalenPage) {
        Module.corvalenPage.firstFrame();
    }
});
// clang-format on

namespace corvalen::app {

bool WebGame::Start(std::string& error) {
    // The browser's language (emscripten puts it in LANG) picks the culture, as the environment does on the desktop.
    engine_.SetCulture(platform::Culture::FromEnvironment());

    backend_ = platform::WebBackend::Open(engine_, storage_, error);
    if (!backend_) {
        return false;
    }

    const platform::DataDirectory folder = platform::DataDirectory::Prepare(std::string(platform::WebStorage::Folder));
    if (!folder.Ok()) {
        error = folder.Error();
        return false;
    }
    platform::WebStorage* storage = &storage_;
    SavedGameStart::Opened saved =
        SavedGameStart::Open(folder.StoreFile(), [storage](std::unique_ptr<platform::SqlitePreferencesBackend> file) {
            return std::make_unique<platform::WriteBackPreferencesBackend>(std::move(file),
                                                                           [storage] { storage->Saved(); });
        });
    if (!saved.store) {
        error = saved.failure;
        return false;
    }
    // The page has no terminal: what the desktop says there about the saved game, the page shows over the game.
    std::string told;
    for (const std::string& line : saved.recovery) {
        told += (told.empty() ? "" : "\n") + line;
    }
    if (!saved.backupFailure.empty()) {
        platform::Log::Write("web: " + saved.backupFailure);
        told += (told.empty() ? "" : "\n") + saved.backupFailure;
    }
    if (!told.empty()) {
        corvalen_page_start_notice(told.c_str());
    }
    // The start may have kept a backup, or moved a damaged store aside and put a backup in its place: all of it
    // goes to IndexedDB now, not at the first save point, so a page closed before one still finds it there.
    storage_.Saved();
    platform::SqlitePreferencesBackend& sqliteStore = *saved.file;
    engine_.SetPreferences(std::make_unique<platform::Preferences>(std::move(saved.store)));
    // The settings window exports as a download and imports a file the player picks; an import's backup of the
    // store lands in the data folder beside it, and so in IndexedDB with the import's own copy.
    engine_.AddService<platform::SaveTransferService>(std::make_shared<WebSaveTransfer>(engine_, sqliteStore));
    // And carries it as a save code: the browser's clipboard, and a code the page was opened with (#save=CODE),
    // which asks in the settings window whether to replace the game.
    engine_.AddService<platform::SaveCodeService>(WebSaveCode::Make(engine_, sqliteStore));
    // Each of these save points goes to IndexedDB as it commits, so a tab that crashes or a browser that is
    // killed loses at most half a minute of play.
    RunningGameSave::KeepSaving(engine_);

    GameStart::AddLocalServices(engine_,
                                std::make_shared<platform::FileLocalNotifications>(folder.Path(), engine_.GetClock()));
    engine_.AddService<platform::DeviceFeedback>(std::make_shared<WebDeviceFeedback>());

    char scene[128] = {};
    corvalen_page_scene(scene, sizeof scene);
    if (!GameStart::LoadFirstScene(engine_, scene[0] == '\0' ? std::nullopt : std::optional<std::string>(scene))) {
        error = std::string("there is no scene \"") + scene + "\"; the scenes are: " + GameStart::KnownScenes(engine_) +
                " (or leave out ?scene= to play the game)";
        return false;
    }
    backend_->Start([this] { AfterFrame(); });
    return true;
}

void WebGame::AfterFrame() {
    messages_.AfterFrame();
    if (!firstFrameReported_ && backend_->FramesDrawn() > 0) {
        firstFrameReported_ = true;
        corvalen_page_first_frame();
    }
}

std::string WebGame::Dump() { return GameStateDump::Json(engine_); }

std::string WebGame::Stats() const {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "{\"frames\":%lld,\"averageFrameMs\":%.3f,\"longestFrameMs\":%.3f,",
                  backend_ ? backend_->FramesDrawn() : 0LL, backend_ ? backend_->AverageFrameMilliseconds() : 0.0,
                  backend_ ? backend_->LongestFrameMilliseconds() : 0.0);
    return std::string(numbers) + "\"storage\":" + storage_.StateJson() + "}";
}

}  // namespace corvalen::app
