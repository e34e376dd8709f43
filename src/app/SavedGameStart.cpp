// One path for both starts, so a saved game is kept and recovered the same way on the desktop and in the browser,
// whose data folder only differs in where it lives between visits.
#include "app/SavedGameStart.h"

#include <utility>

#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"

namespace corvalen::app {

SavedGameStart::Opened SavedGameStart::Open(const std::string& storeFile, const Wrap& wrap) {
    Opened opened;
    auto sqlite = std::make_unique<platform::SqlitePreferencesBackend>(storeFile);
    platform::SqlitePreferencesBackend& file = *sqlite;
    std::unique_ptr<platform::PreferencesBackend> backend = wrap ? wrap(std::move(sqlite)) : std::move(sqlite);
    if (!backend) {
        opened.failure = "the saved game cannot be loaded, so the game does not start: its store was not opened";
        return opened;
    }
    // Saved values that cannot be read (locked by another program, permissions, a newer version's file) would play
    // a blank game that saves nothing: the game stops with the reason and the fix instead.
    auto store = std::make_unique<LoadedPreferencesBackend>(std::move(backend));
    opened.recovery = file.Recovery();
    if (!store->Failure().empty()) {
        opened.failure = "the saved game cannot be loaded, so the game does not start: " + store->Failure();
        return opened;
    }
    // Every start that read a saved game keeps it among the last good copies, the ones a damaged store is
    // replaced with; an empty store has nothing worth a place among them.
    if (store->LoadedCount() > 0) {
        const platform::StoreBackups::Result kept = platform::StoreBackups(storeFile).Rotate(file);
        if (!kept.ok) {
            opened.backupFailure = "the saved game plays on, but no backup of it could be kept: " + kept.reason;
        }
    }
    opened.store = std::move(store);
    opened.file = &file;
    return opened;
}

}  // namespace corvalen::app
