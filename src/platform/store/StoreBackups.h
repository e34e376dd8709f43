// The copies of the preferences store kept beside it: the last three good stores, rotated at each start, and
// dated copies taken before an import. A damaged or lost store is replaced by the newest copy that still checks
// out. Every copy is made whole under a temporary name ("<store>.partial-..."), synced, and only then renamed to
// its own, so a kill at any moment leaves either the old file or the whole new one, and a start removes the rest.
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
    // What the name of every temporary beside the store carries after the store's own name.
    static constexpr std::string_view PartialMark = ".partial-";

    struct Result {
        bool ok = false;
        // The copy written or read.
        std::string path;
        // Why it failed, naming the file and the fix, when !ok.
        std::string reason;
        // A restore only: a good copy was there but could not be written in the store's place (a full disk, a
        // folder that may not be written), so nothing of the game is lost by trying again once that is mended.
        bool writeFailed = false;
    };

    // fileSystem names a registered SQLite file system for every copy written (empty: the system's default);
    // crash tests pass one that stops the process in the middle of a copy.
    explicit StoreBackups(std::string storePath, std::string fileSystem = {});

    const std::string& StorePath() const { return storePath_; }
    // "<store>.backup-N", N from 1 (the newest) to Kept.
    std::string RotatedPath(int number) const;
    // The rotated copies that exist, newest first.
    std::vector<std::string> Existing() const;
    // "<store>.partial-<what>": where a copy is made before it takes its name.
    std::string PartialPath(std::string_view what) const;

    // Copies the open store as the newest backup: the older ones move down one place and the one past Kept
    // goes. The copy is written in full before anything moves, so a failure leaves the old copies as they were.
    Result Rotate(SqlitePreferencesBackend& store) const;

    // Copies the open store to "<store>.<label>-<yyyymmdd-hhmmss>" (with "-2", "-3"... when that name is
    // taken); nothing is ever overwritten, and a copy under that name is always whole.
    Result KeepDated(SqlitePreferencesBackend& store, std::string_view label) const;

    // Copies the newest rotated backup that opens and passes the integrity and layout checks to the store's
    // path, which must be free (the damaged store and any -wal or -journal beside it moved aside). Not ok when
    // there is none; each copy that fails its checks is named in reason.
    Result RestoreNewest() const;

    // Removes the temporaries a killed copy left beside the store (every regular file whose name starts with
    // "<store>.partial-"). Only for the one process that has the store: another's copy may be under way.
    void RemoveLeftovers() const;

    // Copies a file byte for byte to target (replaced if there) and syncs it, through fileSystem's files so a
    // crash test can stop it at any write; false with the reason in why.
    static bool CopyBytes(const std::string& from, const std::string& target, const std::string& fileSystem,
                          std::string& why);
    // Makes the renames and removals in path's folder durable.
    static void SyncFolderOf(const std::string& path);

    // Whether the file is a store of this build's layout that passes SQLite's integrity check; why not in why,
    // on one line.
    static bool IsGoodStore(const std::string& path, std::string& why);

    // The local time the file was last written, as "YYYY-MM-DD HH:MM:SS"; empty when it cannot be read.
    static std::string WrittenAt(const std::string& path);

private:
    std::string storePath_;
    std::string fileSystem_;
};

}  // namespace corvalen::platform
