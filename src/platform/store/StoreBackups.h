// The copies of the preferences store kept beside it: the last three good stores, rotated at each start, and
// dated copies taken before an import. A damaged store is replaced by the newest copy that still checks out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvalen::platform {

class SqlitePreferencesBackend;

class StoreBackups {
public:
    // How many rotated copies are kept: "<store>.backup-1" (the newest) to "<store>.backup-3".
    static constexpr int Kept = 3;

    struct Result {
        bool ok = false;
        // The copy written or read.
        std::string path;
        // Why it failed, naming the file and the fix, when !ok.
        std::string reason;
    };

    explicit StoreBackups(std::string storePath);

    const std::string& StorePath() const { return storePath_; }
    // "<store>.backup-N", N from 1 (the newest) to Kept.
    std::string RotatedPath(int number) const;
    // The rotated copies that exist, newest first.
    std::vector<std::string> Existing() const;

    // Copies the open store as the newest backup: the older ones move down one place and the one past Kept
    // goes. The copy is written in full before anything moves, so a failure leaves the old copies as they were.
    Result Rotate(SqlitePreferencesBackend& store) const;

    // Copies the open store to "<store>.<label>-<yyyymmdd-hhmmss>" (with "-2", "-3"... when that name is
    // taken); nothing is ever overwritten.
    Result KeepDated(SqlitePreferencesBackend& store, std::string_view label) const;

    // Copies the newest rotated backup that opens and passes the integrity and layout checks to the store's
    // path, which must be free (the damaged store moved aside). Not ok when there is none; each copy that
    // fails its checks is named in reason.
    Result RestoreNewest() const;

    // Whether the file is a store of this build's layout that passes SQLite's integrity check; why not in why.
    static bool IsGoodStore(const std::string& path, std::string& why);

    // The local time the file was last written, as "YYYY-MM-DD HH:MM:SS"; empty when it cannot be read.
    static std::string WrittenAt(const std::string& path);

private:
    std::string storePath_;
};

}  // namespace corvalen::platform
