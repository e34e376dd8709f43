// The export and import commands. Everything is checked before the store is touched, the store as it was is
// kept as a dated copy before an import writes, and the import's keys land in one transaction.
#include "app/SaveTransfer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Application.h"
#include "app/SaveFile.h"
#include "app/SaveFileCheck.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"

#include <unistd.h>

namespace corvalen::app {

namespace {

// Carries a saved game from the store out to a file and from a file back into the store.
// ExportCommand finds the folder, opens its store under the folder's lock and hands the loaded
// entries to WriteFile. ImportCommand goes the other way: ReadFile passes the bytes to ReadText
// for checking, and only then is the folder prepared and locked, its store opened and Replace
// called. The helpers hand their reason back through error, and the commands print it to stderr
// and turn it into an exit code.
void Say(const std::string& line) { std::fprintf(stderr, "corvalen: %s\n", line.c_str()); }

// A culture named in the options is looked up and dereferenced without a test, so it must be one
// that Find knows by the time a command runs.
const platform::Culture& CultureOf(const Options& options) {
    return options.culture ? *platform::Culture::Find(*options.culture) : platform::Culture::FromEnvironment();
}

// The folder's lock and its store, opened as the game opens them; false with the reason said.
bool OpenStore(const platform::DataDirectory& folder, platform::DataFolderLock& lock,
               std::unique_ptr<platform::SqlitePreferencesBackend>& store,
               std::vector<platform::PreferencesBackend::Entry>& entries, const std::string& doing) {
    // The lock goes out through the caller's variable, so it stays held after this returns and
    // covers whatever the caller then does with the store.
    lock = platform::DataFolderLock::Acquire(folder.Path());
    if (!lock.Held()) {
        Say("cannot " + doing + ": " + lock.Error());
        return false;
    }
    store = std::make_unique<platform::SqlitePreferencesBackend>(folder.StoreFile());
    platform::PreferencesBackend::LoadResult loaded = store->Load();
    if (!loaded.ok) {
        Say("cannot " + doing + ": " + loaded.reason);
        return false;
    }
    entries = std::move(loaded.entries);
    return true;
}

}  // namespace

bool SaveTransfer::WriteFile(const std::string& path, const std::vector<Entry>& entries, std::string& error) {
    const std::string text = SaveFile::Write(entries);
    // The process id keeps two processes writing the same path off each other's temporary: process
    // 4312 writing "my.save" uses "my.save.part-4312". Staying in the target's folder keeps the
    // rename within one file system.
    const std::string temporary = path + ".part-" + std::to_string(static_cast<long>(::getpid()));
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + temporary + " (" + std::strerror(errno) + "); check that its folder exists and "
                "can be written";
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fflush hands the C library's buffer to the system and fsync then asks for it to reach the
    // disk, so the order matters. Both come before the rename, so that path does not come to name
    // a file whose bytes are still only in memory.
    const bool flushed = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // Copied here because fclose and remove below may overwrite errno before the message is built.
    const int problem = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        std::remove(temporary.c_str());
        error = "cannot write " + path + " (" + std::strerror(problem) + "); check the free space";
        return false;
    }
    // Until this succeeds, an older file at path is untouched; rename then puts the new one in its
    // place in one step.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // The message is built before the temporary is removed, since remove can change errno.
        error = "cannot replace " + path + " (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool SaveTransfer::ReadFile(const std::string& path, const platform::Culture& current, std::vector<Entry>& entries,
                            std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char buffer[65536];
    std::size_t read = 0;
    // Reading stops once the text has passed MaxBytes, so a huge file costs at most that limit
    // plus one 65536-byte buffer in memory. The text is not cut back to the limit, so ReadText
    // still gets one that is longer than allowed.
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= SaveFile::MaxBytes) {
        text.append(buffer, read);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart, and
    // has to be asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "cannot read " + path;
        return false;
    }
    return ReadText(text, path, current, entries, error);
}

