// Opening the saved game at a start, as the desktop and the web page both do it: the store file is read once (a
// damaged one moved aside and replaced by its newest good backup), and a start that read a saved game keeps it
// among the last good copies, so a store damaged later has something to be replaced by.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadedPreferencesBackend.h"

namespace corvalen::platform {
class SqlitePreferencesBackend;
}  // namespace corvalen::platform

namespace corvalen::app {

class SavedGameStart {
public:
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
        // The lines the store logged about a damaged file: where it went and what the game starts from.
        std::vector<std::string> recovery;
        // Why no backup could be kept at this start, for the player; empty when one was or nothing needed one.
        std::string backupFailure;
    };

    // Opens the store at storeFile (wrapped by wrap, when given) and keeps its backup. Nothing is said here: the
    // store logs its own lines, and each start tells the rest where its player reads.
    static Opened Open(const std::string& storeFile, const Wrap& wrap = {});
};

}  // namespace corvalen::app
