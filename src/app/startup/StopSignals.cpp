// The handler writes one sig_atomic_t and nothing else, which is all a signal handler may safely do; SA_RESTART
// keeps the store's and the reminder file's system calls from failing with EINTR while a stop is on its way.
#include "app/startup/StopSignals.h"

#include <csignal>

#include <signal.h>

namespace corvalen::app {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void OnStopSignal(int signal) { requested = signal; }

struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

}  // namespace

StopSignals::StopSignals() {
    requested = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool StopSignals::Requested() { return requested != 0; }

int StopSignals::Signal() { return static_cast<int>(requested); }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a stop signal";
    }
}

}  // namespace corvalen::app
