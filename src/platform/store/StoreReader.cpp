// The checks are the game's own, in its order (the header, SQLite's quick check, the layout number, the table), and
// rows are decoded as the game decodes them, so an export holds exactly what the next start would load.
#include "platform/store/StoreReader.h"

#include "platform/base/QuotedText.h"
#include "platform/store/SqlitePreferencesBackend.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalen::platform {

namespace {

using Verdict = StoreReader::Verdict;
using Value = PreferencesBackend::Value;

// The kind column holds the index of the value's alternative (SqlitePreferencesBackend stores it so).
constexpr std::int64_t KindInteger = 0;
constexpr std::int64_t KindFloat = 1;
constexpr std::int64_t KindText = 2;
static_assert(std::is_same_v<std::variant_alternative_t<KindInteger, Value>, std::int32_t> &&
                  std::is_same_v<std::variant_alternative_t<KindFloat, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<KindText, Value>, std::string>,
              "the kind column stores the index of the value's alternative");

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

StoreReader::Result Refused(Verdict verdict, std::string reason) {
    StoreReader::Result result;
    result.verdict = verdict;
    result.reason = std::move(reason);
    return result;
}

// "file:" and the path with the characters a URI gives a meaning to written as %HH.
std::string ImmutableUri(const std::string& path) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte >= 0x7F) {
            uri += '%';
            uri += Digits[byte >> 4];
            uri += Digits[byte & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A file copied byte for byte; false with why. Opened without waiting, so a FIFO put in a store's place never
// holds the export.
bool CopyFile(const std::string& from, const std::string& to, std::string& why) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        why = "cannot read " + from + " (" + ErrnoText(errno) + ")";
        return false;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        why = "cannot copy to " + to + " (" + ErrnoText(errno) + ")";
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; done < got && ok;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            ok = put > 0;
            done += put > 0 ? put : 0;
        }
        if (!ok) {
            break;
        }
    }
    if (!ok) {
        why = "cannot copy " + from + " to " + to + " (" + ErrnoText(errno) + ")";
    }
    ::close(in);
    ok = ::close(out) == 0 && ok;
    return ok;
}

// A private folder of the system's temporary folder, "corvalen-read-<process id>-XXXXXX", removed with what SQLite
// made in it when it goes. One left by a reader that was killed is removed by the next, once its process is gone.
class PrivateCopy {
public:
    static constexpr const char* Prefix = "corvalen-read-";

    PrivateCopy() {
        const char* base = std::getenv("TMPDIR");
        const std::string temporary = base != nullptr && *base != '\0' ? base : "/tmp";
        RemoveLeftovers(temporary);
        std::string pattern = temporary + "/" + Prefix + std::to_string(static_cast<long>(::getpid())) + "-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        } else {
            error_ = ErrnoText(errno);
        }
    }
    ~PrivateCopy() {
        if (!folder_.empty()) {
            Remove(folder_);
        }
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    bool Made() const { return !folder_.empty(); }
    const std::string& Error() const { return error_; }
    std::string Store() const { return folder_ + "/store"; }

private:
    // Only the files a reader makes; a folder holding anything else stays.
    static void Remove(const std::string& folder) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            ::unlink((folder + "/store" + suffix).c_str());
        }
        ::rmdir(folder.c_str());
    }

    static void RemoveLeftovers(const std::string& temporary) {
        DIR* dir = ::opendir(temporary.c_str());
        if (dir == nullptr) {
            return;
        }
        const std::string prefix = Prefix;
        while (const dirent* found = ::readdir(dir)) {
            const std::string name = found->d_name;
            if (name.compare(0, prefix.size(), prefix) != 0) {
                continue;
            }
            const std::size_t dash = name.find('-', prefix.size());
            const std::string digits = name.substr(prefix.size(), dash == std::string::npos ? 0 : dash - prefix.size());
            if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
                name.size() != dash + 7) {
                continue;
            }
            const long process = std::strtol(digits.c_str(), nullptr, 10);
            // A process that is there, or one this process may not ask about, may still be reading.
            if (process <= 0 || ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH) {
                continue;
            }
            struct stat info {};
            const std::string path = temporary + "/" + name;
            if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
                Remove(path);
            }
        }
        ::closedir(dir);
    }

    std::string folder_;
    std::string error_;
};

// The one-row answer of a PRAGMA or a count, as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            out.assign(chars != nullptr ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

Verdict VerdictOf(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Verdict::Damaged;
        default:
            return Verdict::Unreadable;
    }
}

StoreReader::Result FromSqlite(sqlite3* db, int code) {
    std::string what = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    if (const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
        error != 0 && (code & 0xff) == SQLITE_CANTOPEN) {
        what += ": " + ErrnoText(error);
    }
    return Refused(VerdictOf(code), "cannot be read (" + QuotedText::Escaped(what) + ")");
}

