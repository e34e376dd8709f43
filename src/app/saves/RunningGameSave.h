// What the settings window's save transfers do to the running game, whatever carries the file to and from the
// player: the save point an export starts with, and the replace an import ends with. One place, so every build
// exports the same game and imports it the same way.
#pragma once

#include <string>
#include <vector>

#include "platform/store/PreferencesBackend.h"

namespace corvalen::platform {
class Engine;
class SqlitePreferencesBackend;
}  // namespace corvalen::platform

namespace corvalen::app {

class RunningGameSave {
public:
    using Entry = platform::PreferencesBackend::Entry;

    // Every saver writes what a pause makes it write (the world-switch announcement is what every saver listens
    // to), and nothing else happens: no reminder is scheduled, no offline window opens, nothing shown changes.
    // The save point it lands in is the caller's.
    static void WriteEverySaver();
    // The running game is saved every Engine::SaveInterval seconds of play, each time in one save point of its
    // own, so a kill or a crash loses at most that much.
    static void KeepSaving(platform::Engine& engine);

    // Every saver writes, as at a world switch, in one commit; entries then hold every stored key. False, with the
    // player's line in refusal, when the save failed: an export must not hold an older game than the one played.
    static bool SaveNow(platform::Engine& engine, std::vector<Entry>& entries, std::string& refusal);

    struct Replaced {
        // The keys were committed. When they could not be yet, the store still holds them and the world restarts.
        bool ok = false;
        // The start-up scene was asked for: false only when the backup could not be kept, and nothing changed.
        bool restarting = false;
        // What happened, for the player; it names from and the backup.
        std::string line;
    };
    // Keeps the store as it was in a dated copy beside it, then replaces every key with entries (which have passed
    // SaveTransfer's checks) in one transaction and restarts from the start-up scene, which reads them. The old
    // world is cut off at once: from the moment the keys are in the store nothing of the old game writes to it,
    // not a quit or a pause in the same frame, nor a save point before the start-up scene has opened the
    // imported world. from names the file in the player's words.
    static Replaced Replace(platform::Engine& engine, platform::SqlitePreferencesBackend& store,
                            const std::vector<Entry>& entries, const std::string& from);
};

}  // namespace corvalen::app