bool SaveTransfer::ReadText(std::string_view text, const std::string& name, const platform::Culture& current,
                            std::vector<Entry>& entries, std::string& error) {
    SaveFile::Parsed parsed = SaveFile::Read(text);
    if (!parsed.Ok()) {
        error = "the file " + name + " " + parsed.error;
        return false;
    }
    // The format was fine if this is reached; this second check asks whether the entries make a
    // loadable save under the given culture. An empty text means no problem.
    if (std::string problem = SaveFileCheck::Problem(parsed.entries, current); !problem.empty()) {
        error = "the file " + name + " does not hold a save the game can load: " + problem;
        return false;
    }
    // Set only after both checks have passed, so on failure the caller's entries are left as they
    // were.
    entries = std::move(parsed.entries);
    return true;
}

bool SaveTransfer::Replace(platform::SqlitePreferencesBackend& store, const std::vector<Entry>& entries,
                           std::string& backup, std::string& error) {
    const platform::StoreBackups::Result kept =
        platform::StoreBackups(store.Path()).KeepDated(store, ImportBackupLabel);
    if (!kept.ok) {
        error = "the saved game could not be kept before the import: " + kept.reason;
        return false;
    }
    // Set before the commit, so the caller has the copy's path even when the commit then fails.
    backup = kept.path;
    const platform::PreferencesBackend::CommitResult committed = store.Commit(true, entries);
    if (!committed.ok) {
        error = committed.reason;
        return false;
    }
    return true;
}

int SaveTransfer::ExportCommand(const Options& options) {
    const std::string& path = *options.exportSave;
    const platform::DataDirectory folder = platform::DataDirectory::Choose(options.dataDir);
    if (!folder.Ok()) {
        Say("cannot export the saved game: " + folder.Error());
        return Application::ExitFailure;
    }
    // The probe only asks whether a store file is there to be read. Without one the command ends
    // here, before it takes the lock or opens a store, and says where it looked and what chose
    // that folder.
    if (std::FILE* probe = std::fopen(folder.StoreFile().c_str(), "rb")) {
        std::fclose(probe);
    } else {
        Say("cannot export the saved game: there is none in " + folder.Path() + " (chosen by " + folder.Source() +
            "); play first, or name the folder with --data-dir");
        return Application::ExitFailure;
    }
    // Declared before the store, so it is destroyed after it: the lock is let go only once the
    // store object is gone. ImportCommand keeps the same order.
    platform::DataFolderLock lock;
    std::unique_ptr<platform::SqlitePreferencesBackend> store;
    std::vector<Entry> entries;
    // OpenStore has already printed the reason, so a failure only needs the exit code.
    if (!OpenStore(folder, lock, store, entries, "export the saved game")) {
        return Application::ExitFailure;
    }
    std::string error;
    if (!WriteFile(path, entries, error)) {
        Say("cannot export the saved game: " + error);
        return Application::ExitFailure;
    }
    Say("exported " + std::to_string(entries.size()) + " saved keys from " + folder.StoreFile() + " to " + path);
    return Application::ExitOk;
}

int SaveTransfer::ImportCommand(const Options& options) {
    const std::string& path = *options.importSave;
    std::vector<Entry> entries;
    std::string error;
    if (!ReadFile(path, CultureOf(options), entries, error)) {
        Say("cannot import: " + error + "; the saved game is unchanged");
        return Application::ExitFailure;
    }
    platform::DataDirectory folder = platform::DataDirectory::Prepare(options.dataDir);
    if (!folder.Ok()) {
        Say("cannot import: " + folder.Error());
        return Application::ExitFailure;
    }
    platform::DataFolderLock lock;
    std::unique_ptr<platform::SqlitePreferencesBackend> store;
    // Filled by OpenStore and not used after that. The load still counts: a store that cannot be
    // read ends the import before Replace is called.
    std::vector<Entry> current;
    if (!OpenStore(folder, lock, store, current, "import")) {
        return Application::ExitFailure;
    }
    std::string backup;
    if (!Replace(*store, entries, backup, error)) {
        Say("cannot import: " + error + "; the saved game is unchanged");
        return Application::ExitFailure;
    }
    Say("imported " + std::to_string(entries.size()) + " saved keys from " + path + " into " + folder.StoreFile() +
        "; the saved game as it was is kept in " + backup);
    return Application::ExitOk;
}

}  // namespace corvalen::app
