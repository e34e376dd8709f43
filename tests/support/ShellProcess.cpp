// Children through fork and exec: the child execs the shell at once, so nothing of the test runs twice.
#include "support/ShellProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace corvalen::testing {

ShellProcess::ShellProcess(const std::string& command) {
    const std::string line = "exec " + command;
    // The command line is built before the fork, so the child has only execl and _exit left to
    // call.
    pid_ = fork();
    if (pid_ == 0) {
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffered output copied
        // from the test.
        _exit(127);
    }
}

ShellProcess::~ShellProcess() {
    if (Running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ShellProcess::Signal(int signal) const {
    // An ended child keeps its process id until Wait collects it, so the signal cannot reach a
    // stranger.
    if (Running()) {
        kill(pid_, signal);
    }
}

ShellProcess::Ending ShellProcess::Wait(std::chrono::milliseconds patience) {
    if (!Running()) {
        return ending_;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    pid_t done = 0;
    // The child is asked before the clock, so a patience of 0 still gets one look.
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
        return ending_;
    }
    ending_.ended = true;
    if (done != pid_) {
        return ending_;  // nothing left to wait for
    }
    // A child ended by SIGKILL gives exit code -1 and signal 9.
    ending_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ending_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return ending_;
}

}  // namespace corvalen::testing
