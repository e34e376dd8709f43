// The running game: sets up the store, culture and scene the command line asked for, runs the frame loop,
// and saves on the way out.
#pragma once

#include "app/startup/CommandLine.h"

namespace corvalen::app {

class Application {
public:
    // Exit codes: 0 done, 1 something outside failed (named in the message), 2 a bad request.
    static constexpr int ExitOk = 0;
    static constexpr int ExitFailure = 1;
    static constexpr int ExitUsage = 2;

    static int Run(const Options& options);
    // Prints the reminders scheduled when the game was last left, soonest first.
    static int ListReminders(const Options& options);
};

}  // namespace corvalen::app
