// One path for both starts, so a saved game is kept and recovered the same way on the desktop and in the browser,
// whose data folder only differs in where it lives between visits.
#include "app/saves/SavedGameStart.h"

#include <map>
#include <utility>
#include <variant>

#include "app/saves/SaveFileCheck.h"
#include "economy/SaveKeys.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "platform/store/StoreReader.h"

namespace corvalen::app {

namespace {

std::map<std::string, platform::PreferencesBackend::Value> ByKey(const std::vector<SavedGameStart::Entry>& entries) {
    std::map<std::string, platform::PreferencesBackend::Value> keyed;
    for (const auto& entry : entries) {
        keyed.emplace(entry.key, entry.value);
    }
    return keyed;
}

// Whether the newest backup already holds exactly these entries (a start killed after it put that backup back).
bool NewestBackupHolds(const std::string& storeFile, const std::vector<SavedGameStart::Entry>& entries) {
    const platform::StoreReader::Result newest =
        platform::StoreReader::Read(platform::StoreBackups(storeFile).RotatedPath(1));
    return newest.Ok() && ByKey(newest.entries) == ByKey(entries);
}

}  // namespace

bool SavedGameStart::HoldsProgress(const std::vector<Entry>& entries) {
    const std::vector<SavedKey> table = SaveKeys::Table(SaveFileCheck::SceneLine());
    for (const Entry& entry : entries) {
        for (const SavedKey& key : table) {
            if (key.name != entry.key) {
                continue;
            }
            switch (key.rule) {
                case SaveRule::PlayerLevel:
                case SaveRule::PanelLevel:
                case SaveRule::VagonLevel:
                case SaveRule::StationLevel:
                case SaveRule::Amount:
                    // Another kind than the key's is a damaged value, which the load corrects: no progress either.
                    if (entry.value.index() == key.defaultValue.index() && entry.value != key.defaultValue) {
                        return true;
                    }
                    break;
                default:
                    break;
            }
            break;
        }
    }
    return false;
}

SavedGameStart::Opened SavedGameStart::Open(const std::string& storeFile, const Wrap& wrap,
                                            const std::string& fileSystem) {
    Opened opened;
    auto sqlite = std::make_unique<platform::SqlitePreferencesBackend>(
        storeFile, platform::SqlitePreferencesBackend::DefaultBusyTimeoutMilliseconds, fileSystem);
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
    // Every start that read a game in progress keeps it among the last good copies, the ones a damaged or lost
    // store is replaced with. A store just put back from the newest copy is that copy already, and one with no
    // progress in it brings back nothing a new game would not: keeping either would only push out the oldest copy
    // of the player's game, and a few such starts would leave nothing of it.
    if (!file.Restored() && HoldsProgress(store->Loaded()) && !NewestBackupHolds(storeFile, store->Loaded())) {
        const platform::StoreBackups::Result kept = platform::StoreBackups(storeFile, fileSystem).Rotate(file);
        if (!kept.ok) {
            opened.backupFailure = "the saved game plays on, but no backup of it could be kept: " + kept.reason;
        }
    }
    opened.store = std::move(store);
    opened.file = &file;
    return opened;
}

}  // namespace corvalen::app
