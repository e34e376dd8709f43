// The SQLite preferences file: opening with its checks, moving a damaged file aside, and atomic commits.
// Keys and values only ever travel as bound parameters; the SQL texts below are all constants.
#include "platform/store/SqlitePreferencesBackend.h"

#include "platform/base/Log.h"
#include "platform/store/StoreBackups.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

#include <sys/stat.h>

namespace corvalen::platform {

namespace {

// Stored in the kind column; the same numbers as the alternatives of PreferencesBackend::Value.
constexpr std::int64_t KindInteger = 0;
constexpr std::int64_t KindFloat = 1;
constexpr std::int64_t KindText = 2;
static_assert(std::variant_size_v<PreferencesBackend::Value> == 3 &&
                  std::is_same_v<std::variant_alternative_t<KindInteger, PreferencesBackend::Value>, std::int32_t> &&
                  std::is_same_v<std::variant_alternative_t<KindFloat, PreferencesBackend::Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<KindText, PreferencesBackend::Value>, std::string>,
              "the kind column stores the index of the value's alternative");

constexpr const char* TableSql =
    "CREATE TABLE preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* SelectSql = "SELECT key, kind, value FROM preferences";
constexpr const char* UpsertSql =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Floats are stored as their bit pattern: SQLite turns a NaN into NULL, and the raw bits also keep
// the sign of zero and any payload, so a value reads back exactly as it was written.
std::int64_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return static_cast<std::int64_t>(bits);
}

float FloatFromBits(std::int64_t stored) {
    const auto bits = static_cast<std::uint32_t>(stored);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// SQLite says "database or disk is full" when a write finds no room; an I/O error whose cause is the lack of room
// (a file system that fails the sync or the growth of a file instead) is the same thing to a player.
bool DiskFull(int code, int systemError) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
                                      (systemError == ENOSPC || systemError == EDQUOT));
}

std::string FullDisk(const std::string& path, const std::string& what) {
    return "the disk holding " + FolderOf(path) + " is full (" + what + "); free some space there";
}

