// A shell command run as a child of the test, for the tests that start the game (or a display server) and act on
// it while it runs. The shell execs the command, so the child's process id is the program's own, as a signal or a
// lock file sees it. A child still running when its object goes is killed and reaped: no test leaves one behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace corvalen::testing {

class ShellProcess {
public:
    // How a child ended: its exit code, or the signal that ended it; neither while it still runs.
    struct Ending {
        bool ended = false;
        int exitCode = -1;  // -1 unless it exited
        int signal = 0;  // 0 unless a signal ended it
    };

    // Starts `/bin/sh -c "exec COMMAND"`; Pid() is 0 or less when it could not be started.
    explicit ShellProcess(const std::string& command);
    ~ShellProcess();
    ShellProcess(const ShellProcess&) = delete;
    ShellProcess& operator=(const ShellProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running() const { return pid_ > 0 && !ending_.ended; }

    void Signal(int signal) const;
    // Waits for the child to end, `patience` at the most: a hang is bounded, not timed. Still running after it,
    // the ending says not ended and the child is left to the caller (or to the destructor).
    Ending Wait(std::chrono::milliseconds patience);

private:
    pid_t pid_ = -1;
    Ending ending_;
};

}  // namespace corvalen::testing
