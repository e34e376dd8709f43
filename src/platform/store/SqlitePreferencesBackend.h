// The product's preferences backend: one SQLite file (WAL journal, full sync) holding every key.
// A store that cannot be read is moved aside or left untouched, never treated as empty and overwritten.
#pragma once

#include "platform/store/PreferencesBackend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvalen::platform {

class StoreBackups;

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
    // against other copies of the game, until the backend is destroyed. First the temporaries a killed copy left
    // beside it are removed (StoreBackups::RemoveLeftovers); then what is found is judged before anything of it
    // changes:
    // - Missing or empty (0 bytes) beside backups: the store starts from the newest good backup (StoreBackups),
    //   any -wal or -journal beside it moved aside.
    // - A -wal or -journal beside it: the three files are copied byte for byte ("<path>.partial-found") before
    //   SQLite opens them, and tried on a copy. One that makes the store fail its checks while the store alone
    //   passes them does not belong to it: it is moved to "<path>.stray-<yyyymmdd-hhmmss>-wal" and the store
    //   opens as it is. One of a store that fails either way goes with the store below.
    // - Not a valid store (not a database, damaged, another layout): the file as it was found, with its -wal or
    //   -journal, goes to "<path>.corrupt-<yyyymmdd-hhmmss>" (never over another file) and the store starts from
    //   the newest good backup, or fresh when there is none.
    // Each of these logs one line per step, with the paths; Recovery() says the same to the player.
    // - Locked by another program, not readable or writable, saved by a newer layout, or otherwise
    //   unopenable, or a good backup that cannot be written in its place: a failure naming the cause and the fix;
    //   nothing more is touched.
    LoadResult Load() override;

    // One BEGIN IMMEDIATE ... COMMIT transaction; rolled back on any error. Fails without writing
    // when the file was removed or replaced since it was opened. A full disk is named as such, with its folder.
    CommitResult Commit(bool eraseAll, const std::vector<Entry>& changed) override;

    // Writes a complete copy of the open store to target, replacing any file there, through SQLite's backup
    // interface, synced. The copy keeps a rollback journal, so it stands alone and opens read-only without
    // companions; a copy that fails is removed with every companion it made. Its writes go through the backend's
    // file system.
    CommitResult CopyTo(const std::string& target);

    const std::string& Path() const { return path_; }

    // What the last Load has to tell the player about the store it found, in the player's words, one line each:
    // what was wrong with the saved game and what the game started from, without paths or SQLite's words (the log
    // has those). Empty when the store opened as it was found. The log is a terminal on the desktop; a start with
    // no terminal (the web page) shows the player these instead.
    const std::vector<std::string>& Recovery() const { return recovery_; }

    // Whether the last Load put the newest good backup in the store's place: the store then holds nothing that
    // backup does not.
    bool Restored() const { return restored_; }

private:
    enum class Problem { None, Busy, Permission, Full, Invalid, Newer, Other };

    struct Outcome {
        Problem problem = Problem::None;
        std::string what;
    };

    // What was found where the store should be, for the lines that say what happened to it.
    enum class Found { Missing, Empty, Damaged };
    // What trying a store's -wal or -journal on a copy showed.
    enum class Companions { None, Belong, Foreign, Damaged, Untried };

    // The store's file as a start finds it, before SQLite has touched it.
    struct FoundFiles {
        bool missing = false;
        // A regular file of 0 bytes.
        bool empty = false;
        bool regular = false;
        // The -wal and -journal beside it that hold something.
        std::vector<std::string> journals;
    };

    bool OpenFound(std::vector<Entry>& entries, const StoreBackups& backups, std::string& reason);
    // False (and reason says so) when another program still holds the store after the busy timeout.
    bool WaitForOtherHolders(std::string& reason);
    FoundFiles Survey() const;
    // A store missing or empty with backups beside it: its companions set aside, the newest good backup restored.
    bool RestoreLost(std::vector<Entry>& entries, const StoreBackups& backups, const FoundFiles& files,
                     std::string& reason);
    // Tries the store's -wal or -journal on a copy first, and sets aside a stray one or a damaged store. The start's
    // result when it ends here (a damaged store restored from its backup, or a copy that could not be kept);
    // nothing when the store is to be opened, found then naming the copy kept until it opens well.
    std::optional<bool> SettleCompanions(std::vector<Entry>& entries, const StoreBackups& backups,
                                         const std::vector<std::string>& journals, std::string& found,
                                         std::string& reason);
    // Opens and reads the store; one SQLite finds invalid is set aside (as found, when a copy was made) and its
    // newest good backup restored.
    bool OpenAsFound(std::vector<Entry>& entries, const StoreBackups& backups, const std::vector<std::string>& journals,
                     const std::string& found, std::string& reason);
    Companions JudgeCompanions(const std::vector<std::string>& suffixes, const StoreBackups& backups,
                               std::string& what);
    // What opening a copy of the store showed: whether it could be judged (it opened, or SQLite found it invalid),
    // whether it passed every check, whether it held no layout until the check made one, and what was wrong.
    struct Trial {
        bool judged = false;
        bool good = false;
        bool fresh = false;
        std::string what;
    };
    // Opens a copy of found, with or without its companions, and checks it as the store would be.
    Trial TryCopy(const std::string& found, const std::vector<std::string>& suffixes, bool withCompanions,
                  const StoreBackups& backups) const;
    bool Restore(std::vector<Entry>& entries, const StoreBackups& backups, Found found, std::string& reason);
    bool KeepFoundCopy(const std::string& copy, const std::vector<std::string>& suffixes, const std::string& label,
                       std::string& aside, std::string& reason);
    void Tell(const std::string& logLine, std::string playerLine);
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
    bool HeldElsewhere() const;
    std::string IdentityProblem() const;
    void Close();

    std::string path_;
    int busyTimeoutMilliseconds_;
    std::string fileSystem_;
    std::vector<std::string> recovery_;
    bool restored_ = false;
    // Whether the last Validate found a new database and made the layout in it.
    bool fresh_ = false;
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
