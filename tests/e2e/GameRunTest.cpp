// The runner the end-to-end tests start the game with: a run sees only the environment the test gives it, never
// the test's own, and a run that hangs is killed and fails the test instead of holding it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/ExecutableFixture.h"
#include "support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Outcome;
using corvalen::testing::RunOptions;

class GameRunTest : public corvalen::testing::ExecutableFixture {};

TEST_F(GameRunTest, ARunSeesTheTestsFolderAsHomeAndNoneOfTheTestsOwnEnvironment) {
    // The test's own data folder setting, which a leaked environment would make the game save in.
    const fs::path leaked = folder / "leaked";
    ASSERT_EQ(setenv("CORVALEN_DATA_DIR", leaked.c_str(), 1), 0);
    const Outcome run = Corvalen("--headless --frames 1");
    unsetenv("CORVALEN_DATA_DIR");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(leaked));
    EXPECT_TRUE(fs::exists(folder / ".local" / "share" / "corvalen" / "prefs.sqlite"));
    // What the test names does reach it.
    EXPECT_EQ(Corvalen("--headless --frames 1", "CORVALEN_DATA_DIR='" + leaked.string() + "'").exitCode, 0);
    EXPECT_TRUE(fs::exists(leaked / "prefs.sqlite"));
}

TEST_F(GameRunTest, ARunThatOutlivesItsPatienceIsKilledAndFailsTheTest) {
    // Days of play that a scripted wait would take long minutes to get through.
    Outcome run;
    EXPECT_NONFATAL_FAILURE(
        run = Play(folder / "data", "wait 400000\n", "--headless", RunOptions().WithPatience(std::chrono::seconds(1))),
        "did not end within 1 s and was killed");
    EXPECT_EQ(run.signal, SIGKILL);
    EXPECT_EQ(run.exitCode, -1);
}

}  // namespace
