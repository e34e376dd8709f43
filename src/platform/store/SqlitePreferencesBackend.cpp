// The SQLite preferences file: opening with its checks, moving a damaged file aside, and atomic commits.
// Keys and values only ever travel as bound parameters; the SQL texts below are all constants.
#include "platform/store/SqlitePreferencesBackend.h"

#include "platform/base/Log.h"
#include "platform/base/QuotedText.h"
#include "platform/store/StoreBackups.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The value column has no declared type, so SQLite keeps an integer as an integer and a text as a
// text. ReadAll relies on that when it matches the column's type against kind.
constexpr const char* TableSql =
    "CREATE TABLE preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* SelectSql = "SELECT key, kind, value FROM preferences";
// Replaces kind and value together, so a key rewritten with another kind never pairs the new value
// with the old kind.
constexpr const char* UpsertSql =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Floats are stored as their bit pattern: SQLite turns a NaN into NULL, and the raw bits also keep
// the sign of zero and any payload, so a value reads back exactly as it was written.
std::int64_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Widening from unsigned keeps the result between 0 and 4294967295: 1.0f becomes 1065353216
    // and -0.0f becomes 2147483648. ReadAll rejects negative numbers on the strength of this.
    return static_cast<std::int64_t>(bits);
}

float FloatFromBits(std::int64_t stored) {
    // Keeps the low 32 bits and drops the rest, so the caller must check the range first; ReadAll
    // does.
    const auto bits = static_cast<std::uint32_t>(stored);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Plain text handling, with no look at the disk: "/a/b" gives "/a", "/b" gives "/" and "b" gives
// ".".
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
    // lstat does not follow links, so a dangling symbolic link counts as existing and MoveAside
    // will not rename over it. Any lstat failure reads as absent.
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

bool NonEmptyFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// The companions SQLite keeps beside a database: its -wal and -journal hold saves, its -shm only an index of them.
constexpr const char* JournalSuffixes[] = {"-wal", "-journal"};
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

void RemoveWithCompanions(const std::string& path) {
    std::remove(path.c_str());
    for (const char* suffix : CompanionSuffixes) {
        std::remove((path + suffix).c_str());
    }
}

// base, or base-2, base-3... : the first name under which neither a file nor any companion of one is there.
std::string UnusedName(const std::string& base) {
    std::string name = base;
    for (int copy = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-journal"); ++copy) {
        name = base + "-" + std::to_string(copy);
    }
    return name;
}

std::string Listed(const std::string& base, const std::vector<std::string>& suffixes) {
    std::string text;
    for (std::size_t at = 0; at < suffixes.size(); ++at) {
        text += (at == 0 ? "" : at + 1 == suffixes.size() ? " and " : ", ") + base + suffixes[at];
    }
    return text;
}

// Whether a process other than this one holds a lock on the bytes: F_GETLK never reports this process's own.
bool LockedElsewhere(const std::string& path, off_t start, off_t length) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    const bool held = ::fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(file);
    return held;
}

// The first bytes of a file; fewer when it is shorter or cannot be read.
std::string Head(const std::string& path, std::size_t count) {
    std::string bytes(count, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return {};
    }
    bytes.resize(std::fread(bytes.data(), 1, count, file));
    std::fclose(file);
    return bytes;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t byte = 0; byte < size && at + byte < bytes.size(); ++byte) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + byte]);
    }
    return value;
}

