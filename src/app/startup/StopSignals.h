// Ctrl+C and SIGTERM as a request to save and quit. The handler only records which signal came; the frame
// loops ask between frames, so the game stops within one frame, at a point where saving is safe.
#pragma once

namespace corvalen::app {

class StopSignals {
public:
    // Handles SIGINT and SIGTERM from now on and forgets any earlier request; the handlers that were there
    // before come back when this is destroyed. One at a time.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a stop signal has come since the handlers were installed.
    static bool Requested();
    // The signal that asked to stop, 0 when none did.
    static int Signal();
    // "SIGINT" or "SIGTERM", for the message.
    static const char* Name(int signal);
};

}  // namespace corvalen::app
