// Every call goes to the default file system unchanged unless a hook says otherwise.
#include "support/PassThroughVfs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace corvalen::testing {

namespace {

// One per registered name; a deque so the records SQLite points at never move.
struct Registered {
    // What SQLite is given; its pAppData leads back to this record.
    sqlite3_vfs shim{};
    sqlite3_vfs* base = nullptr;
    PassThroughVfs::Hooks hooks;
};
// Built on first use and never shrunk, so a registered record stays valid while tests run.
std::deque<Registered>& All() {
    static std::deque<Registered> all;
    return all;
}

Registered& Of(sqlite3_vfs* vfs) { return *static_cast<Registered*>(vfs->pAppData); }

// Our file record, followed in the same allocation by the default file system's own.
struct File {
    // Must stay the first member: SQLite knows only this part, and Ours casts its pointer back to
    // the whole record.
    sqlite3_file file;
    sqlite3_file* real;
    // The flags SQLite asked to open with, from which a write hook tells the kind of file.
    int flags;
    const PassThroughVfs::Hooks* hooks;
};

File* Ours(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Ours(file)->real; }

// Closes the default file system's half only. The memory of both halves is SQLite's, so nothing is
// freed here.
int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // A code other than SQLITE_OK becomes the write's result and nothing reaches the real file; a
    // missing hook or SQLITE_OK lets the write through.
    if (Ours(f)->hooks->write != nullptr) {
        const int code = Ours(f)->hooks->write(Ours(f)->flags);
        if (code != SQLITE_OK) {
            return code;
        }
    }
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Only a call that may extend the index asks the hook; looking up a region with extend at 0
    // passes straight on.
    if (extend != 0 && Ours(f)->hooks->growIndex != nullptr) {
        const int code = Ours(f)->hooks->growIndex();
        if (code != SQLITE_OK) {
            const int error = errno;  // the hook's cause, which making the file must not overwrite
            void volatile* ignored = nullptr;
            // With extend at 0 the default file system can open its index without growing it to
            // the region. The result is dropped, because the caller is to see the hook's code and
            // no mapping.
            Real(f)->pMethods->xShmMap(Real(f), region, size, 0, &ignored);
            errno = error;
            *out = nullptr;
            return code;
        }
    }
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// The entries go by position, in the order of SQLite's own struct. Version 3 promises the
// shared-memory and fetch calls too, and the forwarders call the real file's pointers unchecked,
// so the default file system's files must offer them as well.
const sqlite3_io_methods methods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    Registered& registered = Of(vfs);
    auto* ours = Ours(file);
    // The real file's record starts right behind ours, in the room that szOsFile reserved in
    // Register.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->flags = flags;
    ours->hooks = &registered.hooks;
    // SQLite calls xClose after xOpen, even a failed one, whenever pMethods is set. So ours is set
    // exactly when the real file set its own: a half-opened file still gets closed, and one that
    // never opened is left alone.
    ours->file.pMethods = nullptr;
    const int code = registered.base->xOpen(registered.base, name, ours->real, flags, outFlags);
    if (ours->real->pMethods != nullptr) {
        ours->file.pMethods = &methods;
    }
    return code;
}
// Here and below, the base is passed in place of the shim, since its functions expect their own
// sqlite3_vfs and the data hanging from it.
int Delete(sqlite3_vfs* v, const char* name, int syncDir) { return Of(v).base->xDelete(Of(v).base, name, syncDir); }
int Access(sqlite3_vfs* v, const char* name, int flags, int* out) {
    return Of(v).base->xAccess(Of(v).base, name, flags, out);
}
int FullPathname(sqlite3_vfs* v, const char* name, int size, char* out) {
    return Of(v).base->xFullPathname(Of(v).base, name, size, out);
}
void* DlOpen(sqlite3_vfs* v, const char* name) { return Of(v).base->xDlOpen(Of(v).base, name); }
void DlError(sqlite3_vfs* v, int size, char* out) { Of(v).base->xDlError(Of(v).base, size, out); }
void (*DlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void) {
    return Of(v).base->xDlSym(Of(v).base, handle, symbol);
}
void DlClose(sqlite3_vfs* v, void* handle) { Of(v).base->xDlClose(Of(v).base, handle); }
int Randomness(sqlite3_vfs* v, int size, char* out) { return Of(v).base->xRandomness(Of(v).base, size, out); }
int Sleep(sqlite3_vfs* v, int microseconds) { return Of(v).base->xSleep(Of(v).base, microseconds); }
int CurrentTime(sqlite3_vfs* v, double* out) { return Of(v).base->xCurrentTime(Of(v).base, out); }
int GetLastError(sqlite3_vfs* v, int size, char* out) {
    // A hook's nonzero error wins for as long as the hook reports it; 0 means it has none, and the
    // default file system is asked.
    const int error = Of(v).hooks.lastError != nullptr ? Of(v).hooks.lastError() : 0;
    return error != 0 ? error : Of(v).base->xGetLastError(Of(v).base, size, out);
}
int CurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) { return Of(v).base->xCurrentTimeInt64(Of(v).base, out); }

}  // namespace

// The first registration of a name wins: a later call returns early and its hooks are ignored. The
// name is kept as a pointer, not copied, so it must live as long as the process, as a string
// literal does.
void PassThroughVfs::Register(const char* name, Hooks hooks) {
    for (const Registered& registered : All()) {
        if (std::strcmp(registered.shim.zName, name) == 0) {
            return;
        }
    }
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (base == nullptr || base->iVersion < 2) {
        std::abort();  // every SQLite this game builds with has a version-2 default file system
    }
    Registered& registered = All().emplace_back();
    registered.base = base;
    registered.hooks = hooks;
    sqlite3_vfs& shim = registered.shim;
    // Version 2 ends at xCurrentTimeInt64, the last function filled in below; the system-call
    // functions of version 3 stay null and are not offered.
    shim.iVersion = 2;
    // SQLite allocates this many bytes for each file it opens, enough for both records. Were File
    // 32 bytes and the base's record 120, it would be 152; with less, the real file would write
    // past the end.
    shim.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    shim.mxPathname = base->mxPathname;
    shim.zName = name;
    shim.pAppData = &registered;
    shim.xOpen = Open;
    shim.xDelete = Delete;
    shim.xAccess = Access;
    shim.xFullPathname = FullPathname;
    shim.xDlOpen = DlOpen;
    shim.xDlError = DlError;
    shim.xDlSym = DlSym;
    shim.xDlClose = DlClose;
    shim.xRandomness = Randomness;
    shim.xSleep = Sleep;
    shim.xCurrentTime = CurrentTime;
    shim.xGetLastError = GetLastError;
    shim.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps it from becoming the default: only a database opened by this name uses it, and
    // the next Register still finds the system's file system as its base, not this shim.
    sqlite3_vfs_register(&shim, 0);
}

}  // namespace corvalen::testing
