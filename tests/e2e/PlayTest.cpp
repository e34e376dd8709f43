// End-to-end play: the real executable on a fresh data folder, driven by scripts as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Dumps.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Json;

class PlayTest : public corvalen::testing::ExecutableFixture {
protected:
    // The last run's output and errors.
    corvalen::testing::Outcome last;

    // Runs a script; returns the dumps it printed. The exit code goes to exitCode; without it, the run must end well.
    std::vector<Json> Play(const std::string& script, const std::string& startTime = "2026-03-01 09:00:00",
                           int* exitCode = nullptr, const std::string& scene = "") {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        last = corvalen::testing::RunGame(folder, "--headless --seed 7 --data-dir '" + (folder / "data").string() +
                                                      "' --start-time '" + startTime + "' --script '" + file.string() +
                                                      "'" + (scene.empty() ? "" : " --scene " + scene));
        if (exitCode != nullptr) {
            *exitCode = last.exitCode;
        } else {
            EXPECT_EQ(last.exitCode, 0) << last.err;
        }
        return corvalen::testing::Dumps(last.out);
    }

    static double Number(const Json& dump, const std::string& name) { return dump.at(name).get<double>(); }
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
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(Number(dumps[0], "curMoney"), 12.0);
    EXPECT_GT(Number(dumps[1], "curMoney"), 12.0);  // the first station pass pays
    EXPECT_EQ(dumps[2].at("curLvlTicket"), 2);
    EXPECT_EQ(dumps[2].at("curLvlSpeed"), 2);
    EXPECT_EQ(dumps[2].at("curLvlVagon"), 2);
    EXPECT_EQ(dumps[2].at("curLvlStation"), 2);
    EXPECT_EQ(dumps[2].at("vagons"), Json::array({"1"}));
    EXPECT_EQ(dumps[2].at("stations"), Json::array({"1", "2"}));
    EXPECT_EQ(dumps[2].at("levelUpState"), true);
    EXPECT_EQ(dumps[3].at("curLvlPlayer"), 2);
    EXPECT_EQ(dumps[3].at("windows"), Json::array({"LevelUpWindow"}));
    EXPECT_EQ(dumps[4].at("windows"), Json::array());
    EXPECT_EQ(dumps[4].at("levelUpState"), false);
    EXPECT_GT(Number(dumps[4], "curMoney"), Number(dumps[3], "curMoney"));
}

TEST_F(PlayTest, AtLevelTwentyFiveThePlayerVisitsWorldTwoAndComesBack) {
    std::string climb;
    for (int i = 0; i < 24; ++i) {
        climb +=
            "key Space\nkey Space\nkey Space\nkey Space\nkey Space\nwait 0.2\npress LevelUpButton\nwait 0.4\npress "
            "Collect\nwait 0.4\n";
    }
    const auto dumps = Play(climb + "dump\npress World2Button\nframes 3\ndump\npress World1Button\nframes 3\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0].at("curLvlPlayer"), 25);
    EXPECT_EQ(dumps[1].at("CurrentIdWorld"), 2);
    EXPECT_EQ(dumps[1].at("curLvlPlayer"), 25);
    EXPECT_EQ(dumps[1].at("curLvlTicket"), 1);
    EXPECT_NEAR(Number(dumps[1], "curMoney"), Number(dumps[0], "curMoney"), 100.0);
    EXPECT_EQ(dumps[2].at("CurrentIdWorld"), 1);
    EXPECT_EQ(dumps[2].at("curLvlPlayer"), 25);
}

TEST_F(PlayTest, ComingBackTenMinutesLaterOffersTheOfflineEarnings) {
    Play("wait 2\nquit\n", "2026-03-01 09:00:00");
    const auto dumps = Play("wait 1\ndump\npress OfflineCollect\nwait 0.5\ndump\n", "2026-03-01 09:10:02");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].at("windows"), Json::array({"OfflineEarnWindow"}));
    const double before = Number(dumps[0], "curMoney");
    EXPECT_NEAR(Number(dumps[1], "curMoney") - before, 600.0, 3.0);  // about ten minutes at level 1
    EXPECT_EQ(dumps[1].at("windows"), Json::array());
}

TEST_F(PlayTest, TheStagingShowcaseRunsToItsEndWithoutTouchingThePlayersGame) {
    const auto before = Play("wait 3\nkey Space\ndump\nquit\n");
    ASSERT_EQ(before.size(), 1u);
    // The showcase builds the staging world by itself: on the main line every station after the first, and
    // the whole main train.
    const auto staged = Play("key K\nwait 70\ndump\nquit\n", "2026-03-01 10:00:00", nullptr, "Main_for_kreo");
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged[0].at("stations"), Json::array({"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(staged[0].at("vagons").size(), 17u);
    // Every path's own counts, so the showcase's totals can be read: it buys all four trains whole and the
    // stations of every path but the main line's first.
    EXPECT_EQ(staged[0].at("paths"), Json::parse(R"([{"stations":9,"vagons":17},{"stations":7,"vagons":17},
                                                     {"stations":9,"vagons":17},{"stations":8,"vagons":17}])"));
    // Filming empties a scratch store, never the player's saved game.
    const auto after = Play("dump\nquit\n", "2026-03-01 10:02:00");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GE(Number(after[0], "curMoney"), Number(before[0], "curMoney"));
}

TEST_F(PlayTest, PressingAControlUnderAnOpenWindowStopsTheRunWithExitCodeTwo) {
    // A side button and an upgrade panel: both lie under the time-travel window's backdrop.
    for (const char* control : {"SpeedX2Button", "TicketBuy"}) {
        int code = 0;
        const auto dumps =
            Play(std::string("wait 1\npress TimeTravelButton\nwait 0.5\ndump\npress ") + control + "\ndump\n",
                 "2026-03-01 09:00:00", &code);
        EXPECT_EQ(code, 2) << control;
        ASSERT_EQ(dumps.size(), 1u) << control;
        EXPECT_EQ(dumps[0].at("windows"), Json::array({"TimeTravelWindow"}));
        EXPECT_NE(last.err.find(std::string("script line 5: the control \"") + control +
                                "\" is covered by \"PopupBackdrop\""),
                  std::string::npos)
            << last.err;
    }
}

TEST_F(PlayTest, ABadScriptLineStopsTheRunWithItsNumber) {
    int code = 0;
    Play("wait 1\njump 3\n", "2026-03-01 09:00:00", &code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(last.err.find("script line 2: unknown command \"jump\""), std::string::npos);
    // The script is checked before anything runs: the game never even opened its store.
    EXPECT_FALSE(fs::exists(folder / "data" / "prefs.sqlite"));
}

}  // namespace
