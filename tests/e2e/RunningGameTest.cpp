// End-to-end runs beside a game that is playing: a second copy on its data folder, the reminder list read
// while it plays, Ctrl+C or SIGTERM ending a scripted run, which must save what the game earned, a kill after half
// a minute of play, and an import in the settings window that a quit follows at once.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/saves/DesktopSaveTransfer.h"
#include "app/saves/SaveTransfer.h"
#include "economy/SaveKeys.h"
#include "platform/locale/Culture.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/Dumps.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/StoredEntries.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::GameProcess;
using corvalen::testing::Json;
using corvalen::testing::RunOptions;

class RunningGameTest : public corvalen::testing::ExecutableFixture {
protected:
    const fs::path data = folder / "data";

    fs::path Script(const std::string& name, const std::string& text) const {
        const fs::path file = folder / (name + ".script");
        std::ofstream(file) << text;
        return file;
    }

    // Starts a scripted headless game on the test's data folder in the background; its output goes to name.out and
    // name.err. It is killed with the test should it still run.
    GameProcess& Start(const std::string& name, const std::string& script) {
        return *games_.emplace_back(std::make_unique<GameProcess>(
            folder,
            "--data-dir '" + data.string() + "' --headless --seed 7 --start-time '2026-03-01 09:00:00' --script '" +
                Script(name, script).string() + "'",
            corvalen::testing::RunOptions().WithName(name)));
    }

    // Runs the game on the test's data folder to its end; returns its exit code.
    int Run(const std::string& name, const std::string& args) const {
        return corvalen::testing::RunGame(folder, "--data-dir '" + data.string() + "' " + args,
                                          RunOptions().WithName(name))
            .exitCode;
    }

    // The dumps the game has printed so far.
    std::vector<Json> Dumps(const std::string& name) const {
        return corvalen::testing::Dumps(Read(folder / (name + ".out")));
    }

    // The first dump of a started game, once it has printed it whole: the game is then playing; null if it never
    // does.
    Json FirstDump(const GameProcess& game, const std::string& name) const {
        if (!game.WaitForOut("}\n")) {
            return nullptr;
        }
        return Dumps(name).front();
    }

    static double Number(const Json& dump, const std::string& name) { return dump.at(name).get<double>(); }

    // The saved text of a key, or "<none>"; the store is opened once the game that held it has ended.
    std::string Stored(const std::string& key) const {
        const corvalen::platform::Preferences store(
            std::make_unique<corvalen::platform::SqlitePreferencesBackend>((data / "prefs.sqlite").string()));
        return store.GetString(key, "<none>");
    }

    using Entry = corvalen::platform::PreferencesBackend::Entry;

    // Every entry as "key=value", in key order, so two games compare whole and a difference names its key.
    static std::vector<std::string> Texts(const std::vector<Entry>& entries) {
        return corvalen::testing::EntryTexts(entries, "=", corvalen::testing::ValueForm::Literal);
    }

    // The whole store of a game that has ended.
    std::vector<std::string> StoredTexts() const {
        corvalen::platform::SqlitePreferencesBackend store((data / "prefs.sqlite").string(), 0);
        const auto loaded = store.Load();
        EXPECT_TRUE(loaded.ok) << loaded.reason;
        return Texts(loaded.entries);
    }

    std::set<std::string> DataFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(data)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

private:
    std::vector<std::unique_ptr<GameProcess>> games_;
};

TEST_F(RunningGameTest, ASecondCopyOnAFolderInUseStopsAndTheFirstCopysGameIsKept) {
    GameProcess& first = Start("first", "key Space\nfocus lost\ndump\nwait 400000\n");
    ASSERT_GT(first.Pid(), 0);
    const Json playing = FirstDump(first, "first");
    ASSERT_FALSE(playing.is_null()) << first.Err();
    const double earned = Number(playing, "curMoney");
    ASSERT_GT(earned, 10000.0) << playing;
    const std::set<std::string> filesBefore = DataFiles();
    const std::string lockBefore = Read(data / "corvalen.lock");
    EXPECT_EQ(lockBefore, std::to_string(first.Pid()) + "\n");

    EXPECT_EQ(Run("second", "--headless --script '" + Script("second", "dump\nquit\n").string() + "'"), 1);
    const std::string message = Read(folder / "second.err");
    EXPECT_NE(message.find("(process " + std::to_string(first.Pid()) + ")"), std::string::npos) << message;
    EXPECT_NE(message.find(data.string()), std::string::npos) << message;
    EXPECT_NE(message.find("--data-dir OTHER_FOLDER"), std::string::npos) << message;
    EXPECT_LE(std::count(message.begin(), message.end(), '\n'), 2) << message;
    EXPECT_TRUE(Dumps("second").empty()) << "the second copy never played";
    EXPECT_EQ(DataFiles(), filesBefore);
    EXPECT_EQ(Read(data / "corvalen.lock"), lockBefore);

    // Reading the reminders takes no lock, so it works while the game plays.
    EXPECT_EQ(Run("list", "--list-reminders"), 0) << Read(folder / "list.err");
    const std::string reminders = Read(folder / "list.out");
    EXPECT_EQ(std::count(reminders.begin(), reminders.end(), '\n'), 30) << reminders;

    first.Signal(SIGTERM);
    const auto ended = first.Finish();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_GE(std::strtod(Stored(corvalen::SaveKeys::CurMoney().name).c_str(), nullptr), earned);
    // Once the first copy has gone, the folder is free again.
    EXPECT_EQ(Run("third", "--headless --frames 1"), 0) << Read(folder / "third.err");
}

