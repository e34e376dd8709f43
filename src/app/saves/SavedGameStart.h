// Opening the saved game at a start, as the desktop and the web page both do it: the store file is read once (a
// damaged, empty or missing one replaced by its newest good backup), and a start that read a game in progress keeps
// it among the last good copies, so a store damaged or lost later has something to be replaced by.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/saves/LoadedPreferencesBackend.h"

namespace corvalen::platform {
class SqlitePreferencesBackend;
}  // namespace corvalen::platform

namespace corvalen::app {

class SavedGameStart {
public:
    using Entry = platform::PreferencesBackend::Entry;
    // Wraps the store file's backend before it is read (the page copies each commit to IndexedDB).
    using Wrap = std::function<std::unique_ptr<platform::PreferencesBackend>(
        std::unique_ptr<platform::SqlitePreferencesBackend>)>;

    struct Opened {
        // The game's store; null when the saved game cannot be read, and then the game must not start.
        std::unique_ptr<LoadedPreferencesBackend> store;
        // The store file under store (backups and imports copy it); null with store.
        platform::SqlitePreferencesBackend* file = nullptr;
        // Why the game does not start, naming the cause and the fix; empty when store is there.
        std::string failure;
        // What the store has to tell the player about a saved game it found damaged, empty or missing, in the
        // player's words (the log has the same with the paths): what was wrong and what the game starts from.
        std::vector<std::string> recovery;
        // Why no backup could be kept at this start, for the player; empty when one was or nothing needed one.
        std::string backupFailure;
    };

    // Opens the store at storeFile (wrapped by wrap, when given) and keeps its backup. Nothing is said here: the
    // store logs its own lines, and each start tells the rest where its player reads. fileSystem names the SQLite
    // file system the store and its copies are written through (empty: the system's own; crash tests stop theirs).
    static Opened Open(const std::string& storeFile, const Wrap& wrap = {}, const std::string& fileSystem = {});

    // Whether stored entries hold anything of a game that was played: a level above the first of the player or of
    // an upgrade, or a balance or earned counter other than a new game's. Close times, the culture, the last world,
    // the sound setting and bought flags (which follow the levels) do not count.
    static bool HoldsProgress(const std::vector<Entry>& entries);
};

}  // namespace corvalen::app
