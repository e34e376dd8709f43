// Caps every regular file this process writes at `bytes` until it goes out of scope, as a disk with that much room
// left does: a write reaching the cap stops short of it and the next one fails (with EFBIG, the signal ignored). At 0
// every write fails, as a full disk's. Unlike permissions it also stops root, and the test processes run as root in CI.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace corvalen::testing {

class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit capped = previous_;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace corvalen::testing