bool Exists(const std::string& path) {
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

void Finalize(sqlite3_stmt*& statement) {
    sqlite3_finalize(statement);
    statement = nullptr;
}

// Runs a one-row statement (a PRAGMA) and keeps its first column.
int QueryOne(sqlite3* db, const char* sql, std::string* text, std::int64_t* number) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return code;
    }
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (text) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            *text = chars ? std::string(chars, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0))) : "";
        }
        if (number) {
            *number = sqlite3_column_int64(statement, 0);
        }
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Steps a statement that returns no rows and readies it for the next use. SQLite keeps no system error for a
// failed commit, so the system's own is caught in systemError the moment the step fails, for an I/O error to say
// what the system said.
int Run(sqlite3_stmt* statement, int* systemError = nullptr) {
    const int code = sqlite3_step(statement);
    if (systemError != nullptr && code != SQLITE_DONE && code != SQLITE_ROW) {
        *systemError = errno;
    }
    sqlite3_reset(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

}  // namespace

SqlitePreferencesBackend::SqlitePreferencesBackend(std::string path, int busyTimeoutMilliseconds,
                                                   std::string fileSystem)
    : path_(std::move(path)), busyTimeoutMilliseconds_(busyTimeoutMilliseconds), fileSystem_(std::move(fileSystem)) {}

SqlitePreferencesBackend::~SqlitePreferencesBackend() {
    Close();
}

void SqlitePreferencesBackend::Close() {
    Finalize(select_);
    Finalize(begin_);
    Finalize(commit_);
    Finalize(rollback_);
    Finalize(eraseAll_);
    Finalize(upsert_);
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

PreferencesBackend::LoadResult SqlitePreferencesBackend::Load() {
    LoadResult result;
    recovery_.clear();
    const auto recovered = [this](std::string line) {
        Log::Write("Preferences: " + line);
        recovery_.push_back(std::move(line));
    };
    Outcome outcome = db_ ? ReadAll(result.entries) : OpenAndRead(result.entries);
    if (outcome.problem == Problem::Invalid) {
        Close();
        result.entries.clear();
        std::string aside;
        std::string error;
        if (!MoveAside(aside, error)) {
            result.ok = false;
            result.reason = path_ + " is not a valid preferences store (" + outcome.what +
                            ") and could not be moved aside to " + aside + " (" + error +
                            "); move or delete it by hand";
            return result;
        }
        recovered(path_ + " is not a valid preferences store (" + outcome.what + "); moved it to " + aside +
                  ", where it stays as it was found.");
        // The newest good copy kept at an earlier start brings back all but the last session.
        const StoreBackups::Result restored = StoreBackups(path_).RestoreNewest();
        if (restored.ok) {
            outcome = OpenAndRead(result.entries);
            if (outcome.problem == Problem::None) {
                recovered("starting from the newest good backup, " + restored.path + " (saved " +
                          StoreBackups::WrittenAt(restored.path) + ").");
                return result;
            }
            // The copy checked out a moment ago; it is only a copy, so it can go and the game starts afresh.
            Close();
            result.entries.clear();
            std::remove(path_.c_str());
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                std::remove((path_ + suffix).c_str());
            }
        }
        recovered((restored.reason.empty() ? std::string("no good backup") : restored.reason) +
                  "; starting from defaults in a new store.");
        outcome = OpenAndRead(result.entries);
    }
    if (outcome.problem != Problem::None) {
        Close();
        result.ok = false;
        result.entries.clear();
        result.reason = Explain(outcome);
    }
    return result;
}

std::string SqlitePreferencesBackend::Explain(const Outcome& outcome) const {
    switch (outcome.problem) {
    case Problem::Busy:
        return path_ + " is locked by another program: another Corvalen is running (or a tool has the file open); "
                       "close it and start the game again";
    case Problem::Permission:
        return path_ + " cannot be read and written (" + outcome.what + "); check the permissions of " + path_ +
               " and of its folder " + FolderOf(path_);
    case Problem::Full:
        return FullDisk(path_, outcome.what + " while opening " + path_) + " and start the game again";
    case Problem::Newer:
        return path_ + " was saved by a newer version of Corvalen (" + outcome.what + "); start that version";
    case Problem::Invalid:
        return path_ + " is not a valid preferences store (" + outcome.what + ")";
    case Problem::None:
    case Problem::Other:
        break;
    }
    return path_ + " could not be opened (" + outcome.what + ")";
}

SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::OpenAndRead(std::vector<Entry>& entries) {
    struct stat info{};
    if (::stat(path_.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return {Problem::Invalid, "it is not a regular file"};
        }
        if (Outcome header = CheckHeader(info.st_size); header.problem != Problem::None) {
            return header;
        }
    } else if (errno == EACCES) {
        return {Problem::Permission, ErrnoText(errno)};
    }

    const int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                     fileSystem_.empty() ? nullptr : fileSystem_.c_str());
    if (code != SQLITE_OK) {
        return FromSqlite(code);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMilliseconds_);
    // SQLite quietly falls back to read-only when the file is write-protected; saving would then fail later.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return {Problem::Permission, "the file can only be opened read-only"};
    }

    Outcome outcome = Validate();
    if (outcome.problem == Problem::None) {
        outcome = ReadAll(entries);
    }
    if (outcome.problem != Problem::None) {
        return outcome;
    }
    if (::stat(path_.c_str(), &info) != 0) {
        return {Problem::Other, "it vanished while being opened: " + ErrnoText(errno)};
    }
    device_ = static_cast<std::uint64_t>(info.st_dev);
    inode_ = static_cast<std::uint64_t>(info.st_ino);
    return {};
}

SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::CheckHeader(std::int64_t size) const {
    // Caught before SQLite sees the file: once SQLite has opened it, closing it deletes a -wal beside it
    // that does not belong to it, and that -wal should be moved aside with the file.
    // Closing this descriptor drops any POSIX lock this process holds on the file, which matters only
    // when one process opens the same store twice: the game never does, and tests are not hurt by it.
    if (size == 0) {
        return {};  // SQLite's own way of starting a new database
    }
    static constexpr char Magic[] = "SQLite format 3";  // 16 bytes with its terminating zero
    char header[sizeof Magic] = {};
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (!file) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            return {Problem::Permission, ErrnoText(error)};
        }
        return {Problem::Other, ErrnoText(error)};
    }
    const std::size_t read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (read != sizeof header || std::memcmp(header, Magic, sizeof Magic) != 0) {
        return {Problem::Invalid, "it is not an SQLite database"};
    }
    return {};
}

SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::Validate() {
    // Held for the whole session, so a second copy of the game is told the file is in use instead of
    // both overwriting each other's keys. The first read below takes the lock.
    int code = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return FromSqlite(code);
    }
    // Everything is checked before the first write (the switch to WAL rewrites the header), so a file
    // that turns out not to be ours is moved aside exactly as it was found.
    std::string check;
    code = QueryOne(db_, "PRAGMA quick_check(1)", &check, nullptr);
    if (code != SQLITE_OK) {
        return FromSqlite(code);
    }
    if (check != "ok") {
        return {Problem::Invalid, "it fails the integrity check: " + check};
    }
    std::int64_t version = 0;
    std::int64_t objects = 0;
    code = QueryOne(db_, "PRAGMA user_version", nullptr, &version);
    if (code == SQLITE_OK) {
        code = QueryOne(db_, "SELECT count(*) FROM sqlite_master", nullptr, &objects);
    }
    if (code != SQLITE_OK) {
        return FromSqlite(code);
    }
    const bool fresh = version == 0 && objects == 0;
    if (!fresh && version > Layout) {
        return {Problem::Newer, "layout " + std::to_string(version) + "; this version reads layout " +
                                    std::to_string(Layout)};
    }
    if (!fresh && version != Layout) {
        return {Problem::Invalid, "it is a database of another layout (version " + std::to_string(version) + ")"};
    }
    if (!fresh) {
        if (Outcome prepared = Prepare(); prepared.problem != Problem::None) {
            return prepared;
        }
    }

    std::string journal;
    code = QueryOne(db_, "PRAGMA journal_mode = WAL", &journal, nullptr);
    if (code != SQLITE_OK) {
        return FromSqlite(code);
    }
    if (journal != "wal") {
        return {Problem::Other, "it cannot use the WAL journal (the journal mode stays " + journal + ")"};
    }
    code = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return FromSqlite(code);
    }
    if (!fresh) {
        return {};
    }
    Outcome created = CreateLayout();
    return created.problem == Problem::None ? Prepare() : created;
}

SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::CreateLayout() {
    const std::string sql = std::string("BEGIN IMMEDIATE; ") + TableSql +
                            "; PRAGMA user_version = " + std::to_string(Layout) + "; COMMIT;";
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Outcome outcome = FromSqlite(code);
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return outcome;
    }
    return {};
}

SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::Prepare() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {SelectSql, &select_},       {"BEGIN IMMEDIATE", &begin_},
        {"COMMIT", &commit_},        {"ROLLBACK", &rollback_},
        {"DELETE FROM preferences", &eraseAll_}, {UpsertSql, &upsert_},
    };
    for (const auto& [sql, statement] : statements) {
        const int code = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr);
        if (code == SQLITE_ERROR) {
            // The layout number matches but the table is missing or has other columns or keys.
            return {Problem::Invalid, std::string("its preferences table is missing or different: ") +
                                          sqlite3_errmsg(db_)};
        }
        if (code != SQLITE_OK) {
            return FromSqlite(code);
        }
    }
    return {};
}

SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::ReadAll(std::vector<Entry>& entries) {
    std::size_t ignored = 0;
    std::string firstIgnored;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select_)) == SQLITE_ROW) {
        const auto* keyChars = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        std::string key(keyChars ? keyChars : "", static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
        const bool kindIsNumber = sqlite3_column_type(select_, 1) == SQLITE_INTEGER;
        const std::int64_t kind = sqlite3_column_int64(select_, 1);
        const int type = sqlite3_column_type(select_, 2);
        if (kindIsNumber && kind == KindInteger && type == SQLITE_INTEGER) {
            const std::int64_t number = sqlite3_column_int64(select_, 2);
            if (number >= INT32_MIN && number <= INT32_MAX) {
                entries.push_back(Entry{std::move(key), Value(std::in_place_type<std::int32_t>,
                                                              static_cast<std::int32_t>(number))});
                continue;
            }
        } else if (kindIsNumber && kind == KindFloat && type == SQLITE_INTEGER) {
            const std::int64_t bits = sqlite3_column_int64(select_, 2);
            if (bits >= 0 && bits <= static_cast<std::int64_t>(UINT32_MAX)) {
                entries.push_back(Entry{std::move(key), Value(std::in_place_type<float>, FloatFromBits(bits))});
                continue;
            }
        } else if (kindIsNumber && kind == KindText && type == SQLITE_TEXT) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(select_, 2));
            std::string text(chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(select_, 2)));
            entries.push_back(Entry{std::move(key), Value(std::in_place_type<std::string>, std::move(text))});
            continue;
        }
        if (ignored++ == 0) {
            firstIgnored = key;
        }
    }
    sqlite3_reset(select_);
    if (code != SQLITE_DONE) {
        entries.clear();
        return FromSqlite(code);
    }
    if (ignored > 0) {
        // Only an outside tool can write such rows (the table's check and our binding prevent it);
        // the rest of the store is still good, so those keys just read as their defaults.
        Log::Write("Preferences: " + path_ + ": ignored " + std::to_string(ignored) +
                   " stored entries of unknown kind or malformed value (the first has the key \"" + firstIgnored +
                   "\").");
    }
    return {};
}

SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::FromSqlite(int code, int stepError) const {
    const int primary = code & 0xff;
    const int error = SystemError(stepError);
    const std::string what = ErrorText(stepError);
    if (DiskFull(code, error)) {
        return {Problem::Full, what};
    }
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Problem::Busy, what};
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {Problem::Permission, what};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {Problem::Invalid, what};
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        if (error == EACCES || error == EPERM || error == EROFS) {
            return {Problem::Permission, what};
        }
        break;
    default:
        break;
    }
    return {Problem::Other, what};
}

int SqlitePreferencesBackend::SystemError(int stepError) const {
    const int recorded = db_ ? sqlite3_system_errno(db_) : 0;
    // What the system said at a failed step stands in only for an I/O error, which a failed system call made.
    const int primary = db_ ? sqlite3_extended_errcode(db_) & 0xff : SQLITE_OK;
    return recorded != 0 || (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) ? recorded : stepError;
}

std::string SqlitePreferencesBackend::ErrorText(int stepError) const {
    if (!db_) {
        return "out of memory";
    }
    std::string text = sqlite3_errmsg(db_);
    // The system's own words only where a system call failed; otherwise its errno is stale.
    const int primary = sqlite3_extended_errcode(db_) & 0xff;
    const bool fromSystem = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL ||
                            primary == SQLITE_READONLY;
    if (const int error = SystemError(stepError); fromSystem && error != 0) {
        text += ": " + ErrnoText(error);
    }
    return text;
}

bool SqlitePreferencesBackend::MoveAside(std::string& aside, std::string& error) const {
    const std::string base = path_ + ".corrupt-" + Timestamp();
    aside = base;
    for (int copy = 2; Exists(aside); ++copy) {
        aside = base + "-" + std::to_string(copy);
    }
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        error = ErrnoText(errno);
        return false;
    }
    // The companions go with it: a stale -wal next to the fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = path_ + suffix;
        if (Exists(companion) && std::rename(companion.c_str(), (aside + suffix).c_str()) != 0) {
            error = companion + ": " + ErrnoText(errno);
            return false;
        }
    }
    return true;
}

std::string SqlitePreferencesBackend::IdentityProblem() const {
    struct stat info{};
    if (::stat(path_.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return path_ + " was removed while the game was running";
        }
        return "cannot check " + path_ + " (" + ErrnoText(error) + ")";
    }
    if (static_cast<std::uint64_t>(info.st_dev) != device_ || static_cast<std::uint64_t>(info.st_ino) != inode_) {
        return path_ + " was replaced by another file while the game was running";
    }
    return {};
}

