// Every call goes to the default file system unchanged; only a write to a file of the chosen kinds may fail, and
// then the error the system would give is what SQLite reads back as the cause.
#include "support/FullDiskVfs.h"

#include <cerrno>
#include <cstdlib>

namespace corvalen::testing {

namespace {

FullDiskVfs::Fault fault = FullDiskVfs::Fault::None;
int faultKinds = FullDiskVfs::EveryFile;
long failures = 0;
// The system error of the last failed write, which SQLite asks for (GetLastError) to explain an I/O error.
int lastError = 0;
sqlite3_vfs* base = nullptr;
sqlite3_vfs shim{};

// Our file record, followed in the same allocation by the default file system's own.
struct File {
    sqlite3_file file;
    sqlite3_file* real;
    int kind;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (fault != FullDiskVfs::Fault::None && (reinterpret_cast<File*>(f)->kind & faultKinds) != 0) {
        ++failures;
        switch (fault) {
            case FullDiskVfs::Fault::Full:
                lastError = ENOSPC;
                return SQLITE_FULL;
            case FullDiskVfs::Fault::NoSpace:
                lastError = ENOSPC;
                break;
            case FullDiskVfs::Fault::OverQuota:
                lastError = EDQUOT;
                break;
            case FullDiskVfs::Fault::Broken:
            case FullDiskVfs::Fault::None:
                lastError = EIO;
                break;
        }
        errno = lastError;
        return SQLITE_IOERR_WRITE;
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
    if (fault != FullDiskVfs::Fault::None && extend != 0 && (faultKinds & FullDiskVfs::IndexFile) != 0) {
        // As a file system with no room fails to grow the index: the file is made, its room is not.
        void volatile* ignored = nullptr;
        Real(f)->pMethods->xShmMap(Real(f), region, size, 0, &ignored);
        ++failures;
        lastError = fault == FullDiskVfs::Fault::OverQuota ? EDQUOT
                    : fault == FullDiskVfs::Fault::Broken  ? EIO
                                                           : ENOSPC;
        errno = lastError;
        *out = nullptr;
        return SQLITE_IOERR_SHMSIZE;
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

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->kind = flags & FullDiskVfs::EveryFile & ~FullDiskVfs::IndexFile;
    ours->file.pMethods = nullptr;
    const int code = base->xOpen(base, name, ours->real, flags, outFlags);
    if (ours->real->pMethods != nullptr) {
        ours->file.pMethods = &methods;
    }
    return code;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return base->xDelete(base, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return base->xAccess(base, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return base->xFullPathname(base, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); }
void DlError(sqlite3_vfs*, int size, char* out) { base->xDlError(base, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return base->xDlSym(base, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { base->xDlClose(base, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return base->xRandomness(base, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return base->xSleep(base, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return base->xCurrentTime(base, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return lastError != 0 ? lastError : base->xGetLastError(base, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return base->xCurrentTimeInt64(base, out); }

}  // namespace

void FullDiskVfs::Register() {
    if (base != nullptr) {
        return;
    }
    base = sqlite3_vfs_find(nullptr);
    if (base == nullptr || base->iVersion < 2) {
        std::abort();  // every SQLite this game builds with has a version-2 default file system
    }
    shim.iVersion = 2;
    shim.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    shim.mxPathname = base->mxPathname;
    shim.zName = Name;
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
    sqlite3_vfs_register(&shim, 0);
}

void FullDiskVfs::Fail(Fault next, int kinds) {
    fault = next;
    faultKinds = kinds;
    failures = 0;
    lastError = 0;
}

long FullDiskVfs::Failures() { return failures; }

}  // namespace corvalen::testing
