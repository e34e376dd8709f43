// The SQLite file system under FullDiskVfs and StopAtWriteVfs: it hands every call to the system's default one,
// and lets its owner step in before a write and before the -shm index beside a WAL store grows. Each owner
// registers its own copy under its own name, so a test can use both at once.
#pragma once

#include <sqlite3.h>

namespace corvalen::testing {

class PassThroughVfs {
public:
    struct Hooks {
        // Before a write to a file opened with those SQLite open flags: SQLITE_OK lets it reach the disk, any
        // other code fails it with that code.
        int (*write)(int openFlags) = nullptr;
        // Before the index grows: SQLITE_OK lets it grow, any other code fails the growth with that code after
        // the index file is made, as a file system with no room does.
        int (*growIndex)() = nullptr;
        // The system error behind the last failed call, which SQLite asks for to explain an I/O error; 0 asks
        // the default file system.
        int (*lastError)() = nullptr;
    };

    // Registers the file system `name` once per process (later calls with that name do nothing); `name` and the
    // hooks' functions must outlive the process's use of SQLite.
    static void Register(const char* name, Hooks hooks);
};

}  // namespace corvalen::testing