TEST_F(RunningGameTest, AStopSignalEndsALongScriptedWaitAndTheGameKeepsWhatItEarned) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::error_code ignored;
        fs::remove_all(data, ignored);
        GameProcess& game = Start("game", "key Space\npress TicketBuy\nwait 1\ndump\nwait 400000\ndump\n");
        ASSERT_GT(game.Pid(), 0);
        const Json before = FirstDump(game, "game");
        ASSERT_FALSE(before.is_null()) << game.Err();
        ASSERT_EQ(Number(before, "curLvlTicket"), 2.0) << before;

        game.Signal(signal);
        const auto ended = game.Finish();
        ASSERT_EQ(ended.exitCode, 0) << "the game did not save and stop: " << ended.err;
        EXPECT_EQ(Dumps("game").size(), 1u) << "nothing after the signal is played";
        // The quit's savers ran (the long wait plays minutes a second, so half-minute saves came before it too:
        // either way the game keeps what it had earned when the signal came).
        EXPECT_NE(Stored(corvalen::SaveKeys::TimeWhenGameClose().name), "<none>");
        EXPECT_GE(std::strtod(Stored(corvalen::SaveKeys::CurMoney().name).c_str(), nullptr),
                  Number(before, "curMoney"));

        // The next game starts from it.
        EXPECT_EQ(Run("again", "--headless --script '" + Script("again", "dump\nquit\n").string() + "'"), 0)
            << Read(folder / "again.err");
        const auto again = Dumps("again");
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(Number(again[0], "curLvlTicket"), 2.0) << again[0];
        EXPECT_GE(Number(again[0], "curMoney"), Number(before, "curMoney")) << again[0];
    }
}

TEST_F(RunningGameTest, AGameKilledThirtyFiveSecondsIntoPlayKeepsThePurchasesOfItsFirstSeconds) {
    // Nothing but the half-minute save can keep them: no pause, no focus loss, no quit before the kill.
    GameProcess& game = Start("killed", "wait 3\npress TicketBuy\npress SpeedBuy\nwait 32\ndump\nwait 400000\n");
    ASSERT_GT(game.Pid(), 0);
    const Json playing = FirstDump(game, "killed");
    ASSERT_FALSE(playing.is_null()) << game.Err();
    ASSERT_EQ(Number(playing, "curLvlTicket"), 2.0) << playing;
    ASSERT_EQ(Number(playing, "curLvlSpeed"), 2.0) << playing;
    game.Signal(SIGKILL);
    EXPECT_EQ(game.Finish().signal, SIGKILL);

    const std::vector<std::string> stored = StoredTexts();
    for (const std::string kept : {"curLvlTicket_1=2", "curLvlSpeed_1=2"}) {
        EXPECT_NE(std::find(stored.begin(), stored.end(), kept), stored.end()) << kept;
    }
    EXPECT_NE(Stored(corvalen::SaveKeys::TimeWhenGameClose().name), "<none>");
    // And the next start plays on from there.
    EXPECT_EQ(Run("after", "--headless --script '" + Script("after", "dump\nquit\n").string() + "'"), 0)
        << Read(folder / "after.err");
    const auto after = Dumps("after");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(Number(after[0], "curLvlTicket"), 2.0) << after[0];
    EXPECT_EQ(Number(after[0], "curLvlSpeed"), 2.0) << after[0];
}

TEST_F(RunningGameTest, AnImportInTheSettingsWindowThenAQuitInTheSameFrameLeavesExactlyTheImportedGame) {
    // The game to import: a station and a speed level bought, exported by the command line.
    ASSERT_EQ(Run("other", "--headless --seed 3 --script '" +
                               Script("other",
                                      "wait 3\npress TicketBuy\npress SpeedBuy\nwait 20\n"
                                      "press StationBuy\nquit\n")
                                   .string() +
                               "'"),
              0)
        << Read(folder / "other.err");
    const fs::path file = folder / "other.json";
    ASSERT_EQ(Run("export", "--export-save '" + file.string() + "'"), 0) << Read(folder / "export.err");
    std::vector<Entry> imported;
    std::string error;
    ASSERT_TRUE(
        corvalen::app::SaveTransfer::ReadFile(file.string(), corvalen::platform::Culture::Invariant(), imported, error))
        << error;
    fs::remove_all(data);

    // This player's own game, further on in tickets and money, saved; then the import, and the quit (or the pause
    // that a phone's home button makes) come in the frame the import's button is released.
    for (const std::string then : {"quit", "pause"}) {
        SCOPED_TRACE(then);
        fs::remove_all(data);
        ASSERT_EQ(
            Run("own", "--headless --script '" +
                           Script("own", "wait 40\npress TicketBuy\nwait 40\npress TicketBuy\nquit\n").string() + "'"),
            0)
            << Read(folder / "own.err");
        fs::copy_file(file, data / corvalen::app::DesktopSaveTransfer::FileName);
        ASSERT_EQ(
            Run("import",
                "--headless --script '" +
                    Script("import", "press SettingsButton\nwait 1\npress SettingsImport\n" + then + "\n").string() +
                    "'"),
            0)
            << Read(folder / "import.err");
        EXPECT_EQ(StoredTexts(), Texts(imported));
    }
}

}  // namespace
