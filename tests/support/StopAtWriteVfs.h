// An SQLite file system that hands everything to the system's default one and can kill the process on entry
// to its Nth write: the way a phone's kill or a power cut stops a game in the middle of a save.
#pragma once

namespace corvalen::testing {

class StopAtWriteVfs {
public:
    // The name to open a database with (SqlitePreferencesBackend's file-system argument).
    static constexpr const char* Name = "corvalen-stop-at-write";

    // Registers the file system once per process; later calls do nothing.
    static void Register();
    // From now on, the process kills itself (SIGKILL) on entry to the write numbered `write`, counting from 1;
    // 0 never kills. Restarts the count.
    static void KillAtWrite(long write);
    // Writes since the last KillAtWrite.
    static long Writes();
};

}  // namespace corvalen::testing
