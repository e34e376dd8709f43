// Every call goes to the default file system unchanged; only a write to a file of the chosen kinds may fail, and
// then the error the system would give is what SQLite reads back as the cause.
#include "support/FullDiskVfs.h"

#include "support/PassThroughVfs.h"

#include <cerrno>

namespace corvalen::testing {

namespace {

FullDiskVfs::Fault fault = FullDiskVfs::Fault::None;
int faultKinds = FullDiskVfs::EveryFile;
long failures = 0;
// The system error of the last failed write, which SQLite asks for (GetLastError) to explain an I/O error.
int lastError = 0;

int Write(int openFlags) {
    const int kind = openFlags & FullDiskVfs::EveryFile & ~FullDiskVfs::IndexFile;
    if (fault == FullDiskVfs::Fault::None || (kind & faultKinds) == 0) {
        return SQLITE_OK;
    }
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

int GrowIndex() {
    if (fault == FullDiskVfs::Fault::None || (faultKinds & FullDiskVfs::IndexFile) == 0) {
        return SQLITE_OK;
    }
    ++failures;
    lastError = fault == FullDiskVfs::Fault::OverQuota ? EDQUOT : fault == FullDiskVfs::Fault::Broken ? EIO : ENOSPC;
    errno = lastError;
    return SQLITE_IOERR_SHMSIZE;
}

int LastError() { return lastError; }

}  // namespace

void FullDiskVfs::Register() {
    PassThroughVfs::Register(Name, {.write = Write, .growIndex = GrowIndex, .lastError = LastError});
}

void FullDiskVfs::Fail(Fault next, int kinds) {
    fault = next;
    faultKinds = kinds;
    failures = 0;
    lastError = 0;
}

long FullDiskVfs::Failures() { return failures; }

}  // namespace corvalen::testing
