// Export runs a save point first, so the file holds the game as it is now, not as it was last saved. Import
// writes through the game's own store (erase all, then every key, one commit), so nothing the running game
// still holds can be saved over it, and then restarts from the start-up scene, which reads the imported keys.
#include "app/DesktopSaveTransfer.h"

#include <utility>
#include <variant>
#include <vector>

#include "app/SaveTransfer.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/store/SaveBatch.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "progress/WorldController.h"
#include "scenes/SceneCatalog.h"

namespace corvalen::app {

DesktopSaveTransfer::DesktopSaveTransfer(platform::Engine& engine, platform::SqlitePreferencesBackend& store,
                                         std::string folder)
    : engine_(engine), store_(store), folder_(std::move(folder)) {}

std::string DesktopSaveTransfer::Where() const { return folder_ + "/" + FileName; }

void DesktopSaveTransfer::Export(Done done) {
    platform::Preferences& prefs = engine_.Prefs();
    // Every saver writes, as at a world switch, in one commit.
    platform::SaveBatch batch(prefs);
    WorldController::OnWorldChoiseReceived.Raise();
    if (!batch.End()) {
        done(false, "The game could not be saved, so nothing was exported\n(the log says why).");
        return;
    }
    const std::vector<SaveTransfer::Entry> entries = prefs.Entries();
    std::string error;
    if (!SaveTransfer::WriteFile(Where(), entries, error)) {
        done(false, "Nothing was exported: " + error);
        return;
    }
    done(true, "Exported " + std::to_string(entries.size()) + " saved keys to\n" + Where());
}

void DesktopSaveTransfer::Import(Done done) {
    std::vector<SaveTransfer::Entry> entries;
    std::string error;
    if (!SaveTransfer::ReadFile(Where(), engine_.GetCulture(), entries, error)) {
        done(false, "Nothing was imported: " + error);
        return;
    }
    const platform::StoreBackups::Result kept =
        platform::StoreBackups(store_.Path()).KeepDated(store_, SaveTransfer::ImportBackupLabel);
    if (!kept.ok) {
        done(false, "Nothing was imported: the saved game could not be kept first (" + kept.reason + ")");
        return;
    }
    platform::Preferences& prefs = engine_.Prefs();
    prefs.DeleteAll();
    for (const SaveTransfer::Entry& entry : entries) {
        if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
            prefs.SetInt(entry.key, *integer);
        } else if (const auto* real = std::get_if<float>(&entry.value)) {
            prefs.SetFloat(entry.key, *real);
        } else {
            prefs.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
    const bool written = prefs.Flush();
    // The world's components still hold the old game: they go without saving, and the start-up scene opens the
    // imported world, whose components read the imported keys. Should the commit have failed, the store keeps
    // the imported keys and writes them at the next save point, so the game plays them in either case.
    engine_.Scenes().LoadSceneAsync(SceneCatalog::Loader);
    const std::string line =
        written ? "Imported " + std::to_string(entries.size()) + " saved keys from " + Where() +
                      "; the game as it was is kept in " + kept.path
                : "Imported " + std::to_string(entries.size()) + " saved keys from " + Where() +
                      ", but they could not be written yet (the line above says why); the game as it was is kept "
                      "in " + kept.path;
    // The window goes with the world it belongs to, so the line goes to the log as well.
    platform::Log::Write(line);
    done(written, line);
}

}  // namespace corvalen::app
