// A piece of a test run in a forked child of its own, for the tests of what a killed or vanished process leaves
// behind: the child can be killed in the middle of a write (StopAtWriteVfs), or end without closing anything, and
// the test then reads what it left.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace corvalen::testing {

class ForkedChild {
public:
    // Runs body in a child and waits for it. The child ends with body's result as its exit status (0 when body
    // returns nothing), unless body ends it sooner: a body whose objects must be left open, as a killed process
    // leaves them, ends the child itself with ::_exit before they go. Returns the exit status, or minus the signal
    // that ended the child; 99 when no child could be started or waited for.
    template <typename Body>
    static int Run(Body body) {
        const pid_t child = ::fork();
        if (child == 0) {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                ::_exit(0);
            } else {
                ::_exit(body());
            }
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) {
            return 99;
        }
        return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    }

    // The id of a process that has ended and been waited for: one no running process has.
    static pid_t Ended() {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }
};

}  // namespace corvalen::testing
