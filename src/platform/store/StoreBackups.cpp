// Rotating, dating and restoring the store's copies. Copies of a store go through SQLite's backup interface, never a
// raw file copy, so a copy of a store in use is always a consistent snapshot; each is made under a temporary name
// and renamed into place, so every step is all or nothing. Only files found beside a store before SQLite opens them
// are copied byte for byte, since those must be kept exactly as they were.
#include "platform/store/StoreBackups.h"

#include "platform/base/QuotedText.h"
#include "platform/store/SqlitePreferencesBackend.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalen::platform {

namespace {

// lstat looks at the name itself, so a symbolic link whose target is gone still counts as present.
// Any lstat error counts as absent.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The format must expand to fewer than 32 bytes with its terminator; strftime leaves the buffer's
// contents unspecified when the text does not fit. The stamp used for dated copies takes 15
// characters.
std::string Stamp(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// "/a/store" gives "/a", "/store" gives "/", and a bare "store" gives ".", so the result can
// always be opened as a folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One row of a one-column query, as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    // False covers both a failed query and one that yields no row, and out is then left as it was.
    // A NULL column reads as empty text.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Copied before the finalize below, which frees the text SQLite returned.
        out = chars != nullptr ? chars : "";
    }
    sqlite3_finalize(statement);
    return code == SQLITE_ROW;
}

// The journal goes with its database: SQLite could take one left behind for the journal of the
// next file made under that name and roll it back into it. Results are ignored, since either file
// may not exist.
void RemoveWithJournal(const std::string& path) {
    std::remove(path.c_str());
    std::remove((path + "-journal").c_str());
}

// Renames a finished copy to its own name and makes the rename durable; the reason names both files on failure.
bool Publish(const std::string& partial, const std::string& target, std::string& reason) {
    if (std::rename(partial.c_str(), target.c_str()) != 0) {
        // The reason is built before the cleanup, because removing files can change errno.
        reason = "cannot rename " + partial + " to " + target + " (" + ErrnoText(errno) +
                 "); check the permissions of " + FolderOf(target);
        RemoveWithJournal(partial);
        return false;
    }
    // One sync is enough for Rotate's earlier renames too, as the rotated copies all sit in the
    // same folder as the target.
    StoreBackups::SyncFolderOf(target);
    return true;
}

}  // namespace

StoreBackups::StoreBackups(std::string storePath, std::string fileSystem)
    : storePath_(std::move(storePath)), fileSystem_(std::move(fileSystem)) {}

std::string StoreBackups::RotatedPath(int number) const { return storePath_ + ".backup-" + std::to_string(number); }

// The temporary shares the store's folder, so the later rename stays within one file system and
// can replace its target in one step.
std::string StoreBackups::PartialPath(std::string_view what) const {
    return storePath_ + std::string(PartialMark) + std::string(what);
}

// Gaps in the numbering are skipped: with only backup-1 and backup-3 on disk, the result holds
// those two in that order. RestoreNewest relies on newest coming first.
std::vector<std::string> StoreBackups::Existing() const {
    std::vector<std::string> found;
    for (int number = 1; number <= Kept; ++number) {
        if (Exists(RotatedPath(number))) {
            found.push_back(RotatedPath(number));
        }
    }
    return found;
}

// Control runs copy, shift, publish. With Kept at 3, backup-2 is renamed over backup-3, then
// backup-1 to backup-2, and the fresh copy takes the freed backup-1. Going from the high number
// down is what keeps a copy from being overwritten before it has moved.
StoreBackups::Result StoreBackups::Rotate(SqlitePreferencesBackend& store) const {
    Result result;
    const std::string fresh = PartialPath("backup");
    const PreferencesBackend::CommitResult copied = store.CopyTo(fresh);
    if (!copied.ok) {
        result.reason = copied.reason;
        return result;
    }
    // The oldest goes first, then each moves down one place; a rename replaces its target in one step, so a kill
    // between two of them leaves a gap in the numbers but every copy that was there is still there.
    for (int number = Kept - 1; number >= 1; --number) {
        const std::string from = RotatedPath(number);
        if (Exists(from) && std::rename(from.c_str(), RotatedPath(number + 1).c_str()) != 0) {
            result.reason = "cannot rename " + from + " to " + RotatedPath(number + 1) + " (" + ErrnoText(errno) +
                            "); check the permissions of " + FolderOf(storePath_);
            // The new copy is dropped, but shifts already made are not undone; the next rotation
            // copes with the gap because missing numbers are passed over.
            RemoveWithJournal(fresh);
            return result;
        }
    }
    if (!Publish(fresh, RotatedPath(1), result.reason)) {
        return result;
    }
    result.ok = true;
    result.path = RotatedPath(1);
    return result;
}

