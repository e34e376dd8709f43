// End-to-end runs beside a game that is playing: a second copy on its data folder, the reminder list read
// while it plays, Ctrl+C or SIGTERM ending a scripted run, which must save what the game earned, a kill after half
// a minute of play, and an import in the settings window that a quit follows at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/saves/DesktopSaveTransfer.h"
#include "app/saves/SaveTransfer.h"
#include "economy/SaveKeys.h"
#include "platform/locale/Culture.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/StoredEntries.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: these bound a hang, they do not time the game.
constexpr auto Patience = 60s;

class RunningGameTest : public ::testing::Test {
protected:
    corvalen::testing::TempFolder temp{"corvalen-running"};
    const fs::path folder = temp.Path();
    const fs::path data = folder / "data";

    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    void TearDown() override {
        for (const pid_t child : children_) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

    static std::string Read(const fs::path& file) { return corvalen::testing::TempFolder::Read(file); }

    // The game's command, with a clean environment apart from HOME, on the test's data folder.
    std::string Command(const std::string& name, const std::string& args) const {
        return "env -i HOME='" + folder.string() + "' '" + CORVALEN_EXECUTABLE + "' --data-dir '" + data.string() +
               "' " + args + " >'" + (folder / (name + ".out")).string() + "' 2>'" +
               (folder / (name + ".err")).string() + "'";
    }

    fs::path Script(const std::string& name, const std::string& text) const {
        const fs::path file = folder / (name + ".script");
        std::ofstream(file) << text;
        return file;
    }

    // Starts a scripted headless game in the background; its output goes to name.out and name.err.
    pid_t Start(const std::string& name, const std::string& script) {
        const std::string command = "exec " + Command(name,
                                                      "--headless --seed 7 --start-time '2026-03-01 09:00:00' "
                                                      "--script '" +
                                                          Script(name, script).string() + "'");
        // An earlier run's output would pass for this one's until the shell empties it.
        std::error_code ignored;
        fs::remove(folder / (name + ".out"), ignored);
        fs::remove(folder / (name + ".err"), ignored);
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (child > 0) {
            children_.push_back(child);
        }
        return child;
    }

    // Runs the game to its end; returns its exit code.
    int Run(const std::string& name, const std::string& args) const {
        const int status = std::system(Command(name, args).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The dump lines the game has printed so far.
    std::vector<std::string> Dumps(const std::string& name) const {
        std::vector<std::string> lines;
        std::istringstream in(Read(folder / (name + ".out")));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.front() == '{') {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // The first dump of a started game, once it has printed it: the game is then playing.
    std::string FirstDump(const std::string& name) const {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (Dumps(name).empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        const auto dumps = Dumps(name);
        return dumps.empty() ? std::string() : dumps.front();
    }

    // Waits for a started game to end: its exit code, or -1 when a signal ended it or it did not stop.
    int Finish(pid_t child) {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        if (done != child) {
            return -1;  // still running: TearDown kills it
        }
        children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A number of a dump, such as "curMoney" (a number text) or "curLvlTicket".
    static double Number(const std::string& json, const std::string& name) {
        const std::string key = "\"" + name + "\":";
        const auto at = json.find(key);
        if (at == std::string::npos) {
            return -1.0;
        }
        std::size_t start = at + key.size();
        start += json[start] == '"' ? 1 : 0;
        return std::strtod(json.c_str() + start, nullptr);
    }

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
    std::vector<pid_t> children_;
};

TEST_F(RunningGameTest, ASecondCopyOnAFolderInUseStopsAndTheFirstCopysGameIsKept) {
    const pid_t first = Start("first", "key Space\nfocus lost\ndump\nwait 400000\n");
    ASSERT_GT(first, 0);
    const std::string playing = FirstDump("first");
    ASSERT_FALSE(playing.empty()) << Read(folder / "first.err");
    const double earned = Number(playing, "curMoney");
    ASSERT_GT(earned, 10000.0) << playing;
    const std::set<std::string> filesBefore = DataFiles();
    const std::string lockBefore = Read(data / "corvalen.lock");
    EXPECT_EQ(lockBefore, std::to_string(first) + "\n");

    EXPECT_EQ(Run("second", "--headless --script '" + Script("second", "dump\nquit\n").string() + "'"), 1);
    const std::string message = Read(folder / "second.err");
    EXPECT_NE(message.find("(process " + std::to_string(first) + ")"), std::string::npos) << message;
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

    kill(first, SIGTERM);
    EXPECT_EQ(Finish(first), 0) << Read(folder / "first.err");
    EXPECT_GE(std::strtod(Stored(corvalen::SaveKeys::CurMoney().name).c_str(), nullptr), earned);
    // Once the first copy has gone, the folder is free again.
    EXPECT_EQ(Run("third", "--headless --frames 1"), 0) << Read(folder / "third.err");
}

TEST_F(RunningGameTest, AStopSignalEndsALongScriptedWaitAndTheGameKeepsWhatItEarned) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::error_code ignored;
        fs::remove_all(data, ignored);
        const pid_t game = Start("game", "key Space\npress TicketBuy\nwait 1\ndump\nwait 400000\ndump\n");
        ASSERT_GT(game, 0);
        const std::string before = FirstDump("game");
        ASSERT_FALSE(before.empty()) << Read(folder / "game.err");
        ASSERT_EQ(Number(before, "curLvlTicket"), 2.0) << before;

        kill(game, signal);
        ASSERT_EQ(Finish(game), 0) << "the game did not save and stop: " << Read(folder / "game.err");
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
    const pid_t game = Start("killed", "wait 3\npress TicketBuy\npress SpeedBuy\nwait 32\ndump\nwait 400000\n");
    ASSERT_GT(game, 0);
    const std::string playing = FirstDump("killed");
    ASSERT_FALSE(playing.empty()) << Read(folder / "killed.err");
    ASSERT_EQ(Number(playing, "curLvlTicket"), 2.0) << playing;
    ASSERT_EQ(Number(playing, "curLvlSpeed"), 2.0) << playing;
    kill(game, SIGKILL);
    EXPECT_EQ(Finish(game), -1);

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