// Why a -wal or -journal cannot be one of the store's own by its header alone, or empty when it may be: its pages are
// of another size than the store's, or a journal would put back a database larger than the store ever was (a rolled
// back transaction of ours never shrinks the file). The layouts are those of SQLite's file format.
std::string ForeignHeader(const std::string& store, std::int64_t storeSize, const std::string& suffix) {
    const std::string database = Head(store, 100);
    std::uint32_t pageSize = BigEndian(database, 16, 2);
    pageSize = pageSize == 1 ? 65536 : pageSize;
    if (database.size() < 100 || pageSize == 0) {
        return {};  // not a database: the store's own checks say so
    }
    const std::string header = Head(store + suffix, 32);
    if (suffix == "-wal") {
        const std::uint32_t magic = BigEndian(header, 0, 4);
        const std::uint32_t walPageSize = BigEndian(header, 8, 4);
        if (header.size() == 32 && (magic == 0x377f0682 || magic == 0x377f0683) && walPageSize != pageSize) {
            return "its pages are of " + std::to_string(walPageSize) + " bytes, the store's of " +
                   std::to_string(pageSize);
        }
        return {};
    }
    static constexpr unsigned char JournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    if (header.size() < 28 || std::memcmp(header.data(), JournalMagic, sizeof JournalMagic) != 0) {
        return {};
    }
    const std::uint32_t pages = BigEndian(header, 16, 4);
    const std::uint32_t journalPageSize = BigEndian(header, 24, 4);
    if (journalPageSize != pageSize) {
        return "its pages are of " + std::to_string(journalPageSize) + " bytes, the store's of " +
               std::to_string(pageSize);
    }
    if (static_cast<std::int64_t>(pages) * pageSize > storeSize) {
        return "it would make the store a database of " + std::to_string(pages) + " pages, and it has " +
               std::to_string(storeSize / pageSize);
    }
    return {};
}

// What the player is told, in words of the game rather than of files.
std::string RestoredLine(bool missing, bool empty, const std::string& saved) {
    const std::string copy = saved.empty() ? "its newest backup" : "its backup of " + saved;
    if (missing) {
        return "Your saved game was not found, so the game started from " + copy + ".";
    }
    if (empty) {
        return "Your saved game was empty, so the game started from " + copy + ".";
    }
    return "Your saved game could not be read, so the game started from " + copy + "; the damaged file is kept.";
}

std::string FreshLine(bool missing, bool empty) {
    if (missing) {
        return "Your saved game was not found and none of its backups could be read, so a new game started.";
    }
    if (empty) {
        return "Your saved game was empty and none of its backups could be read, so a new game started.";
    }
    return "Your saved game could not be read and there is no good backup of it, so a new game started; the damaged "
           "file is kept.";
}

// Takes the pointer by reference to null it, which makes a second call harmless: SQLite accepts a
// null statement here.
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

// Opens nothing: the file is first touched by Load, and until then Commit and CopyTo answer that
// it is not open. An empty fileSystem selects SQLite's default one.
SqlitePreferencesBackend::SqlitePreferencesBackend(std::string path, int busyTimeoutMilliseconds,
                                                   std::string fileSystem)
    : path_(std::move(path)), busyTimeoutMilliseconds_(busyTimeoutMilliseconds), fileSystem_(std::move(fileSystem)) {}

SqlitePreferencesBackend::~SqlitePreferencesBackend() {
    Close();
}

// Statements go before the connection, because sqlite3_close refuses to close while one is still
// alive. Every pointer ends up null, so this can run on a half-opened store and more than once.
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
    restored_ = false;
    if (db_) {
        if (const Outcome outcome = ReadAll(result.entries); outcome.problem != Problem::None) {
            result.ok = false;
            result.entries.clear();
            result.reason = Explain(outcome);
        }
        return result;
    }
    const StoreBackups backups(path_, fileSystem_);
    std::string reason;
    if (!OpenFound(result.entries, backups, reason)) {
        Close();
        result.ok = false;
        result.entries.clear();
        result.reason = std::move(reason);
    }
    return result;
}

void SqlitePreferencesBackend::Tell(const std::string& logLine, std::string playerLine) {
    Log::Write("Preferences: " + logLine);
    if (!playerLine.empty()) {
        recovery_.push_back(std::move(playerLine));
    }
}

