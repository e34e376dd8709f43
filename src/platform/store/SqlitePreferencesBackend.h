// The product's preferences backend: one SQLite file (WAL journal, full sync) holding every key.
// A store that cannot be read is moved aside or left untouched, never treated as empty and overwritten.
#pragma once

#include "platform/store/PreferencesBackend.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvalen::platform {

class SqlitePreferencesBackend final : public PreferencesBackend {
public:
    // The PRAGMA user_version of the file layout this build reads and writes.
    static constexpr int Layout = 1;
    // A copy of the game that is shutting down holds the file for a moment; one that runs holds it throughout.
    static constexpr int DefaultBusyTimeoutMilliseconds = 1000;

    // Nothing is opened until Load. fileSystem names a registered SQLite file system (empty: the system's
    // default); crash tests pass one that stops the process in the middle of a save.
    explicit SqlitePreferencesBackend(std::string path,
                                      int busyTimeoutMilliseconds = DefaultBusyTimeoutMilliseconds,
                                      std::string fileSystem = {});
    ~SqlitePreferencesBackend() override;
    SqlitePreferencesBackend(const SqlitePreferencesBackend&) = delete;
    SqlitePreferencesBackend& operator=(const SqlitePreferencesBackend&) = delete;

    // Opens the file (creating it when absent) and reads every entry. The file stays open, and locked
    // against other copies of the game, until the backend is destroyed.
    // - Not a valid store (not a database, damaged, another layout): the file and its -wal/-shm are moved
    //   to "<path>.corrupt-<yyyymmdd-hhmmss>" (never over another file) and the log says so; the store then
    //   starts from the newest good backup beside it (StoreBackups), or fresh when there is none, in one more line.
    // - Locked by another program, not readable or writable, saved by a newer layout, or otherwise
    //   unopenable: a failure naming the cause and the fix; the file is not touched.
    LoadResult Load() override;

    // One BEGIN IMMEDIATE ... COMMIT transaction; rolled back on any error. Fails without writing
    // when the file was removed or replaced since it was opened. A full disk is named as such, with its folder.
    CommitResult Commit(bool eraseAll, const std::vector<Entry>& changed) override;

    // Writes a complete copy of the open store to target, replacing any file there, through SQLite's backup
    // interface. The copy keeps a rollback journal, so it stands alone and opens read-only without companions;
    // a copy that fails is removed with every companion it made.
    CommitResult CopyTo(const std::string& target);

    const std::string& Path() const { return path_; }

    // What the last Load logged about a store it found damaged, one line each and without the log's prefix: where
    // the file was moved, then what the store started from. Empty when the store opened as it was found. The log
    // is a terminal on the desktop; a start with no terminal (the web page) shows the player these instead.
    const std::vector<std::string>& Recovery() const { return recovery_; }

private:
    enum class Problem { None, Busy, Permission, Full, Invalid, Newer, Other };

    struct Outcome {
        Problem problem = Problem::None;
        std::string what;
    };

    Outcome OpenAndRead(std::vector<Entry>& entries);
    Outcome CheckHeader(std::int64_t size) const;
    Outcome Validate();
    Outcome CreateLayout();
    Outcome Prepare();
    Outcome ReadAll(std::vector<Entry>& entries);
    // stepError: the system's error when the failed step ended, for an I/O error SQLite kept none for (0: none).
    Outcome FromSqlite(int code, int stepError = 0) const;
    int SystemError(int stepError) const;
    std::string ErrorText(int stepError = 0) const;
    std::string Explain(const Outcome& outcome) const;
    bool MoveAside(std::string& aside, std::string& error) const;
    std::string IdentityProblem() const;
    void Close();

    std::string path_;
    int busyTimeoutMilliseconds_;
    std::string fileSystem_;
    std::vector<std::string> recovery_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // The file we opened: a commit into a file that was since removed or replaced would be lost.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
};

}  // namespace corvalen::platform
