// Exporting the saved game to a file and importing one, from the command line or the settings window.
// The store is the source of truth: an export holds every stored key, an import replaces them all in one commit.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/CommandLine.h"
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
    // An export writes "<file>.corvalen-export-<process id>.part" beside its file and renames it over the file;
    // one that was killed leaves it, and the next export to that folder removes it once its process is gone.
    static constexpr const char* TemporaryMark = ".corvalen-export-";
    static constexpr const char* TemporaryEnd = ".part";

    // Called before each write of an export's file (creating the temporary, writing it, syncing it, the rename,
    // syncing the folder): where a test stops the process.
    using WriteStep = std::function<void()>;

    struct Outcome {
        int exitCode = 0;
        // What happened, or why nothing did: one line, for the terminal.
        std::string line;
    };

    // corvalen --export-save FILE and --import-save FILE: Export or Import, then their line. Each takes the data
    // folder's lock, so neither runs while a game plays on the folder.
    static int ExportCommand(const Options& options);
    static int ImportCommand(const Options& options);
    // corvalen --export-code prints the saved game's code alone on standard output (what happened goes to
    // standard error); --import-code CODE (- reads it from standard input) imports it as --import-save does.
    static int ExportCodeCommand(const Options& options);
    static int ImportCodeCommand(const Options& options);
    // corvalen --web-address URL keeps the address in the store, under the folder's lock.
    static int WebAddressCommand(const Options& options);
    static Outcome SetWebAddress(const Options& options);

    // The export only reads the store (platform::StoreReader): it never moves, creates or repairs one. A store
    // that is missing, empty or damaged is exported from its newest good backup, which the game's next start
    // plays too, and the line says so; without one, or when the store cannot be read, nothing is written.
    static Outcome Export(const Options& options, const WriteStep& step = {});
    // Reads and checks the file first, then keeps a dated copy of the store and replaces every key in one commit.
    static Outcome Import(const Options& options);
    // The same for a save code: the export's line is the code itself, the import reads options.importCode (the
    // code, or what standard input holds when it is "-", through in).
    struct CodeOutcome {
        Outcome outcome;
        std::string code;
    };
    static CodeOutcome ExportCode(const Options& options);
    static Outcome ImportCode(const Options& options, const std::function<std::string()>& in = {});

    // Writes the file whole or not at all: the temporary beside it, synced, then renamed over it. A link is
    // followed; anything else that is not a regular file is refused. False with error set.
    static bool WriteFile(const std::string& path, const std::vector<Entry>& entries, std::string& error,
                          const WriteStep& step = {});
    // Removes from folder the temporaries of exports whose process is gone; nothing else is touched.
    static void RemoveLeftovers(const std::string& folder);
    // Reads and checks a save file; false with error set to "the file F ...", naming what is wrong. Only a regular
    // file is read (a FIFO or a device is refused without waiting on it), and one larger than any save is refused
    // by its size, without reading it.
    static bool ReadFile(const std::string& path, const platform::Culture& current, std::vector<Entry>& entries,
                         std::string& error);
    // The same checks on a file's bytes already read (a browser's file picker hands them over); name is how the
    // error names the file.
    static bool ReadText(std::string_view text, const std::string& name, const platform::Culture& current,
                         std::vector<Entry>& entries, std::string& error);

    // A save code read and checked as a file is (the same import checks); name is how the error names it.
    static bool ReadCode(std::string_view code, const platform::Culture& current, std::vector<Entry>& entries,
                         std::string& error);
    // The code of what an export writes of a store's entries.
    static std::string CodeOf(const std::vector<Entry>& stored, const platform::Culture& current);

    // The import into an open store: a dated backup of it first, then the entries replace every key in one
    // transaction. False with error set (and the store as it was) when either step fails.
    static bool Replace(platform::SqlitePreferencesBackend& store, const std::vector<Entry>& entries,
                        std::string& backup, std::string& error);
};

}  // namespace corvalen::app
