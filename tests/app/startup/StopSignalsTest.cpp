// Ctrl+C and SIGTERM become a recorded request to stop, not the end of the process; the handlers that were
// there before come back afterwards.
#include "app/startup/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include <signal.h>

namespace corvalen::app {
namespace {

volatile std::sig_atomic_t earlierHandlerSaw = 0;
extern "C" void EarlierHandler(int signal) { earlierHandlerSaw = signal; }

TEST(StopSignalsTest, ASignalIsRecordedAndTheEarlierHandlersComeBack) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(StopSignals::Name(signal));
        struct sigaction earlier {};
        earlier.sa_handler = EarlierHandler;
        sigemptyset(&earlier.sa_mask);
        struct sigaction saved {};
        ASSERT_EQ(sigaction(signal, &earlier, &saved), 0);
        earlierHandlerSaw = 0;
        {
            const StopSignals stop;
            EXPECT_FALSE(StopSignals::Requested());
            EXPECT_EQ(StopSignals::Signal(), 0);
            ASSERT_EQ(std::raise(signal), 0);  // the process goes on: the handler only records it
            EXPECT_TRUE(StopSignals::Requested());
            EXPECT_EQ(StopSignals::Signal(), signal);
            EXPECT_EQ(earlierHandlerSaw, 0);
        }
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(earlierHandlerSaw, signal);
        {
            const StopSignals again;
            EXPECT_FALSE(StopSignals::Requested()) << "a new run starts without the old request";
        }
        sigaction(signal, &saved, nullptr);
    }
    EXPECT_STREQ(StopSignals::Name(SIGINT), "SIGINT");
    EXPECT_STREQ(StopSignals::Name(SIGTERM), "SIGTERM");
}

}  // namespace
}  // namespace corvalen::app
