// Rotating, dating and restoring the store's copies. Copies go through SQLite's backup interface, never a raw
// file copy, so a copy of a store in use is always a consistent snapshot; renames make each step all or nothing.
#include "platform/store/StoreBackups.h"

#include "platform/store/SqlitePreferencesBackend.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace corvalen::platform {

namespace {

// Keeps copies of one store file beside it and brings one back when the store itself is gone.
// Rotate and KeepDated both have the open store write its copy through CopyTo; Rotate writes to a
// spare name and then shifts the numbered copies, while KeepDated first looks for a free name.
// RestoreNewest goes the other way, testing the files from Existing with IsGoodStore before
// copying one to the store path. The path is the only state, so each call looks at the disk
// afresh, and failures come back as text in Result.
bool Exists(const std::string& path) {
    struct stat info{};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as a taken
    // name.
    return ::lstat(path.c_str(), &info) == 0;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string Stamp(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// For error messages only: "a/b/store" gives "a/b", "/store" gives "/", and a bare "store" gives
// ".".
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// One row of a one-column query, as text.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    const int code = sqlite3_step(statement);
    // The text belongs to the statement, so it is copied before the finalize below. SQL NULL
    // becomes an empty string, and without a row out keeps its old value.
    if (code == SQLITE_ROW) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out = chars != nullptr ? chars : "";
    }
    sqlite3_finalize(statement);
    return code == SQLITE_ROW;
}

}  // namespace

StoreBackups::StoreBackups(std::string storePath) : storePath_(std::move(storePath)) {}

std::string StoreBackups::RotatedPath(int number) const { return storePath_ + ".backup-" + std::to_string(number); }

std::vector<std::string> StoreBackups::Existing() const {
    std::vector<std::string> found;
    // Each number is tested on its own, so a gap (1 and 3 present, 2 absent) does not hide the
    // older copy.
    for (int number = 1; number <= Kept; ++number) {
        if (Exists(RotatedPath(number))) {
            found.push_back(RotatedPath(number));
        }
    }
    return found;
}

StoreBackups::Result StoreBackups::Rotate(SqlitePreferencesBackend& store) const {
    Result result;
    // This name has no number, so Existing never offers a half-written copy for a restore.
    const std::string fresh = storePath_ + ".backup-new";
    const PreferencesBackend::CommitResult copied = store.CopyTo(fresh);
    if (!copied.ok) {
        result.reason = copied.reason;
        return result;
    }
    // The oldest goes first, then each moves down one place; a rename replaces its target in one step.
    for (int number = Kept - 1; number >= 1; --number) {
        // With Kept at 3 this moves 2 to 3, then 1 to 2; the other direction would overwrite copy
        // 2 before it had moved. A number with no file is skipped.
        const std::string from = RotatedPath(number);
        if (Exists(from) && std::rename(from.c_str(), RotatedPath(number + 1).c_str()) != 0) {
            result.reason = "cannot rename " + from + " to " + RotatedPath(number + 1) + " (" + ErrnoText(errno) +
                            "); check the permissions of " + FolderOf(storePath_);
            std::remove(fresh.c_str());
            return result;
        }
    }
    if (std::rename(fresh.c_str(), RotatedPath(1).c_str()) != 0) {
        result.reason = "cannot rename " + fresh + " to " + RotatedPath(1) + " (" + ErrnoText(errno) +
                        "); check the permissions of " + FolderOf(storePath_);
        std::remove(fresh.c_str());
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
    // CopyTo replaces whatever is at its target, so a free name has to be found first. A second
    // copy within the same second gets "-2", a third "-3".
    for (int copy = 2; Exists(target); ++copy) {
        target = base + "-" + std::to_string(copy);
    }
    const PreferencesBackend::CommitResult copied = store.CopyTo(target);
    if (!copied.ok) {
        result.reason = copied.reason;
        return result;
    }
    result.ok = true;
    result.path = target;
    return result;
}

bool StoreBackups::IsGoodStore(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    // Read-only and immutable: checking a copy must never change it, nor leave a journal beside it.
    const std::string uri = "file:" + path + "?immutable=1";
    // Opening reads little of the file, so one that is not a database usually shows up only at the
    // first query below.
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string check;
    std::string version;
    std::string table;
    // The checks stop at the first failure, and an empty why means success. The caller must
    // therefore pass why in empty, since it is not cleared here.
    if (code != SQLITE_OK) {
        why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    } else if (!QueryText(db, "PRAGMA quick_check(1)", check)) {
        why = sqlite3_errmsg(db);
    } else if (check != "ok") {
        why = "it fails the integrity check: " + check;
    } else if (!QueryText(db, "PRAGMA user_version", version) ||
               version != std::to_string(SqlitePreferencesBackend::Layout)) {
        why = "it is not a store of layout " + std::to_string(SqlitePreferencesBackend::Layout);
    } else if (!QueryText(db, "SELECT count(*) FROM preferences", table)) {
        why = std::string("its preferences table cannot be read: ") + sqlite3_errmsg(db);
    }
    // The handle is closed on every path, even after a failed open, and only once its error text
    // has been copied into why.
    sqlite3_close(db);
    return why.empty();
}

std::string StoreBackups::WrittenAt(const std::string& path) {
    struct stat info{};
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

StoreBackups::Result StoreBackups::RestoreNewest() const {
    Result result;
    // The backup interface would write over a database already at this path, so an existing file
    // ends the restore before any candidate is tried.
    if (Exists(storePath_)) {
        result.reason = storePath_ + " is still there; move it aside before restoring a backup";
        return result;
    }
    std::string rejected;
    for (const std::string& candidate : Existing()) {
        std::string why;
        // A copy that fails is noted and the next older one is tried: if copy 1 is damaged and
        // copy 2 is good, the result is ok with the path of copy 2.
        if (!IsGoodStore(candidate, why)) {
            rejected += (rejected.empty() ? "" : "; ") + candidate + " is not usable (" + why + ")";
            continue;
        }
        sqlite3* source = nullptr;
        sqlite3* target = nullptr;
        const std::string uri = "file:" + candidate + "?immutable=1";
        int code = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_open_v2(storePath_.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        }
        std::string failure;
        if (code == SQLITE_OK) {
            // The destination comes first in this call, and SQLite records backup errors on the
            // destination handle, which is why the messages are read from target.
            sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
            if (backup == nullptr) {
                failure = sqlite3_errmsg(target);
            } else {
                // -1 copies all pages in one step. A complete copy reports SQLITE_DONE, not
                // SQLITE_OK, and finish must be called in either case to release the backup.
                code = sqlite3_backup_step(backup, -1);
                const int finished = sqlite3_backup_finish(backup);
                if (code != SQLITE_DONE || finished != SQLITE_OK) {
                    failure = sqlite3_errmsg(target);
                }
            }
        } else {
            // The target is opened only after the source succeeded, so a non-null target is the
            // handle that failed. Both are null only when SQLite could not allocate a handle.
            sqlite3* failed = target != nullptr ? target : source;
            failure = failed != nullptr ? sqlite3_errmsg(failed) : "out of memory";
        }
        sqlite3_close(target);
        sqlite3_close(source);
        if (failure.empty()) {
            result.ok = true;
            result.path = candidate;
            return result;
        }
        // Clears away a partial copy, so that the next candidate starts on an empty path and a
        // failed restore leaves no broken store behind.
        std::remove(storePath_.c_str());
        rejected += (rejected.empty() ? "" : "; ") + candidate + " could not be copied (" + failure + ")";
    }
    result.reason = rejected.empty() ? "there is no backup beside " + storePath_ : rejected;
    return result;
}

}  // namespace corvalen::platform
