// The replace first destroys the old world (a restart), so none of its savers can write again, then writes through
// the game's own store (erase all, then every key, one commit); the start-up scene then reads the keys.
#include "app/saves/RunningGameSave.h"

#include <cstdint>
#include <variant>

#include "app/saves/SaveFileCheck.h"
#include "app/saves/SaveTransfer.h"
#include "economy/SaveKeys.h"
#include "economy/SavedStateCheck.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/store/SaveBatch.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "progress/WorldController.h"
#include "scenes/SceneCatalog.h"

namespace corvalen::app {

void RunningGameSave::WriteEverySaver() { WorldController::OnWorldChoiseReceived.Raise(); }

void RunningGameSave::KeepSaving(platform::Engine& engine) { engine.SetPeriodicSave(&WriteEverySaver); }

bool RunningGameSave::SaveNow(platform::Engine& engine, std::vector<Entry>& entries, std::string& refusal) {
    platform::Preferences& prefs = engine.Prefs();
    platform::SaveBatch batch(prefs);
    WriteEverySaver();
    if (!batch.End()) {
        refusal = "The game could not be saved, so nothing was exported\n(the log says why).";
        return false;
    }
    entries = prefs.Entries();
    return true;
}

RunningGameSave::Replaced RunningGameSave::Replace(platform::Engine& engine, platform::SqlitePreferencesBackend& store,
                                                   const std::vector<Entry>& entries, const std::string& from) {
    Replaced replaced;
    const platform::StoreBackups::Result kept =
        platform::StoreBackups(store.Path()).KeepDated(store, SaveTransfer::ImportBackupLabel);
    if (!kept.ok) {
        replaced.line = "Nothing was imported: the saved game could not be kept first (" + kept.reason + ")";
        return replaced;
    }
    // The world's components still hold the old game: destroyed now, they get no quit, pause or save point again,
    // and the start-up scene opens the imported world, whose components read the imported keys.
    engine.Scenes().RestartWithSceneAsync(SceneCatalog::Loader);
    replaced.restarting = true;
    platform::Preferences& prefs = engine.Prefs();
    // This machine's settings stay as they are: no save holds them.
    std::vector<Entry> current;
    for (const SavedKey& key : SaveKeys::Table(SaveFileCheck::SceneLine())) {
        if (const auto value = key.machine ? SavedStateCheck::Stored(prefs, key.name) : std::nullopt) {
            current.push_back({key.name, *value});
        }
    }
    prefs.DeleteAll();
    for (const Entry& entry : SaveFileCheck::WithMachineSettings(entries, current)) {
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            prefs.SetInt(entry.key, *integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            prefs.SetFloat(entry.key, *real);
        } else {
            prefs.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
    // Should the commit fail, the store keeps the imported keys and writes them at the next save point, so the
    // game plays them in either case.
    replaced.ok = prefs.Flush();
    const std::string imported = "Imported " + std::to_string(entries.size()) + " saved keys from " + from;
    const std::string keptIn = "; the game as it was is kept in " + kept.path;
    replaced.line = replaced.ok ? imported + keptIn
                                : imported + ", but they could not be written yet (the line above says why)" + keptIn;
    // The window goes with the world it belongs to, so the line goes to the log as well.
    platform::Log::Write(replaced.line);
    return replaced;
}

}  // namespace corvalen::app