bool SqlitePreferencesBackend::HeldElsewhere() const {
    // SQLite's locks on a database: its pending, reserved and shared bytes at 1 GiB; and on a -shm, the byte every
    // connection in WAL mode holds for as long as it is open.
    return LockedElsewhere(path_, 0x40000000, 512) || LockedElsewhere(path_ + "-shm", 128, 1);
}

bool SqlitePreferencesBackend::OpenFound(std::vector<Entry>& entries, const StoreBackups& backups,
                                         std::string& reason) {
    if (!WaitForOtherHolders(reason)) {
        return false;
    }
    backups.RemoveLeftovers();
    const FoundFiles files = Survey();
    // Nothing of a game where the store should be, but its copies are there: a kill before the first save of a new
    // store, or a file lost, must not start a new game that the next starts would rotate into every backup.
    if ((files.missing || files.empty) && !backups.Existing().empty()) {
        return RestoreLost(entries, backups, files, reason);
    }
    // The copy of the store and its companions as found, made when they were tried; empty when none was.
    std::string found;
    if (files.regular && !files.journals.empty()) {
        if (const std::optional<bool> settled = SettleCompanions(entries, backups, files.journals, found, reason)) {
            return *settled;
        }
    }
    return OpenAsFound(entries, backups, files.journals, found, reason);
}

bool SqlitePreferencesBackend::WaitForOtherHolders(std::string& reason) {
    // A program that has the file open may be writing it, its -wal and copies of it: all of it is left to that
    // program. A copy of the game that is shutting down lets go within the busy timeout.
    for (int waited = 0; HeldElsewhere() && waited < busyTimeoutMilliseconds_; waited += 50) {
        ::usleep(50 * 1000);
    }
    if (HeldElsewhere()) {
        reason = Explain({Problem::Busy, {}});
        return false;
    }
    return true;
}

SqlitePreferencesBackend::FoundFiles SqlitePreferencesBackend::Survey() const {
    FoundFiles files;
    struct stat info {};
    const bool present = ::lstat(path_.c_str(), &info) == 0;
    files.missing = !present && errno == ENOENT;
    files.empty = present && S_ISREG(info.st_mode) && info.st_size == 0;
    files.regular = present && S_ISREG(info.st_mode);
    for (const char* suffix : JournalSuffixes) {
        if (NonEmptyFile(path_ + suffix)) {
            files.journals.emplace_back(suffix);
        }
    }
    return files;
}

bool SqlitePreferencesBackend::RestoreLost(std::vector<Entry>& entries, const StoreBackups& backups,
                                           const FoundFiles& files, std::string& reason) {
    std::string line = path_ + (files.missing ? " is missing" : " is empty (0 bytes)");
    if (!files.journals.empty()) {
        std::string aside;
        std::string error;
        if (!MoveAside(aside, error)) {
            reason = line + ", and " + Listed(path_, files.journals) + " beside it could not be moved aside to " +
                     aside + " (" + error + "); move or delete them by hand";
            return false;
        }
        line += "; moved " + Listed(path_, files.journals) + " beside it to " + Listed(aside, files.journals) +
                ", where they stay as they were found";
    } else if (files.empty) {
        RemoveWithCompanions(path_);
    }
    Tell(line + ".", {});
    return Restore(entries, backups, files.missing ? Found::Missing : Found::Empty, reason);
}

