// An SQLite file system that hands everything to the system's default one and can make writes fail as a full disk
// does: with SQLITE_FULL, or with an I/O error whose system error is ENOSPC (no space), EDQUOT (over quota) or, to
// tell them apart, EIO (a failing disk that is not full). No small file system or root is needed.
#pragma once

#include <sqlite3.h>

namespace corvalen::testing {

class FullDiskVfs {
public:
    // The name to open a database with (SqlitePreferencesBackend's file-system argument).
    static constexpr const char* Name = "corvalen-full-disk";

    enum class Fault { None, Full, NoSpace, OverQuota, Broken };
    // The kinds of file a fault reaches, as SQLite's open flags name them; IndexFile is the -shm beside a WAL store,
    // which SQLite opens and grows through the store's own file, so a fault there fails the growth.
    static constexpr int StoreFile = SQLITE_OPEN_MAIN_DB;
    static constexpr int IndexFile = 1 << 30;
    static constexpr int EveryFile = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL |
                                     SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL |
                                     SQLITE_OPEN_SUPER_JOURNAL | IndexFile;

    // Registers the file system once per process; later calls do nothing.
    static void Register();
    // From now on every write to a file of those kinds fails with the fault; Fault::None lets every write through.
    static void Fail(Fault fault, int kinds = EveryFile);
    // Writes failed since the last Fail.
    static long Failures();
};

}  // namespace corvalen::testing