PreferencesBackend::CommitResult SqlitePreferencesBackend::CopyTo(const std::string& target) {
    CommitResult result;
    if (!db_) {
        result.ok = false;
        result.reason = path_ + " is not open";
        return result;
    }
    std::remove(target.c_str());
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::remove((target + suffix).c_str());
    }
    sqlite3* copy = nullptr;
    int code = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               fileSystem_.empty() ? nullptr : fileSystem_.c_str());
    std::string failure;
    bool full = false;
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(copy, 1);
        // The copy arrives marked for WAL, as the store is; alone on it, SQLite then keeps the WAL index in memory
        // instead of a -shm file, one companion fewer to make on a disk that may be full.
        code = sqlite3_exec(copy, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (backup == nullptr) {
            code = sqlite3_errcode(copy);
        } else {
            code = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            code = code == SQLITE_DONE ? finished : code;
        }
    }
    std::string journal;
    if (code == SQLITE_OK) {
        code = QueryOne(copy, "PRAGMA journal_mode = DELETE", &journal, nullptr);
    }
    if (code == SQLITE_OK && journal != "delete") {
        failure = "the copy keeps the journal mode " + journal;
    } else if (code != SQLITE_OK) {
        failure = copy != nullptr ? sqlite3_errmsg(copy) : "out of memory";
        full = copy != nullptr && DiskFull(sqlite3_extended_errcode(copy), sqlite3_system_errno(copy));
        if (const int error = copy != nullptr ? sqlite3_system_errno(copy) : 0;
            error != 0 && (code & 0xff) != SQLITE_FULL) {
            failure += ": " + ErrnoText(error);
        }
    }
    if (sqlite3_close(copy) != SQLITE_OK && failure.empty()) {
        failure = "it could not be closed";
    }
    if (!failure.empty()) {
        // A copy that failed is only a copy: it and whatever SQLite made beside it go, so nothing is left behind.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::remove((target + suffix).c_str());
        }
        result.ok = false;
        result.reason = full ? FullDisk(target, "copying " + path_ + " to " + target + ": " + failure)
                             : "cannot copy " + path_ + " to " + target + " (" + failure +
                                   "); check the free space and the permissions of " + FolderOf(target);
    }
    return result;
}

PreferencesBackend::CommitResult SqlitePreferencesBackend::Commit(bool eraseAll, const std::vector<Entry>& changed) {
    CommitResult result;
    if (!db_) {
        result.ok = false;
        result.reason = path_ + " is not open";
        return result;
    }
    if (std::string problem = IdentityProblem(); !problem.empty()) {
        result.ok = false;
        result.reason = std::move(problem);
        return result;
    }

    int stepError = 0;
    int code = Run(begin_, &stepError);
    if (code == SQLITE_OK && eraseAll) {
        code = Run(eraseAll_, &stepError);
    }
    for (const Entry& entry : changed) {
        if (code != SQLITE_OK) {
            break;
        }
        code = sqlite3_bind_text64(upsert_, 1, entry.key.data(), entry.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (code == SQLITE_OK) {
            code = sqlite3_bind_int64(upsert_, 2, static_cast<std::int64_t>(entry.value.index()));
        }
        if (code == SQLITE_OK) {
            if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
                code = sqlite3_bind_int64(upsert_, 3, *number);
            } else if (const auto* real = std::get_if<float>(&entry.value)) {
                code = sqlite3_bind_int64(upsert_, 3, FloatBits(*real));
            } else {
                const auto& text = std::get<std::string>(entry.value);
                code = sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (code == SQLITE_OK) {
            code = Run(upsert_, &stepError);
        }
        sqlite3_clear_bindings(upsert_);
    }
    if (code == SQLITE_OK) {
        code = Run(commit_, &stepError);
    }
    if (code != SQLITE_OK) {
        result.ok = false;
        const Outcome failure = FromSqlite(code, stepError);
        result.reason = failure.what + " while writing " + path_;
        if (failure.problem == Problem::Full) {
            result.reason = FullDisk(path_, result.reason);
        }
        if (!sqlite3_get_autocommit(db_)) {
            Run(rollback_);
        }
    }
    return result;
}

}  // namespace corvalen::platform