std::optional<bool> SqlitePreferencesBackend::SettleCompanions(std::vector<Entry>& entries, const StoreBackups& backups,
                                                               const std::vector<std::string>& journals,
                                                               std::string& found, std::string& reason) {
    // A -wal or -journal is replayed into the store by SQLite as soon as it opens it, whether it belongs to it or
    // not: it is tried on a copy first, and the three files as found are kept until the store opens well.
    std::string what;
    const Companions verdict = JudgeCompanions(journals, backups, what);
    if (verdict != Companions::Untried) {
        found = backups.PartialPath("found");
    }
    if (verdict == Companions::Foreign) {
        std::string aside;
        if (!KeepFoundCopy(found, journals, "stray", aside, reason)) {
            return false;
        }
        RemoveWithCompanions(found);
        for (const char* suffix : CompanionSuffixes) {
            std::remove((path_ + suffix).c_str());
        }
        StoreBackups::SyncFolderOf(path_);
        found.clear();
        Tell(Listed(path_, journals) + " beside " + path_ + " does not belong to it (" + what + "); moved it to " +
                 Listed(aside, journals) + ", where it stays as it was found, and the store opens as it is.",
             "A file found beside your saved game did not belong to it and was set aside; your game is as it "
             "was saved.");
    } else if (verdict == Companions::Damaged) {
        std::string aside;
        if (!KeepFoundCopy(found, journals, "corrupt", aside, reason)) {
            return false;
        }
        RemoveWithCompanions(found);
        RemoveWithCompanions(path_);
        StoreBackups::SyncFolderOf(path_);
        Tell(path_ + " is not a valid preferences store (" + what + "); moved it to " + aside + " (and " +
                 Listed(path_, journals) + " beside it to " + Listed(aside, journals) +
                 "), where it stays as it was found.",
             {});
        return Restore(entries, backups, Found::Damaged, reason);
    }
    return std::nullopt;
}

bool SqlitePreferencesBackend::OpenAsFound(std::vector<Entry>& entries, const StoreBackups& backups,
                                           const std::vector<std::string>& journals, const std::string& found,
                                           std::string& reason) {
    Outcome outcome = OpenAndRead(entries);
    if (outcome.problem == Problem::Invalid) {
        Close();
        entries.clear();
        std::string aside;
        if (!found.empty()) {
            // SQLite has had the files; what is kept is the copy made before it opened them.
            if (!KeepFoundCopy(found, journals, "corrupt", aside, reason)) {
                return false;
            }
            RemoveWithCompanions(found);
            RemoveWithCompanions(path_);
            StoreBackups::SyncFolderOf(path_);
        } else if (std::string error; !MoveAside(aside, error)) {
            reason = path_ + " is not a valid preferences store (" + outcome.what +
                     ") and could not be moved aside to " + aside + " (" + error + "); move or delete it by hand";
            return false;
        }
        Tell(path_ + " is not a valid preferences store (" + outcome.what + "); moved it to " + aside +
                 (found.empty()
                      ? std::string()
                      : " (and " + Listed(path_, journals) + " beside it to " + Listed(aside, journals) + ")") +
                 ", where it stays as it was found.",
             {});
        return Restore(entries, backups, Found::Damaged, reason);
    }
    if (!found.empty()) {
        RemoveWithCompanions(found);
    }
    if (outcome.problem != Problem::None) {
        reason = Explain(outcome);
        return false;
    }
    return true;
}

