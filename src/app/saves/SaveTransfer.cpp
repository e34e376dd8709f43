// The export and import commands. Everything is checked before the store is touched, the store as it was is
// kept as a dated copy before an import writes, and the import's keys land in one transaction. Every path, name
// and text that came from outside is quoted in the lines they say (MessageLine, QuotedText).
#include "app/saves/SaveTransfer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "app/startup/Application.h"
#include "app/startup/MessageLine.h"
#include "app/saves/SaveCode.h"
#include "app/saves/SaveFile.h"
#include "economy/SaveKeys.h"
#include "app/saves/SaveFileCheck.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "platform/store/StoreReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalen::app {

namespace {

std::string Shown(const std::string& path) { return MessageLine::Path(path); }

std::string ErrnoText(int error) { return std::strerror(error); }

// The culture given as an option wins over the environment's. Find's result is dereferenced at
// once, so a culture that is set must already be a name Find knows.
const platform::Culture& CultureOf(const Options& options) {
    return options.culture ? *platform::Culture::Find(*options.culture) : platform::Culture::FromEnvironment();
}

// What a file that is not a regular one is, in the player's words.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO (a named pipe)";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Works on the text alone: "save.json" gives ".", "/save.json" gives "/" and "saves/a.json" gives
// "saves". The root needs its own case, as cutting at slash 0 would leave an empty name.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The temporary is the target's full path with an ending, so it lies in the same folder and rename
// need not cross file systems. TemporaryProcess reads the process id back out, so the two must
// change together.
std::string TemporaryFor(const std::string& target, long process) {
    return target + SaveTransfer::TemporaryMark + std::to_string(process) + SaveTransfer::TemporaryEnd;
}

// The process id in a temporary's name, when name is exactly "<file>.corvalen-export-<digits>.part".
std::optional<long> TemporaryProcess(const std::string& name) {
    const std::string mark = SaveTransfer::TemporaryMark;
    const std::string end = SaveTransfer::TemporaryEnd;
    // The length test comes first because the comparison starts at name.size() - end.size(), which
    // would wrap around for a shorter name.
    if (name.size() <= end.size() || name.compare(name.size() - end.size(), end.size(), end) != 0) {
        return std::nullopt;
    }
    // The last mark counts, so a target whose own name contains the mark is still read correctly.
    // A mark at 0 has no file name before it and is no temporary of an export.
    const std::size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) {
        return std::nullopt;
    }
    const std::size_t from = at + mark.size();
    // For "save.json.corvalen-export-4321.part", 35 characters long, the mark starts at 9 and from
    // is 26, so digits is 35 - 5 - 26 = 4. At most nine digits are taken, which keeps the number
    // within a 32-bit long.
    const std::size_t digits = name.size() - end.size() - from;
    if (digits == 0 || digits > 9) {
        return std::nullopt;
    }
    long process = 0;
    for (std::size_t i = from; i < from + digits; ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return std::nullopt;
        }
        process = process * 10 + (name[i] - '0');
    }
    // Zero is refused because kill takes a process id of 0 as the caller's whole process group,
    // which would make the test in RemoveLeftovers meaningless.
    return process > 0 ? std::optional<long>(process) : std::nullopt;
}