StoreBackups::Result StoreBackups::KeepDated(SqlitePreferencesBackend& store, std::string_view label) const {
    Result result;
    const std::string base = storePath_ + "." + std::string(label) + "-" + Stamp("%Y%m%d-%H%M%S");
    std::string target = base;
    // The stamp resolves to one second, so two copies with the same label can collide. The first
    // then keeps the plain name, the second gets "-2", the third "-3".
    for (int copy = 2; Exists(target); ++copy) {
        target = base + "-" + std::to_string(copy);
    }
    // Cuts the store's name and the dot after it from the target's name. For a store "prefs.db"
    // and target "prefs.db.import-S", 9 characters go and the temporary is
    // "prefs.db.partial-import-S", which carries the prefix RemoveLeftovers looks for.
    const std::string partial = PartialPath(NameOf(target).substr(NameOf(storePath_).size() + 1));
    const PreferencesBackend::CommitResult copied = store.CopyTo(partial);
    if (!copied.ok) {
        result.reason = copied.reason;
        return result;
    }
    if (!Publish(partial, target, result.reason)) {
        return result;
    }
    result.ok = true;
    result.path = target;
    return result;
}

// The checks form one chain that stops at the first failure, and an empty why at the end means
// success. The caller must therefore pass why in empty, as RestoreNewest does with a new string
// for each candidate.
bool StoreBackups::IsGoodStore(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    // Read-only and immutable: checking a copy must never change it, nor leave a journal beside it.
    const std::string uri = "file:" + path + "?immutable=1";
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string check;
    std::string version;
    // Only whether the count can be read matters; its value is not looked at, so a store with an
    // empty preferences table passes.
    std::string table;
    if (code != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, and the message is read
        // from it; a null handle means it could not allocate one.
        why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    } else if (!QueryText(db, "PRAGMA quick_check(1)", check)) {
        why = sqlite3_errmsg(db);
    } else if (check != "ok") {
        why = "it fails the integrity check: " + QuotedText::Of(check);
    } else if (!QueryText(db, "PRAGMA user_version", version) ||
               version != std::to_string(SqlitePreferencesBackend::Layout)) {
        why = "it is not a store of layout " + std::to_string(SqlitePreferencesBackend::Layout);
    } else if (!QueryText(db, "SELECT count(*) FROM preferences", table)) {
        why = std::string("its preferences table cannot be read: ") + sqlite3_errmsg(db);
    }
    // Needed after a failed open as well, since that handle still holds resources; closing null
    // does nothing.
    sqlite3_close(db);
    return why.empty();
}