SqlitePreferencesBackend::Companions SqlitePreferencesBackend::JudgeCompanions(const std::vector<std::string>& suffixes,
                                                                               const StoreBackups& backups,
                                                                               std::string& what) {
    const std::string found = backups.PartialPath("found");
    RemoveWithCompanions(found);
    std::string why;
    bool copied = StoreBackups::CopyBytes(path_, found, fileSystem_, why);
    for (const std::string& suffix : suffixes) {
        copied = copied && StoreBackups::CopyBytes(path_ + suffix, found + suffix, fileSystem_, why);
    }
    if (!copied) {
        RemoveWithCompanions(found);
        Log::Write("Preferences: " + path_ + " and " + Listed(path_, suffixes) +
                   " beside it could not be copied before they were opened (" + why +
                   "); they are opened as they are.");
        return Companions::Untried;
    }

    const auto trial = [&](bool withCompanions) { return TryCopy(found, suffixes, withCompanions, backups); };

    struct stat info {};
    const std::int64_t size = ::stat(found.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
    for (const std::string& suffix : suffixes) {
        if (std::string foreign = ForeignHeader(found, size, suffix); !foreign.empty()) {
            const Trial alone = trial(false);
            if (alone.judged && alone.good) {
                what = std::move(foreign);
                return Companions::Foreign;
            }
        }
    }
    const Trial with = trial(true);
    if (with.judged && with.good && !with.fresh) {
        return Companions::Belong;
    }
    const Trial alone = with.judged ? trial(false) : Trial{};
    if (!with.judged || !alone.judged) {
        RemoveWithCompanions(found);
        return Companions::Untried;
    }
    // A store that holds its layout alone and none with them has lost it to them: an empty one is not ours either.
    if (alone.good && (!with.good || !alone.fresh)) {
        what = "the store passes its checks without it, and with it " +
               (with.good ? std::string("it holds no preferences table") : with.what);
        return Companions::Foreign;
    }
    if (with.good) {
        return Companions::Belong;
    }
    what = with.what;
    return Companions::Damaged;
}

SqlitePreferencesBackend::Trial SqlitePreferencesBackend::TryCopy(const std::string& found,
                                                                  const std::vector<std::string>& suffixes,
                                                                  bool withCompanions,
                                                                  const StoreBackups& backups) const {
    Trial result;
    const std::string probe = backups.PartialPath("probe");
    RemoveWithCompanions(probe);
    std::string failure;
    bool ready = StoreBackups::CopyBytes(found, probe, fileSystem_, failure);
    for (const std::string& suffix : suffixes) {
        ready =
            ready && (!withCompanions || StoreBackups::CopyBytes(found + suffix, probe + suffix, fileSystem_, failure));
    }
    if (ready) {
        SqlitePreferencesBackend check(probe, 0, fileSystem_);
        std::vector<Entry> ignored;
        Outcome outcome = check.OpenAndRead(ignored);
        // The full check as well: a journal of another database that is rolled back into the store can leave its
        // table whole and pages of that database after it, which only the full check sees unused.
        std::string full;
        if (outcome.problem == Problem::None &&
            QueryOne(check.db_, "PRAGMA integrity_check(1)", &full, nullptr) == SQLITE_OK && full != "ok") {
            outcome = {Problem::Invalid, "it fails the integrity check: " + QuotedText::Of(full)};
        }
        result.judged = outcome.problem == Problem::None || outcome.problem == Problem::Invalid;
        result.good = outcome.problem == Problem::None;
        result.fresh = check.fresh_;
        result.what = outcome.what;
    }
    RemoveWithCompanions(probe);
    return result;
}

bool SqlitePreferencesBackend::KeepFoundCopy(const std::string& copy, const std::vector<std::string>& suffixes,
                                             const std::string& label, std::string& aside, std::string& reason) {
    aside = UnusedName(path_ + "." + label + "-" + Timestamp());
    // A stray companion is kept alone: the store it lay beside is the game's and stays where it is.
    const bool withStore = label != "stray";
    std::vector<std::string> parts;
    if (withStore) {
        parts.emplace_back();
    }
    parts.insert(parts.end(), suffixes.begin(), suffixes.end());
    for (const std::string& suffix : parts) {
        if (std::rename((copy + suffix).c_str(), (aside + suffix).c_str()) != 0) {
            reason = "the copy of " + path_ + suffix + " as it was found could not be moved to " + aside + suffix +
                     " (" + ErrnoText(errno) + "); check the permissions of " + FolderOf(path_) +
                     ", then start the game again";
            return false;
        }
    }
    StoreBackups::SyncFolderOf(path_);
    return true;
}

bool SqlitePreferencesBackend::Restore(std::vector<Entry>& entries, const StoreBackups& backups, Found found,
                                       std::string& reason) {
    const bool missing = found == Found::Missing;
    const bool empty = found == Found::Empty;
    // The newest good copy kept at an earlier start brings back all but the last session.
    const StoreBackups::Result restored = backups.RestoreNewest();
    std::string fresh;
    if (restored.ok) {
        const Outcome outcome = OpenAndRead(entries);
        if (outcome.problem == Problem::None) {
            restored_ = true;
            const std::string saved = StoreBackups::WrittenAt(restored.path);
            Tell("starting from the newest good backup, " + restored.path + " (saved " + saved + ").",
                 RestoredLine(missing, empty, saved));
            return true;
        }
        Close();
        entries.clear();
        if (outcome.problem != Problem::Invalid) {
            reason = Explain(outcome);
            return false;
        }
        // The copy checked out a moment ago; it is only a copy, so it can go and the game starts afresh.
        RemoveWithCompanions(path_);
        fresh = restored.path + " does not open as a store (" + outcome.what + ")";
    } else if (restored.writeFailed) {
        // Starting afresh would play a blank game over a good copy that only needs room to be put back.
        reason = "the saved game could not be put back from its backup: " + restored.reason;
        return false;
    } else {
        fresh = restored.reason.empty() ? std::string("no good backup") : restored.reason;
    }
    Tell(fresh + "; starting from defaults in a new store.", FreshLine(missing, empty));
    const Outcome outcome = OpenAndRead(entries);
    if (outcome.problem != Problem::None) {
        reason = Explain(outcome);
        return false;
    }
    return true;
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

// Checks the file from outside, opens it, validates it, reads it and then notes its identity. On
// failure db_ and some statements may be left set, and Load calls Close to release them.
SqlitePreferencesBackend::Outcome SqlitePreferencesBackend::OpenAndRead(std::vector<Entry>& entries) {
    struct stat info{};
    // A path that does not exist passes through to sqlite3_open_v2, which creates the file. stat
    // follows symbolic links, so a link to a regular file is accepted.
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
    // SQLite can hand back a connection even when opening fails. It stays in db_ so that
    // FromSqlite can read the error from it before Load closes it.
    if (code != SQLITE_OK) {
        return FromSqlite(code);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMilliseconds_);
    // SQLite quietly falls back to read-only when the file is write-protected; saving would then fail later.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return {Problem::Permission, "the file can only be opened read-only"};
    }

    // Validate must come first: it prepares select_, which ReadAll steps through.
    Outcome outcome = Validate();
    if (outcome.problem == Problem::None) {
        outcome = ReadAll(entries);
    }
    if (outcome.problem != Problem::None) {
        return outcome;
    }
    // Asked again because the file may have been created just now, in which case the first stat
    // filled in nothing. IdentityProblem compares these two numbers before each commit.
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
        // Saved at once, since later calls may overwrite errno.
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            return {Problem::Permission, ErrnoText(error)};
        }
        return {Problem::Other, ErrnoText(error)};
    }
    const std::size_t read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    // A short file fails as well: 10 bytes of anything cannot hold the 16-byte header.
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
        return {Problem::Invalid, "it fails the integrity check: " + QuotedText::Of(check)};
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
    fresh_ = fresh;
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
        // Taken before the rollback, which would replace the connection's error message with its
        // own.
        Outcome outcome = FromSqlite(code);
        // sqlite3_exec stops at the first failing statement, so COMMIT may not have been reached.
        // Autocommit being off shows that the transaction is still open.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return outcome;
    }
    return {};
}

// Compiles the six statements without running them. If one fails, those already prepared stay in
// their members until Close finalizes them.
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
                   " stored entries of unknown kind or malformed value (the first has the key " +
                   QuotedText::Of(firstIgnored) + ").");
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
    aside = UnusedName(path_ + ".corrupt-" + Timestamp());
    // The companions go with it: a stale -wal next to the fresh file would be replayed into it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = path_ + suffix;
        if (Exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            error = (*suffix == '\0' ? std::string() : from + ": ") + ErrnoText(errno);
            return false;
        }
    }
    StoreBackups::SyncFolderOf(path_);
    return true;
}

// Returns an empty text when the path still leads to the file that was opened. Without this check
// a commit could succeed in a file that was deleted or renamed, and the next start would not find
// it.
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
    if (code == SQLITE_OK) {
        code = sqlite3_exec(copy, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    }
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
