// Exporting the saved game to a file and importing one, from the command line or the settings window.
// The store is the source of truth: an export holds every stored key, an import replaces them all in one commit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "platform/locale/Culture.h"
#include "platform/store/PreferencesBackend.h"

namespace corvalen::platform {
class SqlitePreferencesBackend;
}

namespace corvalen::app {

class SaveTransfer {
public:
    using Entry = platform::PreferencesBackend::Entry;

    // The backup an import keeps is "<store>.before-import-<yyyymmdd-hhmmss>".
    static constexpr const char* ImportBackupLabel = "before-import";

    // corvalen --export-save FILE and --import-save FILE. Each takes the data folder's lock, so neither runs
    // while a game plays on the folder; each says what it did, or why it did nothing, in one line.
    static int ExportCommand(const Options& options);
    static int ImportCommand(const Options& options);

    // Writes the file whole or not at all (a temporary beside it, then a rename); false with error set.
    static bool WriteFile(const std::string& path, const std::vector<Entry>& entries, std::string& error);
    // Reads and checks a save file; false with error set to "the file F ...", naming what is wrong.
    static bool ReadFile(const std::string& path, const platform::Culture& current, std::vector<Entry>& entries,
                         std::string& error);
    // The same checks on a file's bytes already read (a browser's file picker hands them over); name is how the
    // error names the file.
    static bool ReadText(std::string_view text, const std::string& name, const platform::Culture& current,
                         std::vector<Entry>& entries, std::string& error);

    // The import into an open store: a dated backup of it first, then the entries replace every key in one
    // transaction. False with error set (and the store as it was) when either step fails.
    static bool Replace(platform::SqlitePreferencesBackend& store, const std::vector<Entry>& entries,
                        std::string& backup, std::string& error);
};

}  // namespace corvalen::app