// Renaming a file leaves its modification time alone, so a rotated copy still shows when it was
// written, not when it was last moved down.
std::string StoreBackups::WrittenAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    const std::time_t written = info.st_mtime;
    std::tm local{};
    localtime_r(&written, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Walks the copies from newest to oldest. One that fails its checks is noted in rejected and the
// next is tried, while a failure to write ends the search at once. The first copy that reaches the
// store's path ends it with success.
StoreBackups::Result StoreBackups::RestoreNewest() const {
    Result result;
    // The rename in Publish would silently replace a store that is still there, so this is refused
    // before anything is written.
    if (Exists(storePath_)) {
        result.reason = storePath_ + " is still there; move it aside before restoring a backup";
        return result;
    }
    const std::string partial = PartialPath("restore");
    std::string rejected;
    for (const std::string& candidate : Existing()) {
        std::string why;
        if (!IsGoodStore(candidate, why)) {
            rejected += (rejected.empty() ? "" : "; ") + candidate + " is not usable (" + why + ")";
            continue;
        }
        // The backup must start from a new file, without a database or journal from an earlier
        // attempt under the same temporary name.
        RemoveWithJournal(partial);
        sqlite3* source = nullptr;
        sqlite3* target = nullptr;
        const std::string uri = "file:" + candidate + "?immutable=1";
        int code = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        // From here each step runs only if code is still SQLITE_OK, so the first failure skips the
        // rest and lands in the else branch below.
        if (code == SQLITE_OK) {
            code = sqlite3_open_v2(partial.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   fileSystem_.empty() ? nullptr : fileSystem_.c_str());
        }
        if (code == SQLITE_OK) {
            // The copy's commit is synced before it is renamed into place.
            code = sqlite3_exec(target, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        }
        std::string failure;
        if (code == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
            if (backup == nullptr) {
                failure = sqlite3_errmsg(target);
            } else {
                // A page count of -1 copies everything in one call, so success is SQLITE_DONE
                // rather than SQLITE_OK. The finish call must follow even after a failed step, to
                // release the backup; its errors are recorded on the target connection.
                code = sqlite3_backup_step(backup, -1);
                const int finished = sqlite3_backup_finish(backup);
                if (code != SQLITE_DONE || finished != SQLITE_OK) {
                    failure = sqlite3_errmsg(target);
                }
            }
        } else {
            // While target is null its open has not produced a handle, so the message comes from
            // source instead.
            sqlite3* failed = target != nullptr ? target : source;
            failure = failed != nullptr ? sqlite3_errmsg(failed) : "out of memory";
        }
        // The file must be closed before Publish renames it. An earlier failure keeps its own
        // message, as it is nearer the cause.
        if (sqlite3_close(target) != SQLITE_OK && failure.empty()) {
            failure = "it could not be closed";
        }
        sqlite3_close(source);
        if (!failure.empty()) {
            // The copy was good; the folder would not take it, and the next good copy would fare no better.
            RemoveWithJournal(partial);
            result.writeFailed = true;
            result.reason = candidate + " could not be copied to " + storePath_ + " (" + failure +
                            "); check the free space and the permissions of " + FolderOf(storePath_);
            return result;
        }
        if (!Publish(partial, storePath_, result.reason)) {
            result.writeFailed = true;
            return result;
        }
        result.ok = true;
        // The path reported is the backup that was read, not the store's own path, so the caller
        // can tell which copy was used.
        result.path = candidate;
        return result;
    }
    // An empty rejected means the loop had no candidates at all; otherwise it lists each copy with
    // its reason, joined by "; ".
    result.reason = rejected.empty() ? "there is no backup beside " + storePath_ : rejected;
    return result;
}

// Names are collected first and deleted after the folder is closed, so the listing does not change
// while it is being read. The prefix also matches a temporary's journal, such as
// "<store>.partial-backup-journal".
void StoreBackups::RemoveLeftovers() const {
    const std::string prefix = NameOf(storePath_) + std::string(PartialMark);
    DIR* dir = ::opendir(FolderOf(storePath_).c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* found = ::readdir(dir)) {
        const std::string name = found->d_name;
        if (name.rfind(prefix, 0) == 0) {
            leftovers.push_back(FolderOf(storePath_) + "/" + name);
        }
    }
    ::closedir(dir);
    for (const std::string& path : leftovers) {
        struct stat info {};
        // lstat keeps a symbolic link from being taken for the file it points to; links and
        // folders with a matching name stay.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(path.c_str());
        }
    }
}

// Reads with plain system calls but writes through the SQLite file system's own methods, without
// opening a database. As in IsGoodStore, why must be empty on entry, because the end of the method
// decides success by it.
bool StoreBackups::CopyBytes(const std::string& from, const std::string& target, const std::string& fileSystem,
                             std::string& why) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(fileSystem.empty() ? nullptr : fileSystem.c_str());
    if (vfs == nullptr) {
        why = "there is no SQLite file system named " + fileSystem;
        return false;
    }
    // The source is opened before the old target is unlinked, so an unreadable source leaves the
    // target untouched.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        why = "cannot read " + from + " (" + ErrnoText(errno) + ")";
        return false;
    }
    ::unlink(target.c_str());
    // The file system's file record, aligned as any object; the name stays alive (twice terminated, as SQLite's
    // own names are) until the file is closed.
    std::vector<std::max_align_t> record((static_cast<std::size_t>(vfs->szOsFile) + sizeof(std::max_align_t) - 1) /
                                         sizeof(std::max_align_t));
    // The record's size is rounded up to whole units: with 32-byte units, a szOsFile of 100 gives
    // (100 + 31) / 32 = 4 units, or 128 bytes.
    auto* file = reinterpret_cast<sqlite3_file*>(record.data());
    const std::string name = target + '\0';
    int flags = 0;
    // Opened as a journal of its own kind: created afresh, and the folder is synced with the file's first sync.
    int code = vfs->xOpen(
        vfs, name.c_str(), file,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_SUPER_JOURNAL, &flags);
    if (code != SQLITE_OK) {
        why = "cannot create " + target + " (" + ErrnoText(errno) + ")";
        // SQLite's contract asks for xClose even after a failed xOpen if pMethods was set. The
        // record starts zeroed, so a null here means xOpen set nothing.
        if (file->pMethods != nullptr) {
            file->pMethods->xClose(file);
        }
        ::close(in);
        return false;
    }
    char chunk[64 * 1024];
    sqlite3_int64 offset = 0;
    int readError = 0;
    // A source of 100000 bytes read in full chunks is written as 65536 bytes at offset 0 and 34464
    // at offset 65536; the read that returns 0 then ends the loop. A failed write ends it through
    // code, a failed read through readError.
    while (code == SQLITE_OK) {
        const ssize_t got = ::read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            readError = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        code = file->pMethods->xWrite(file, chunk, static_cast<int>(got), offset);
        offset += got;
    }
    ::close(in);
    // An empty source writes nothing but is still synced, and gives an empty target.
    if (code == SQLITE_OK && readError == 0) {
        code = file->pMethods->xSync(file, SQLITE_SYNC_FULL);
    }
    // Saved before xClose, which may change errno.
    const int writeError = errno;
    file->pMethods->xClose(file);
    if (readError != 0) {
        why = "cannot read " + from + " (" + ErrnoText(readError) + ")";
    } else if (code == SQLITE_FULL) {
        why = "cannot write " + target + " (the disk is full)";
    } else if (code != SQLITE_OK) {
        why = "cannot write " + target + " (" + std::string(sqlite3_errstr(code)) + ": " + ErrnoText(writeError) + ")";
    }
    // A target that is incomplete or not synced is removed, so a false return does not leave a
    // partial copy under the final name.
    if (!why.empty()) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

// Best effort: if the folder cannot be opened or synced, the caller is not told and the rename
// still stands. Call it after the rename or removal it should make durable.
void StoreBackups::SyncFolderOf(const std::string& path) {
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace corvalen::platform