// Every row, as SqlitePreferencesBackend reads them: a row of an unknown kind or a malformed value is passed over,
// so the key reads as its default there too.
StoreReader::Result ReadRows(sqlite3* db) {
    std::string check;
    if (const int code = QueryText(db, "PRAGMA quick_check(1)", check); code != SQLITE_OK) {
        return FromSqlite(db, code);
    }
    if (check != "ok") {
        return Refused(Verdict::Damaged, "fails the integrity check (" + QuotedText::Escaped(check) + ")");
    }
    std::string version;
    std::string objects;
    int code = QueryText(db, "PRAGMA user_version", version);
    if (code == SQLITE_OK) {
        code = QueryText(db, "SELECT count(*) FROM sqlite_master", objects);
    }
    if (code != SQLITE_OK) {
        return FromSqlite(db, code);
    }
    const std::string layout = std::to_string(SqlitePreferencesBackend::Layout);
    if (version == "0" && objects == "0") {
        return Refused(Verdict::Missing, "holds no saved game (it is an empty database)");
    }
    if (version != layout) {
        const long number = std::strtol(version.c_str(), nullptr, 10);
        if (number > SqlitePreferencesBackend::Layout) {
            return Refused(Verdict::Unreadable, "was saved by a newer version of Corvalen (layout " + version +
                                                    "; this version reads layout " + layout + ")");
        }
        return Refused(Verdict::Damaged, "is a database of another layout (version " + version + ")");
    }
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(select);
        if ((code & 0xff) == SQLITE_ERROR) {
            return Refused(Verdict::Damaged, "has a preferences table that is missing or different (" +
                                                 QuotedText::Escaped(sqlite3_errmsg(db)) + ")");
        }
        return FromSqlite(db, code);
    }
    StoreReader::Result result;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyChars = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyChars != nullptr ? keyChars : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const bool kindIsNumber = sqlite3_column_type(select, 1) == SQLITE_INTEGER;
        const std::int64_t kind = sqlite3_column_int64(select, 1);
        const int type = sqlite3_column_type(select, 2);
        if (kindIsNumber && kind == KindInteger && type == SQLITE_INTEGER) {
            const std::int64_t number = sqlite3_column_int64(select, 2);
            if (number >= INT32_MIN && number <= INT32_MAX) {
                result.entries.push_back(
                    {std::move(key), Value(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(number))});
            }
        } else if (kindIsNumber && kind == KindFloat && type == SQLITE_INTEGER) {
            const std::int64_t bits = sqlite3_column_int64(select, 2);
            if (bits >= 0 && bits <= static_cast<std::int64_t>(UINT32_MAX)) {
                const auto pattern = static_cast<std::uint32_t>(bits);
                float value = 0.0f;
                std::memcpy(&value, &pattern, sizeof value);
                result.entries.push_back({std::move(key), Value(std::in_place_type<float>, value)});
            }
        } else if (kindIsNumber && kind == KindText && type == SQLITE_TEXT) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            std::string text(chars != nullptr ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
            result.entries.push_back({std::move(key), Value(std::in_place_type<std::string>, std::move(text))});
        }
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        return FromSqlite(db, code);
    }
    result.verdict = Verdict::Read;
    return result;
}

StoreReader::Result ReadDatabase(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    StoreReader::Result result;
    if (code != SQLITE_OK) {
        result = FromSqlite(db, code);
    } else {
        sqlite3_extended_result_codes(db, 1);
        result = ReadRows(db);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

StoreReader::Result StoreReader::Read(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return Refused(Verdict::Missing, "is not there");
        }
        return Refused(Verdict::Unreadable, "cannot be read (" + ErrnoText(error) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        return Refused(Verdict::Damaged, "is not a regular file");
    }
    if (info.st_size == 0) {
        return Refused(Verdict::Missing, "holds no saved game (it is empty)");
    }
    // The header first, as the game checks it, so a file that is no database is named as such.
    static constexpr char Magic[] = "SQLite format 3";  // 16 bytes with its terminating zero
    char header[sizeof Magic] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Refused(Verdict::Unreadable, "cannot be read (" + ErrnoText(errno) + ")");
    }
    const ssize_t got = ::read(fd, header, sizeof header);
    const int readError = errno;
    // Closing drops this process's POSIX locks on the file; an export holds no other connection to it.
    ::close(fd);
    if (got < 0) {
        return Refused(Verdict::Unreadable, "cannot be read (" + ErrnoText(readError) + ")");
    }
    if (static_cast<std::size_t>(got) != sizeof header || std::memcmp(header, Magic, sizeof Magic) != 0) {
        return Refused(Verdict::Damaged, "is not an SQLite database");
    }

    struct stat wal {};
    if (::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0) {
        return ReadDatabase(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    // Saves not yet moved into the file: SQLite reads them only by running the -wal, which a reader must not do
    // to the store itself.
    const PrivateCopy copy;
    if (!copy.Made()) {
        return Refused(Verdict::Unreadable, "cannot be copied to be read (the temporary folder: " + copy.Error() + ")");
    }
    std::string why;
    if (!CopyFile(path, copy.Store(), why) || !CopyFile(path + "-wal", copy.Store() + "-wal", why)) {
        return Refused(Verdict::Unreadable, "cannot be copied to be read (" + QuotedText::Escaped(why) + ")");
    }
    return ReadDatabase(copy.Store(), SQLITE_OPEN_READWRITE);
}

}  // namespace corvalen::platform
