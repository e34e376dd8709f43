// End-to-end play: the real executable on a fresh data folder, driven by scripts as a player would.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game executable as a shell command and checks the JSON lines it dumps. Play writes a
// script, runs it to its end and hands back the dumps; Field and Number then cut single values out
// of one dump as text. Runs within a test share the data folder, so a later Play continues the
// game an earlier one saved. The script, output and error files are overwritten by each run, so
// err.txt speaks of the latest run.
class PlayTest : public ::testing::Test {
protected:
    corvalen::testing::TempFolder temp{"corvalen-play"};
    // Must stay below temp: members are initialised in declaration order, and this one reads temp.
    const fs::path folder = temp.Path();

    // With an empty folder the files below would become paths relative to the working directory. A
    // fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    // Runs a script; returns the dump lines it printed. The exit code goes to exitCode.
    std::vector<std::string> Play(const std::string& script, const std::string& startTime = "2026-03-01 09:00:00",
                                  int* exitCode = nullptr, const std::string& scene = "") {
        const fs::path file = folder / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the shell starts the game.
        std::ofstream(file) << script;
        const fs::path out = folder / "out.txt";
        // Paths and the start time are single-quoted so that spaces survive the shell; scene is
        // not, so it must be one plain word. Output and errors go to separate files, which keeps
        // messages out of the dumps.
        const std::string command = std::string("'") + CORVALEN_EXECUTABLE + "' --headless --seed 7 --data-dir '" +
                                    (folder / "data").string() + "' --start-time '" + startTime + "' --script '" +
                                    file.string() + "'" + (scene.empty() ? "" : " --scene " + scene) + " >'" + out.string() + "' 2>'" + (folder / "err.txt").string() +
                                    "'";
        const int status = std::system(command.c_str());
        // WEXITSTATUS has a meaning only after a normal exit. Anything else becomes -1, which lies
        // outside the 0 to 255 a process can return.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (exitCode != nullptr) {
            *exitCode = code;
        } else {
            // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile
            // in a function that returns one. The caller still gets the dumps printed before the
            // failure.
            EXPECT_EQ(code, 0) << Read(folder / "err.txt");
        }
        std::vector<std::string> lines;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.front() == '{') {
                lines.push_back(line);
            }
        }
        return lines;
    }

    static std::string Read(const fs::path& file) { return corvalen::testing::TempFolder::Read(file); }

    // The raw JSON text of a top-level field of the dump.
    static std::string Field(const std::string& json, const std::string& name) {
        // The quotes and the colon are part of the search, so "curLvl" cannot match
        // "curLvlTicket". It expects no space before the colon.
        const std::string key = "\"" + name + "\":";
        const auto at = json.find(key);
        if (at == std::string::npos) {
            return "<missing>";
        }
        std::size_t start = at + key.size();
        std::size_t end = start;
        int depth = 0;
        bool quoted = false;
        // Walks to the comma or bracket that ends the value. For "stations":["1","2"],"x":1 the [
        // raises depth to 1, the inner comma is passed over, ] brings depth back to 0, and the
        // next comma stops the walk, leaving ["1","2"]. Brackets and commas inside strings are
        // skipped.
        for (; end < json.size(); ++end) {
            const char c = json[end];
            if (quoted) {
                if (c == '\\') {
                    // Steps over the escaped character, so \" does not count as the end of the
                    // string.
                    ++end;
                } else if (c == '"') {
                    quoted = false;
                }
                continue;
            }
            if (c == '"') {
                quoted = true;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                // A closing bracket at depth 0 belongs to the object around the field, which was
                // its last one.
                if (depth == 0) {
                    break;
                }
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        return json.substr(start, end - start);
    }
    static double Number(const std::string& json, const std::string& name) {
        // A missing field reads as 0, since strtod finds no number at the start of "<missing>".
        return std::strtod(Field(json, name).c_str(), nullptr);
    }
};

TEST_F(PlayTest, ANewPlayerEarnsBuysEachUpgradeAndTakesALevel) {
    const auto dumps = Play(
        "dump\n"
        "wait 4\n"
        "dump\n"
        "key Space\n"  // a debug credit of 10000 to afford everything
        "press TicketBuy\npress SpeedBuy\npress VagonBuy\npress StationBuy\n"
        "dump\n"
        "wait 0.5\n"
        "press LevelUpButton\n"
        "wait 0.6\n"
        "dump\n"
        "press Collect\n"
        "wait 0.6\n"
        "dump\n");
    // The indexes below rely on this count: 0 is the new game, 1 after four seconds, 2 after the
    // purchases, 3 with the level-up window open, 4 after collecting.
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(Number(dumps[0], "curMoney"), 12.0);
    EXPECT_GT(Number(dumps[1], "curMoney"), 12.0);  // the first station pass pays
    EXPECT_EQ(Field(dumps[2], "curLvlTicket"), "2");
    EXPECT_EQ(Field(dumps[2], "curLvlSpeed"), "2");
    EXPECT_EQ(Field(dumps[2], "curLvlVagon"), "2");
    EXPECT_EQ(Field(dumps[2], "curLvlStation"), "2");
    EXPECT_EQ(Field(dumps[2], "vagons"), "[\"1\"]");
    EXPECT_EQ(Field(dumps[2], "stations"), "[\"1\",\"2\"]");
    EXPECT_EQ(Field(dumps[2], "levelUpState"), "true");
    EXPECT_EQ(Field(dumps[3], "curLvlPlayer"), "2");
    EXPECT_EQ(Field(dumps[3], "windows"), "[\"LevelUpWindow\"]");
    EXPECT_EQ(Field(dumps[4], "windows"), "[]");
    EXPECT_EQ(Field(dumps[4], "levelUpState"), "false");
    EXPECT_GT(Number(dumps[4], "curMoney"), Number(dumps[3], "curMoney"));
}

TEST_F(PlayTest, AtLevelTwentyFiveThePlayerVisitsWorldTwoAndComesBack) {
    std::string climb;
    for (int i = 0; i < 24; ++i) {
        // One round gains one level, so 24 rounds take the player from 1 to 25. Collect closes the
        // level-up window before the next round.
        climb += "key Space\nkey Space\nkey Space\nkey Space\nkey Space\nwait 0.2\npress LevelUpButton\nwait 0.4\npress Collect\nwait 0.4\n";
    }
    const auto dumps = Play(climb + "dump\npress World2Button\nframes 3\ndump\npress World1Button\nframes 3\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(Field(dumps[0], "curLvlPlayer"), "25");
    EXPECT_EQ(Field(dumps[1], "CurrentIdWorld"), "2");
    EXPECT_EQ(Field(dumps[1], "curLvlPlayer"), "25");
    EXPECT_EQ(Field(dumps[1], "curLvlTicket"), "1");
    EXPECT_NEAR(Number(dumps[1], "curMoney"), Number(dumps[0], "curMoney"), 100.0);
    EXPECT_EQ(Field(dumps[2], "CurrentIdWorld"), "1");
    EXPECT_EQ(Field(dumps[2], "curLvlPlayer"), "25");
}

TEST_F(PlayTest, ComingBackTenMinutesLaterOffersTheOfflineEarnings) {
    Play("wait 2\nquit\n", "2026-03-01 09:00:00");
    // The first run starts at 09:00:00 and plays 2 seconds, so a start at 09:10:02 leaves 600
    // seconds away, worth about 600 at one a second.
    const auto dumps = Play("wait 1\ndump\npress OfflineCollect\nwait 0.5\ndump\n", "2026-03-01 09:10:02");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(Field(dumps[0], "windows"), "[\"OfflineEarnWindow\"]");
    const double before = Number(dumps[0], "curMoney");
    EXPECT_NEAR(Number(dumps[1], "curMoney") - before, 600.0, 3.0);  // about ten minutes at level 1
    EXPECT_EQ(Field(dumps[1], "windows"), "[]");
}

TEST_F(PlayTest, TheStagingShowcaseRunsToItsEndWithoutTouchingThePlayersGame) {
    // The credit lifts the money far above the 12 of a new game, so the last check would notice a
    // store that had been emptied.
    const auto before = Play("wait 3\nkey Space\ndump\nquit\n");
    ASSERT_EQ(before.size(), 1u);
    // The showcase builds the staging world by itself: on the main line every station after the first, and
    // the whole main train.
    const auto staged = Play("key K\nwait 70\ndump\nquit\n", "2026-03-01 10:00:00", nullptr, "Main_for_kreo");
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(Field(staged[0], "stations"), "[\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\"]");
    const std::string wagons = Field(staged[0], "vagons");
    EXPECT_EQ(std::count(wagons.begin(), wagons.end(), ','), 16);  // 17 wagons
    // Every path's own counts, so the showcase's totals can be read: it buys all four trains whole and the
    // stations of every path but the main line's first.
    EXPECT_EQ(Field(staged[0], "paths"),
              "[{\"stations\":9,\"vagons\":17},{\"stations\":7,\"vagons\":17},{\"stations\":9,\"vagons\":17},"
              "{\"stations\":8,\"vagons\":17}]");
    // Filming empties a scratch store, never the player's saved game.
    const auto after = Play("dump\nquit\n", "2026-03-01 10:02:00");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GE(Number(after[0], "curMoney"), Number(before[0], "curMoney"));
}

TEST_F(PlayTest, PressingAControlUnderAnOpenWindowStopsTheRunWithExitCodeTwo) {
    // A side button and an upgrade panel: both lie under the time-travel window's backdrop.
    for (const char* control : {"SpeedX2Button", "TicketBuy"}) {
        // Passing code to Play turns off its own check for exit code 0.
        int code = 0;
        const auto dumps = Play(std::string("wait 1\npress TimeTravelButton\nwait 0.5\ndump\npress ") + control +
                                    "\ndump\n",
                                "2026-03-01 09:00:00", &code);
        EXPECT_EQ(code, 2) << control;
        // The dump before the refused press was printed and the one after it was not, so the run
        // stopped at the press.
        ASSERT_EQ(dumps.size(), 1u) << control;
        EXPECT_EQ(Field(dumps[0], "windows"), "[\"TimeTravelWindow\"]");
        EXPECT_NE(Read(folder / "err.txt").find(std::string("script line 5: the control \"") + control +
                                                "\" is covered by \"PopupBackdrop\""),
                  std::string::npos)
            << Read(folder / "err.txt");
    }
}

TEST_F(PlayTest, ABadScriptLineStopsTheRunWithItsNumber) {
    int code = 0;
    Play("wait 1\njump 3\n", "2026-03-01 09:00:00", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(Read(folder / "err.txt").find("script line 2: unknown command \"jump\""), std::string::npos);
    // The script is checked before anything runs: the game never even opened its store.
    EXPECT_FALSE(fs::exists(folder / "data" / "prefs.sqlite"));
}

}  // namespace
