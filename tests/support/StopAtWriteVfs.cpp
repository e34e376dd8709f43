// Every call goes to the default file system unchanged; only a write first counts itself and may end the process
// before it reaches the disk.
#include "support/StopAtWriteVfs.h"

#include "support/PassThroughVfs.h"

#include <csignal>

namespace corvalen::testing {

namespace {

long killAt = 0;
long writes = 0;

int Write(int) {
    if (++writes == killAt) {
        std::raise(SIGKILL);
    }
    return SQLITE_OK;
}

}  // namespace

void StopAtWriteVfs::Register() { PassThroughVfs::Register(Name, {.write = Write}); }

void StopAtWriteVfs::KillAtWrite(long write) {
    killAt = write;
    writes = 0;
}

long StopAtWriteVfs::Writes() { return writes; }

}  // namespace corvalen::testing
