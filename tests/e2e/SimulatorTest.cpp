// The balance simulator of the real executable: its rows are what a scripted game with the same presses
// reaches, minute by minute; a run repeats exactly; idle buys nothing; the progress line says how far it is;
// a killed run keeps every row it finished, and a full disk is named.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Dumps.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Json;
using corvalen::testing::Outcome;
using corvalen::testing::RunOptions;

std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::stringstream stream(line);
    for (std::string part; std::getline(stream, part, by);) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<std::string> Lines(const std::string& text) { return Split(text, '\n'); }

// The lines of a file the simulator writes: a line counts only with its line break, since a last line without
// one is what a kill in the middle of its write left.
std::vector<std::string> WholeLines(const std::string& text) {
    const auto end = text.rfind('\n');
    return end == std::string::npos ? std::vector<std::string>{} : Lines(text.substr(0, end + 1));
}

class SimulatorTest : public corvalen::testing::ExecutableFixture {
protected:
    // The rows of run.csv without the header, each split at its commas.
    static std::vector<std::vector<std::string>> Rows(const fs::path& out) {
        std::vector<std::vector<std::string>> rows;
        const std::vector<std::string> lines = WholeLines(Read(out / "run.csv"));
        for (std::size_t i = 1; i < lines.size(); ++i) {
            rows.push_back(Split(lines[i], ','));
        }
        return rows;
    }
};

TEST_F(SimulatorTest, EveryRowIsWhatTheScriptedGameWithTheSamePressesReaches) {
    for (const char* policy : {"cheapest", "best-return"}) {
        const fs::path out = folder / policy;
        const Outcome run =
            Corvalen(std::string("--simulate 0.1 --policy ") + policy + " --out '" + out.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto rows = Rows(out);
        ASSERT_EQ(rows.size(), 7u) << policy;  // minutes 0 to 6

        // The replay the script's own header names, on an empty folder.
        const Outcome replay =
            Corvalen("--headless --culture invariant --start-time '2026-01-01 08:00:00' --seed 1 --data-dir '" +
                     (folder / (std::string(policy) + "-data")).string() + "' --script '" +
                     (out / "purchases.script").string() + "'");
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        EXPECT_NE(Read(out / "purchases.script").find("--seed 1 --data-dir EMPTY_FOLDER"), std::string::npos);
        const std::vector<Json> dumps = corvalen::testing::Dumps(replay.out);
        ASSERT_EQ(dumps.size(), rows.size()) << policy;
        const std::pair<std::size_t, const char*> columns[] = {
            {2, "CurrentIdWorld"}, {3, "curMoney"},    {4, "curMoneyEarn"}, {5, "curLvlPlayer"},
            {6, "curLvlTicket"},   {7, "curLvlSpeed"}, {8, "curLvlVagon"},  {9, "curLvlStation"},
        };
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), 12u);
            EXPECT_EQ(rows[r][0], std::to_string(r * 60)) << policy;
            for (const auto& [column, field] : columns) {
                // The same number: the row's text is pinned byte for byte elsewhere, the dump's is read as JSON.
                EXPECT_EQ(std::stod(rows[r][column]), dumps[r].at(field).get<double>())
                    << policy << " minute " << r << " " << field << ": " << rows[r][column];
            }
        }
        // The run played: it bought upgrades, took level-ups and earned fares.
        const auto& last = rows.back();
        EXPECT_GT(std::stoi(last[5]), 2) << policy;
        EXPECT_GT(std::stoi(last[6]) + std::stoi(last[7]) + std::stoi(last[8]) + std::stoi(last[9]), 8) << policy;
        EXPECT_GT(std::stod(last[10]), 0.0) << policy;
        EXPECT_GT(std::stod(last[11]), 0.0) << policy;
    }
}