// One write may take fewer bytes than it was given, so the loop goes on from done until all are
// out. On false errno holds the reason, and the caller must read it before another call changes
// it.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        // A signal came before any byte was written; nothing is lost and the same piece is tried
        // again.
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write of 0 bytes sets no errno. Giving it one here keeps a stale reason out of the
            // message, and returning keeps the loop from spinning.
            if (put == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// The folder's lock and its store, opened as the game opens them; false with the reason in line.
bool OpenStore(const platform::DataDirectory& folder, platform::DataFolderLock& lock,
               std::unique_ptr<platform::SqlitePreferencesBackend>& store,
               std::vector<platform::PreferencesBackend::Entry>& entries, std::string& line) {
    // The lock is taken before the store is opened and lives in the caller's variable, so it stays
    // held after this returns, for as long as the caller works on the store.
    lock = platform::DataFolderLock::Acquire(folder.Path());
    if (!lock.Held()) {
        line = lock.Error();
        return false;
    }
    store = std::make_unique<platform::SqlitePreferencesBackend>(folder.StoreFile());
    platform::PreferencesBackend::LoadResult loaded = store->Load();
    if (!loaded.ok) {
        line = loaded.reason;
        return false;
    }
    entries = std::move(loaded.entries);
    return true;
}

// The newest backup beside the store that passes the game's checks and reads whole; empty when there is none.
std::string NewestGoodBackup(const std::string& store, std::vector<SaveTransfer::Entry>& entries) {
    // The first candidate that passes is taken, so the result is the newest only through the order
    // in which Existing lists them.
    for (const std::string& candidate : platform::StoreBackups(store).Existing()) {
        std::string why;
        if (!platform::StoreBackups::IsGoodStore(candidate, why)) {
            continue;
        }
        platform::StoreReader::Result read = platform::StoreReader::Read(candidate);
        // A copy can pass IsGoodStore and still fail to read; the search then goes on to the next
        // one. entries is filled only together with a returned path.
        if (read.Ok()) {
            entries = std::move(read.entries);
            return candidate;
        }
    }
    return {};
}

// Whether path names, in the data folder, the store, one of its companions or copies, or the folder's lock: an
// export written there would replace the saved game it holds, or lie beside the store as a journal of it.
bool OneOfTheStoresFiles(const std::string& path, const struct stat& data) {
    std::string target = path;
    // Resolving the path catches a link elsewhere that leads to the store. realpath fails for a
    // file that does not exist yet, and then the path is judged as given. Its result comes from
    // malloc, hence free.
    if (const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free); real) {
        target = real.get();
    }
    struct stat folder {};
    // Device and inode identify the folder however its path is spelled, relative or through a
    // link. A folder that cannot be looked up is not the data folder, and WriteFile reports the
    // trouble when it opens its file.
    if (::stat(FolderOf(target).c_str(), &folder) != 0 || folder.st_dev != data.st_dev ||
        folder.st_ino != data.st_ino) {
        return false;
    }
    // Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole target is the name.
    const std::string name = target.substr(target.find_last_of('/') + 1);
    const std::string store = platform::DataDirectory::StoreFileName;
    // The store is matched by the start of the name, so SQLite's companions such as "-journal" and
    // "-wal" are covered, as is any other name that begins with the store's.
    return name.compare(0, store.size(), store) == 0 || name == platform::DataFolderLock::FileName;
}

}  // namespace

// Clears away temporaries of exports that ended before their rename. It is done as far as it goes:
// a folder that cannot be opened or a file that cannot be removed does not stop the export.
void SaveTransfer::RemoveLeftovers(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const long self = static_cast<long>(::getpid());
    while (const dirent* found = ::readdir(dir)) {
        const std::string name = found->d_name;
        // Names that do not parse are passed over. For the others, kill with signal 0 delivers
        // nothing and only asks whether the process exists; only ESRCH, no such process, lets the
        // file go.
        const std::optional<long> process = TemporaryProcess(name);
        // A process that is there, or one this process may not ask about, may still be writing its file.
        if (!process || *process == self || ::kill(static_cast<pid_t>(*process), 0) == 0 || errno != ESRCH) {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat info {};
        // lstat looks at the name itself, so a link or folder that happens to bear such a name
        // stays.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// The text goes into a temporary beside the target, is synced and then renamed over it, so the
// target holds either its old content or the whole new one. A failure up to the rename leaves the
// target as it was. step runs before each of the five stages: open, write, sync, rename and the
// folder's sync.
bool SaveTransfer::WriteFile(const std::string& path, const std::vector<Entry>& entries, std::string& error,
                             const WriteStep& step) {
    // step may be empty, and calling an empty std::function throws.
    const auto before = [&step] {
        if (step) {
            step();
        }
    };
    // The file work uses target, while the messages name path, which is what the player typed.
    std::string target = path;
    struct stat info {};
    // rename replaces a link itself and not the file behind it, so a link has to be resolved
    // before the temporary's folder and name are chosen.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // The file the link names is replaced, and the link stays a link.
        const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
        if (!real) {
            error = Shown(path) + " is a link to nothing (" + ErrnoText(errno) + "); name a file to write the save to";
            return false;
        }
        target = real.get();
    }
    // A target that does not exist passes, since stat fails and the file is about to be made. One
    // that exists must be a regular file: rename would put a plain file in the place of a device
    // or FIFO.
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = Shown(path) + " is " + KindOf(info.st_mode) + ", not a file; name a file to write the save to";
        return false;
    }
    const std::string folder = FolderOf(target);
    RemoveLeftovers(folder);
    const std::string temporary = TemporaryFor(target, static_cast<long>(::getpid()));
    // One of this process id's can only be a leftover: this process writes one export at a time.
    ::unlink(temporary.c_str());
    const std::string text = SaveFile::Write(entries);

    before();
    // O_EXCL makes the open fail if the name exists, even as a link, so the text goes only into a
    // file made here. The umask narrows 0666.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        error = "cannot write " + Shown(path) + " (" + ErrnoText(errno) + "); check that the folder " + Shown(folder) +
                " exists and can be written";
        return false;
    }
    before();
    bool ok = WriteAll(fd, text);
    // errno is copied at once because the close and unlink below may change it. problem has a
    // meaning only while ok is false.
    int problem = errno;
    if (ok) {
        before();
        // Synced before the rename; otherwise a crash could leave the target's name on a file
        // whose content never reached the disk.
        ok = ::fsync(fd) == 0;
        problem = errno;
    }
    // close can report a write error that was delayed until then. It runs whatever ok is, but its
    // error is kept only when no earlier one is there to report.
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error =
            "cannot write " + Shown(path) + " (" + ErrnoText(problem) + "); check the free space in " + Shown(folder);
        return false;
    }
    before();
    // Within one file system rename swaps the name in one step, so no reader finds the target
    // missing or half written.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        problem = errno;
        ::unlink(temporary.c_str());
        error = "cannot replace " + Shown(path) + " (" + ErrnoText(problem) + ")";
        return false;
    }
    // The rename is on the disk once the folder is; a system that cannot sync a folder still has the file whole.
    before();
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Reads the whole file with a bound on its size and leaves the judging to ReadText. The descriptor
// is a plain int, so each return after the open has to close it first.
bool SaveTransfer::ReadFile(const std::string& path, const platform::Culture& current, std::vector<Entry>& entries,
                            std::string& error) {
    // Without waiting: a FIFO opened for reading would wait for a writer, and one is refused below in any case.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + Shown(path) + ": " + ErrnoText(errno);
        return false;
    }
    struct stat info {};
    // Asked of the open descriptor and not of the path, so type and size belong to the very file
    // that is read, even if another takes its name meanwhile.
    if (::fstat(fd, &info) != 0) {
        error = "cannot read " + Shown(path) + ": " + ErrnoText(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = Shown(path) + " is " + KindOf(info.st_mode) + ", not a file; name the save file itself";
        ::close(fd);
        return false;
    }
    const auto tooLarge = [&](const std::string& size) {
        return "the file " + Shown(path) + " is " + size + ", larger than any save (at most " +
               std::to_string(SaveFile::MaxBytes) + " bytes): it is not a Corvalen save";
    };
    // Refuses a large file before any of it is read. The limit itself is allowed: 1048576 bytes
    // pass and 1048577 do not.
    if (static_cast<std::uint64_t>(info.st_size) > SaveFile::MaxBytes) {
        error = tooLarge(std::to_string(static_cast<long long>(info.st_size)) + " bytes");
        ::close(fd);
        return false;
    }
    std::string text;
    char buffer[65536];
    int problem = 0;
    // The size from fstat can be out of date by now, so the loop has its own bound. It stops once
    // the text is past the limit, which holds it to at most 1048576 + 65536 bytes.
    while (text.size() <= SaveFile::MaxBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Kept aside because close may overwrite errno before the message is made.
            problem = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (problem != 0) {
        error = "cannot read " + Shown(path) + ": " + ErrnoText(problem);
        return false;
    }
    if (text.size() > SaveFile::MaxBytes) {
        error = tooLarge("more than " + std::to_string(SaveFile::MaxBytes) + " bytes (it grew while it was read)");
        return false;
    }
    return ReadText(text, path, current, entries, error);
}

// Two checks in this order: SaveFile::Read for the form and checksum, then SaveFileCheck::Problem
// for keys and values, since a file can be intact and still not suit the game. entries is assigned
// only after both, so a refusal leaves the caller's vector alone.
bool SaveTransfer::ReadText(std::string_view text, const std::string& name, const platform::Culture& current,
                            std::vector<Entry>& entries, std::string& error) {
    // The reasons name keys and values of the file; whatever of them is not quoted is at least kept on one line.
    SaveFile::Parsed parsed = SaveFile::Read(text);
    if (!parsed.Ok()) {
        error = "the file " + Shown(name) + " " + MessageLine::Of(parsed.error);
        return false;
    }
    if (std::string problem = SaveFileCheck::Problem(parsed.entries, current); !problem.empty()) {
        error = "the file " + Shown(name) + " does not hold a save the game can load: " + MessageLine::Of(problem);
        return false;
    }
    entries = std::move(parsed.entries);
    return true;
}

// The copy comes first, and without it nothing is committed. The caller must hold the folder's
// lock and pass entries that are already checked and carry this machine's settings, as
// ReplaceSaved does.
bool SaveTransfer::Replace(platform::SqlitePreferencesBackend& store, const std::vector<Entry>& entries,
                           std::string& backup, std::string& error) {
    const platform::StoreBackups::Result kept =
        platform::StoreBackups(store.Path()).KeepDated(store, ImportBackupLabel);
    if (!kept.ok) {
        error = "the saved game could not be kept before the import: " + kept.reason;
        return false;
    }
    // Set before the commit, so backup names the copy even when the commit then fails.
    backup = kept.path;
    const platform::PreferencesBackend::CommitResult committed = store.Commit(true, entries);
    if (!committed.ok) {
        error = committed.reason;
        return false;
    }
    return true;
}

namespace {

// The saved game an export holds: the store read under the folder's lock (or its newest good backup), as the
// game would load it. False with the reason in refusal; from and after name where the keys came from.
bool ReadSaved(const Options& options, const std::string* target, std::vector<SaveTransfer::Entry>& entries,
               std::string& from, std::string& after, std::string& refusal) {
    // Choose is used here, where the commands that write use Prepare. The folder it names may not
    // exist, which the stat below finds out.
    const platform::DataDirectory folder = platform::DataDirectory::Choose(options.dataDir);
    if (!folder.Ok()) {
        refusal = folder.Error();
        return false;
    }
    // Made up front because two cases end with it: no such folder, and a folder with neither a
    // store nor a good backup.
    const std::string none = "there is no saved game in " + Shown(folder.Path()) + " (chosen by " + folder.Source() +
                             "); play first, or name the folder with --data-dir";
    struct stat data {};
    if (::stat(folder.Path().c_str(), &data) != 0 || !S_ISDIR(data.st_mode)) {
        refusal = none;
        return false;
    }
    // target is null when the save goes out as a code, as there is then no file that could collide
    // with the store's. data, filled by the stat above, tells which folder is meant.
    if (target != nullptr && OneOfTheStoresFiles(*target, data)) {
        refusal = Shown(*target) + " is one of the saved game's own files in " + Shown(folder.Path()) +
                  "; name another file to write the save to";
        return false;
    }
    // Held while the store is read, so no game writes it meanwhile; nothing else is written to the folder.
    const platform::DataFolderLock lock = platform::DataFolderLock::Acquire(folder.Path());
    if (!lock.Held()) {
        refusal = lock.Error();
        return false;
    }
    const std::string store = folder.StoreFile();
    platform::StoreReader::Result read = platform::StoreReader::Read(store);
    from = "from " + Shown(store);
    if (read.Ok()) {
        entries = std::move(read.entries);
    } else if (read.verdict == platform::StoreReader::Verdict::Unreadable) {
        // An Unreadable store ends the export here; the other verdicts that are not Ok go on to
        // the backups.
        refusal = "the store " + Shown(store) + " " + read.reason + "; nothing was exported";
        return false;
    } else {
        // Fills entries as well as giving the path, so an empty path means there is nothing to
        // export.
        const std::string backup = NewestGoodBackup(store, entries);
        if (backup.empty()) {
            refusal =
                read.verdict == platform::StoreReader::Verdict::Missing
                    ? none
                    : "the store " + Shown(store) + " " + read.reason +
                          ", and no backup beside it is good; nothing was exported and the store is left as it is";
            return false;
        }
        // from is overwritten and after gives the cause, so the line of a successful export says
        // that the keys are a backup's and why the store's were not used.
        from = "from the newest good backup " + Shown(backup) + " (saved " + platform::StoreBackups::WrittenAt(backup) +
               ")";
        after = ", since the store " + Shown(store) + " " + read.reason +
                (read.verdict == platform::StoreReader::Verdict::Damaged ? " (it is left as it is)" : "");
    }
    // As the game would load it, so the export always imports.
    entries = SaveFileCheck::Exported(entries, CultureOf(options));
    return true;
}

// The import of checked entries into the folder's store, under its lock, with the dated backup first.
SaveTransfer::Outcome ReplaceSaved(const Options& options, const std::vector<SaveTransfer::Entry>& entries,
                                   const std::string& from) {
    // Its line promises that the saved game is unchanged, so it may be used only where no commit
    // has succeeded.
    const auto refuse = [](const std::string& why) {
        return SaveTransfer::Outcome{Application::ExitFailure,
                                     "cannot import: " + why + "; the saved game is unchanged"};
    };
    platform::DataDirectory folder = platform::DataDirectory::Prepare(options.dataDir);
    if (!folder.Ok()) {
        return refuse(folder.Error());
    }
    // The lock is declared before the store, so the store is destroyed and closed first, while the
    // folder is still locked. The other order would leave a moment in which another process could
    // take a folder whose store is open.
    platform::DataFolderLock lock;
    std::unique_ptr<platform::SqlitePreferencesBackend> store;
    std::vector<SaveTransfer::Entry> current;
    std::string error;
    if (!OpenStore(folder, lock, store, current, error)) {
        return refuse(error);
    }
    std::string backup;
    // current was read under the same lock that covers the commit, so the machine settings carried
    // over are those of the store being replaced.
    if (!SaveTransfer::Replace(*store, SaveFileCheck::WithMachineSettings(entries, current), backup, error)) {
        return refuse(error);
    }
    // Counts the keys of the import alone; the machine settings added for the commit are not in
    // the number.
    return SaveTransfer::Outcome{
        Application::ExitOk, "imported " + std::to_string(entries.size()) + " saved keys from " + from + " into " +
                                 Shown(folder.StoreFile()) + "; the saved game as it was is kept in " + Shown(backup)};
}

}  // namespace

// options.exportSave must be set, as it is dereferenced without asking. Control goes through
// ReadSaved, which locks, reads and corrects, to WriteFile; the lock is released when ReadSaved
// returns, before the file is written.
SaveTransfer::Outcome SaveTransfer::Export(const Options& options, const WriteStep& step) {
    const std::string& path = *options.exportSave;
    const auto refuse = [](const std::string& why) {
        return Outcome{Application::ExitFailure, "cannot export the saved game: " + why};
    };
    // The target first: a name that cannot take the file stops the export before anything else is looked at.
    if (struct stat info{}; ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return refuse(Shown(path) + " is " + KindOf(info.st_mode) + ", not a file; name a file to write the save to");
    }
    std::vector<Entry> entries;
    std::string from;
    std::string after;
    std::string refusal;
    // The path goes along so that ReadSaved can refuse one of the store's own files before it
    // reads anything.
    if (!ReadSaved(options, &path, entries, from, after, refusal)) {
        return refuse(refusal);
    }
    std::string error;
    if (!WriteFile(path, entries, error, step)) {
        return refuse(error + "; nothing was exported");
    }
    // The number is taken after SaveFileCheck::Exported, so it can differ from the count of keys
    // in the store.
    return Outcome{Application::ExitOk,
                   "exported " + std::to_string(entries.size()) + " saved keys " + from + " to " + Shown(path) + after};
}

// The export without a file: the same reading as Export, but the result is handed back as text. On
// failure code is empty, and the caller tells the two apart by the exit code.
SaveTransfer::CodeOutcome SaveTransfer::ExportCode(const Options& options) {
    std::vector<Entry> entries;
    std::string from;
    std::string after;
    std::string refusal;
    if (!ReadSaved(options, nullptr, entries, from, after, refusal)) {
        return {Outcome{Application::ExitFailure, "cannot export the saved game: " + refusal}, {}};
    }
    // The writer and the reader of a code are given the same table. This call and those in CodeOf
    // and ReadCode have to stay in step, or a code would be read against another table than it was
    // written with.
    std::string code = SaveCode::Write(entries, SaveKeys::Table(SaveFileCheck::SceneLine()));
    // Built before code is moved into the result, since it still needs the length.
    const std::string line = "the code of " + std::to_string(entries.size()) + " saved keys " + from + " (" +
                             std::to_string(code.size()) + " characters)" + after;
    return {Outcome{Application::ExitOk, line}, std::move(code)};
}

// For a caller that already has the stored entries: it takes no lock, opens no store and has no
// failure to report, but corrects the entries just as ExportCode does.
std::string SaveTransfer::CodeOf(const std::vector<Entry>& stored, const platform::Culture& current) {
    return SaveCode::Write(SaveFileCheck::Exported(stored, current), SaveKeys::Table(SaveFileCheck::SceneLine()));
}

// The counterpart of ReadText for a code. It ends in the same SaveFileCheck::Problem, so a code
// has to meet the same rules for keys and values as a file, and entries changes only on success.
bool SaveTransfer::ReadCode(std::string_view code, const platform::Culture& current, std::vector<Entry>& entries,
                            std::string& error) {
    SaveCode::Parsed parsed = SaveCode::Read(code, SaveKeys::Table(SaveFileCheck::SceneLine()));
    if (!parsed.Ok()) {
        error = "the save code " + MessageLine::Of(parsed.error);
        return false;
    }
    if (std::string problem = SaveFileCheck::Problem(parsed.entries, current); !problem.empty()) {
        error = "the save code does not hold a save the game can load: " + MessageLine::Of(problem);
        return false;
    }
    entries = std::move(parsed.entries);
    return true;
}

// "-" stands for text that in supplies; anything else is the code itself. in is called only for
// "-", so input is not waited for when the code came with the command.
SaveTransfer::Outcome SaveTransfer::ImportCode(const Options& options, const std::function<std::string()>& in) {
    const bool piped = *options.importCode == "-";
    std::string text = *options.importCode;
    if (piped) {
        // An empty in yields empty text, which goes through ReadCode like any other, where calling
        // it would throw.
        text = in ? in() : std::string();
    }
    std::vector<Entry> entries;
    std::string error;
    if (!ReadCode(text, CultureOf(options), entries, error)) {
        return Outcome{Application::ExitFailure, "cannot import: " + error + "; the saved game is unchanged"};
    }
    return ReplaceSaved(options, entries, piped ? "the save code on standard input" : "the save code");
}

// The file is read and checked in full before ReplaceSaved prepares or locks the data folder, so a
// refused file causes no backup and does not touch the store.
SaveTransfer::Outcome SaveTransfer::Import(const Options& options) {
    const std::string& path = *options.importSave;
    std::vector<Entry> entries;
    std::string error;
    if (!ReadFile(path, CultureOf(options), entries, error)) {
        return Outcome{Application::ExitFailure, "cannot import: " + error + "; the saved game is unchanged"};
    }
    return ReplaceSaved(options, entries, Shown(path));
}

// Export returns its line without saying it, so it can be used without output; only the command
// forms speak and turn the outcome into an exit code.
int SaveTransfer::ExportCommand(const Options& options) {
    const Outcome outcome = Export(options);
    MessageLine::Say(outcome.line);
    return outcome.exitCode;
}

int SaveTransfer::ImportCommand(const Options& options) {
    const Outcome outcome = Import(options);
    MessageLine::Say(outcome.line);
    return outcome.exitCode;
}

// Changes one key in the store under the folder's lock. No dated copy is made, unlike an import,
// because the saved game's other keys are not replaced.
SaveTransfer::Outcome SaveTransfer::SetWebAddress(const Options& options) {
    const auto refuse = [](const std::string& why) {
        return Outcome{Application::ExitFailure, "cannot keep the web address: " + why + "; nothing was changed"};
    };
    platform::DataDirectory folder = platform::DataDirectory::Prepare(options.dataDir);
    if (!folder.Ok()) {
        return refuse(folder.Error());
    }
    platform::DataFolderLock lock;
    std::unique_ptr<platform::SqlitePreferencesBackend> store;
    std::vector<Entry> current;
    std::string error;
    // The load matters here for its success: a store that cannot be loaded is refused before
    // anything is written to it.
    if (!OpenStore(folder, lock, store, current, error)) {
        return refuse(error);
    }
    // The first argument is false, where Replace passes true, since this single entry must not
    // take the place of the whole store.
    const platform::PreferencesBackend::CommitResult committed =
        store->Commit(false, {{SaveKeys::WebAddress().name, *options.webAddress}});
    if (!committed.ok) {
        return refuse(committed.reason);
    }
    return Outcome{Application::ExitOk, "TO PHONE in the settings window now shows " +
                                            MessageLine::Of(*options.webAddress) + "#save=CODE; kept in " +
                                            Shown(folder.StoreFile())};
}

int SaveTransfer::WebAddressCommand(const Options& options) {
    const Outcome outcome = SetWebAddress(options);
    MessageLine::Say(outcome.line);
    return outcome.exitCode;
}

// The code goes to stdout on a line of its own, and only on success, so a script that captures it
// gets no half result. The flush puts it out before the message is said.
int SaveTransfer::ExportCodeCommand(const Options& options) {
    const CodeOutcome exported = ExportCode(options);
    if (exported.outcome.exitCode == Application::ExitOk) {
        std::fputs((exported.code + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    MessageLine::Say(exported.outcome.line);
    return exported.outcome.exitCode;
}

int SaveTransfer::ImportCodeCommand(const Options& options) {
    const auto readInput = [] {
        // A code is a few hundred characters; a little more than the longest any reader takes is enough to refuse
        // whatever else standard input holds.
        std::string text;
        char buffer[4096];
        std::size_t got = 0;
        // The size is tested before the read, so once there is enough no further read can block,
        // and endless input is cut off. The last read may overshoot by up to 4096 bytes. fread
        // gives 0 at the end and on an error alike, and what came so far is then judged.
        while (text.size() <= SaveCode::MaxCharacters + 2 && (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
            text.append(buffer, got);
        }
        return text;
    };
    // The reader is passed as a function and not as its result, which leaves it to ImportCode
    // whether standard input is read at all.
    const Outcome outcome = ImportCode(options, readInput);
    MessageLine::Say(outcome.line);
    return outcome.exitCode;
}

}  // namespace corvalen::app