TEST_F(SimulatorTest, ASecondWorldRunSwitchesAsSoonAsWorldTwoOpens) {
    // Level 25 comes at about 25.5 minutes with the best-return policy; 27 minutes see the switch. (The rows'
    // agreement with the script is shown above on shorter runs; a replay of this one would double its time.)
    const fs::path out = folder / "world2";
    const Outcome run = Corvalen("--simulate 0.45 --policy best-return --world 2 --out '" + out.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string milestones = Read(out / "milestones.csv");
    const auto opened = milestones.find(",1,world2_open,25\n");
    const auto entered = milestones.find(",2,world2_entered,2\n");
    ASSERT_NE(opened, std::string::npos) << milestones;
    ASSERT_NE(entered, std::string::npos) << milestones;
    EXPECT_LT(opened, entered);
    // Within a second of game time: the level-up collected, then the button pressed and the world loaded.
    const double openedAt = std::stod(milestones.substr(milestones.rfind('\n', opened) + 1));
    const double enteredAt = std::stod(milestones.substr(milestones.rfind('\n', entered) + 1));
    EXPECT_GT(enteredAt, openedAt);
    EXPECT_LT(enteredAt - openedAt, 1.0);
    EXPECT_NE(Read(out / "purchases.script").find("press World2Button"), std::string::npos);
    const auto rows = Rows(out);
    ASSERT_EQ(rows.size(), 28u);
    EXPECT_EQ(rows.front()[2], "1");
    EXPECT_EQ(rows.back()[2], "2");
    // World 2 starts its upgrades afresh; money and the player level carry over.
    EXPECT_GE(std::stoi(rows.back()[5]), 25);
}

TEST_F(SimulatorTest, ARunRepeatsExactlyAndSaysHowFarItIs) {
    const Outcome first = Corvalen("--simulate 0.05 --out '" + (folder / "a").string() + "'");
    const Outcome second = Corvalen("--simulate 0.05 --out '" + (folder / "b").string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    for (const char* file : {"run.csv", "milestones.csv"}) {
        EXPECT_FALSE(Read(folder / "a" / file).empty());
        EXPECT_EQ(Read(folder / "a" / file), Read(folder / "b" / file)) << file;
    }
    EXPECT_EQ(Read(folder / "a" / "purchases.script"), Read(folder / "b" / "purchases.script"));
    EXPECT_NE(first.err.find("simulated 0:03:00 of 0:03:00, "), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("x real time"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("level 25 not reached"), std::string::npos) << first.err;
    // The player's own saved game is never touched.
    EXPECT_FALSE(fs::exists(folder / ".local" / "share" / "corvalen"));
}

TEST_F(SimulatorTest, IdleBuysNothingButTakesEveryLevelUp) {
    const fs::path out = folder / "idle";
    const Outcome run = Corvalen("--simulate 0.1 --policy idle --out '" + out.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string script = Read(out / "purchases.script");
    EXPECT_EQ(script.find("Buy"), std::string::npos);
    EXPECT_NE(script.find("press Collect"), std::string::npos);
    const auto rows = Rows(out);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        EXPECT_EQ(row[6] + row[7] + row[8] + row[9], "1111");
    }
    // Each level the rows reach is a milestone, with its time.
    const std::string milestones = Read(out / "milestones.csv");
    for (int level = 1; level <= std::stoi(rows.back()[5]); ++level) {
        EXPECT_NE(milestones.find(",1,player_level," + std::to_string(level) + "\n"), std::string::npos) << level;
    }
    EXPECT_GE(std::stoi(rows.back()[5]), 2);
}

TEST_F(SimulatorTest, ThePlotScriptDrawsEachRunAndThePoliciesSideBySide) {
    // Debian's Python with Debian's matplotlib, as the script itself runs; without them there is nothing to draw.
    if (std::system("/usr/bin/python3 -c 'import matplotlib' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3-matplotlib is not installed (scripts/install-deps.sh --plots installs it)";
    }
    for (const char* policy : {"cheapest", "idle"}) {
        const Outcome run = Corvalen(std::string("--simulate 0.05 --policy ") + policy + " --out '" +
                                     (folder / "runs" / policy).string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // A killed run's last row may be cut short: the plot reads the rows before it.
    std::ofstream(folder / "runs" / "idle" / "run.csv", std::ios::app) << "180,3,1,12";
    // CORVALEN_SOURCE_DIR is src/ of the repository, beside scripts/.
    const fs::path script = fs::path(CORVALEN_SOURCE_DIR).parent_path() / "scripts" / "plot-balance.py";
    ASSERT_TRUE(fs::exists(script)) << script;
    const std::string command = "'" + script.string() + "' '" + (folder / "runs").string() + "' >'" +
                                (folder / "plots.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(folder / "plots.txt");
    for (const fs::path& png :
         {folder / "runs" / "policies.png", folder / "runs" / "cheapest" / "money-income.png",
          folder / "runs" / "cheapest" / "player-level.png", folder / "runs" / "idle" / "money-income.png"}) {
        EXPECT_EQ(Read(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << png;
        EXPECT_NE(Read(folder / "plots.txt").find(png.string()), std::string::npos) << Read(folder / "plots.txt");
    }
    // A folder with no run in it is named, not drawn.
    fs::create_directories(folder / "empty");
    EXPECT_NE(std::system(("'" + script.string() + "' '" + (folder / "empty").string() + "' 2>/dev/null").c_str()), 0);
}

TEST_F(SimulatorTest, AKilledRunKeepsEveryRowItFinished) {
    // Half an hour played to its end, to compare with.
    const fs::path whole = folder / "whole";
    const Outcome finished = Corvalen("--simulate 0.5 --out '" + whole.string() + "'");
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const auto wholeRows = Rows(whole);
    ASSERT_EQ(wholeRows.size(), 31u);

    // The same game, asked for far longer than the test waits, killed as soon as its progress line tells how far
    // it has played: every row up to that time has been computed by then, so each must be in run.csv.
    const fs::path killed = folder / "killed";
    corvalen::testing::GameProcess game(folder, "--simulate 1000 --out '" + killed.string() + "'",
                                        RunOptions().WithName("killed"));
    ASSERT_GT(game.Pid(), 0);
    const std::string marker = "corvalen: simulated ";
    std::string progress;
    if (game.WaitForErr(" of 1000:00:00")) {
        const std::string text = game.Err();
        const auto at = text.find(marker);
        if (at != std::string::npos) {
            const auto from = at + marker.size();
            progress = text.substr(from, text.find(' ', from) - from);
        }
    }
    game.Signal(SIGKILL);
    const Outcome ended = game.Finish();
    ASSERT_EQ(ended.signal, SIGKILL) << "the run ended before it was killed";
    ASSERT_FALSE(progress.empty()) << ended.err;

    // "H:MM:SS" played when the line was printed. Every minute before it has its row (the row of a minute is
    // written as the next frame begins, so one on the very second may still have been to come).
    const auto parts = Split(progress, ':');
    ASSERT_EQ(parts.size(), 3u) << progress;
    const int reported = std::stoi(parts[0]) * 3600 + std::stoi(parts[1]) * 60 + std::stoi(parts[2]);
    const auto rows = Rows(killed);
    ASSERT_GE(rows.size(), static_cast<std::size_t>((reported + 59) / 60)) << "reported " << progress;
    ASSERT_GE(rows.size(), 2u) << "reported " << progress;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 12u) << "row " << r;
        EXPECT_EQ(rows[r][0], std::to_string(r * 60));
        if (r < wholeRows.size()) {
            EXPECT_EQ(rows[r], wholeRows[r]) << "row " << r;
        }
    }
    // The milestones it reached are those of the whole run, in the same order and with the same times.
    const auto milestones = WholeLines(Read(killed / "milestones.csv"));
    const auto wholeMilestones = WholeLines(Read(whole / "milestones.csv"));
    ASSERT_GE(milestones.size(), 3u);
    const double compared = std::min(reported, 1800);
    std::size_t same = 0;
    for (std::size_t m = 1; m < milestones.size() && std::stod(milestones[m]) <= compared; ++m, ++same) {
        ASSERT_LT(m, wholeMilestones.size());
        EXPECT_EQ(milestones[m], wholeMilestones[m]);
    }
    std::size_t expected = 0;
    for (std::size_t m = 1; m < wholeMilestones.size() && std::stod(wholeMilestones[m]) <= compared; ++m) {
        ++expected;
    }
    EXPECT_EQ(same, expected);
    EXPECT_GE(same, 2u);
}

TEST_F(SimulatorTest, AFullDiskStopsTheRunAndIsNamedWithTheFolder) {
    // /dev/full takes no byte, as a full disk does, so the test needs no small file system of its own.
    const fs::path out = folder / "full";
    fs::create_directories(out);
    fs::create_symlink("/dev/full", out / "run.csv");
    const Outcome run = Corvalen("--simulate 0.1 --out '" + out.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("corvalen: the simulation stopped: the disk holding " + out.string() + " is full (" +
                           (out / "run.csv").string() +
                           ": No space left on device); free some space there or name "
                           "another folder with --out; run.csv holds no row\n"),
              std::string::npos)
        << run.err;
    // It stopped at once: nothing was played into files that could not take it.
    EXPECT_EQ(run.err.find("simulated 0:06:00"), std::string::npos) << run.err;
}

TEST_F(SimulatorTest, AnOptionGivenTwiceIsRefusedBeforeAnythingIsWritten) {
    const fs::path out = folder / "twice";
    const Outcome run = Corvalen("--simulate 1 --out '" + out.string() + "' --simulate 2");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "corvalen: --simulate is given twice (\"1\", then \"2\"); give it once\n");
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(SimulatorTest, AFolderThatCannotBeWrittenIsNamed) {
    std::ofstream(folder / "blocker") << "x";
    const Outcome run = Corvalen("--simulate 0.01 --out '" + (folder / "blocker" / "out").string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot make the folder " + (folder / "blocker" / "out").string()), std::string::npos)
        << run.err;
}

}  // namespace
