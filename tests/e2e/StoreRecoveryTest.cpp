// The real executable on a data folder whose store is lost, emptied or has another database's -wal beside it: the
// game the player played is what the next starts play, the terminal says what happened with the paths, and the
// backups of the game stay.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/SqlitePreferencesBackend.h"
#include "support/Dumps.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/StoredEntries.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Outcome;
using corvalen::testing::TicketIn;

constexpr const char* DumpScript = "frames 2\ndump\nquit\n";

class StoreRecoveryTest : public corvalen::testing::ExecutableFixture {
protected:
    const fs::path data = folder / "data";
    const fs::path store = data / "prefs.sqlite";

    Outcome Play(const std::string& script) const { return ExecutableFixture::Play(data, script); }

    // A game with the ticket bought, and two more starts that kept it among the backups.
    void PlayAGameWithBackups() {
        const Outcome first = Play("wait 3\npress TicketBuy\npress TicketBuy\nquit\n");
        ASSERT_EQ(first.exitCode, 0) << first.err;
        for (int start = 0; start < 2; ++start) {
            const Outcome again = Play(DumpScript);
            ASSERT_EQ(again.exitCode, 0) << again.err;
        }
        ticket = TicketIn(store);
        ASSERT_GT(ticket, 1);
        ASSERT_EQ(TicketIn(data / "prefs.sqlite.backup-1"), ticket);
        ASSERT_EQ(TicketIn(data / "prefs.sqlite.backup-2"), ticket);
    }

    // The ticket level the one dump of a run shows.
    static int DumpedTicket(const Outcome& run) {
        return corvalen::testing::OnlyDump(run.out).at("curLvlTicket").get<int>();
    }

    // The ticket level of the game played, which every later start must play.
    int ticket = 0;
};

TEST_F(StoreRecoveryTest, AnEmptyOrAMissingStoreBesideBackupsStartsFromTheNewestAndSaysSo) {
    PlayAGameWithBackups();
    fs::copy(data, played);
    struct Case {
        const char* name;
        bool empty;
        const char* said;
    };
    for (const Case& lost : {Case{"empty", true, " is empty (0 bytes)."}, Case{"missing", false, " is missing."}}) {
        SCOPED_TRACE(lost.name);
        fs::remove_all(data);
        fs::copy(played, data);
        if (lost.empty) {
            std::ofstream(store, std::ios::trunc);
        } else {
            fs::remove(store);
        }
        const Outcome first = Play(DumpScript);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(DumpedTicket(first), ticket) << first.out;
        EXPECT_NE(first.err.find("Preferences: " + store.string() + lost.said), std::string::npos) << first.err;
        EXPECT_NE(first.err.find("Preferences: starting from the newest good backup, " + store.string() +
                                 ".backup-1 (saved "),
                  std::string::npos)
            << first.err;
        // Three more starts play the same game, and every backup still holds it.
        for (int start = 0; start < 3; ++start) {
            const Outcome next = Play(DumpScript);
            ASSERT_EQ(next.exitCode, 0) << next.err;
            EXPECT_EQ(DumpedTicket(next), ticket) << next.out;
            EXPECT_EQ(next.err.find("Preferences:"), std::string::npos) << next.err;
        }
        for (int number = 1; number <= 3; ++number) {
            const fs::path backup = data / ("prefs.sqlite.backup-" + std::to_string(number));
            if (fs::exists(backup)) {
                EXPECT_EQ(TicketIn(backup), ticket) << backup;
            }
        }
        EXPECT_EQ(TicketIn(data / "prefs.sqlite.backup-1"), ticket);
    }
}

TEST_F(StoreRecoveryTest, AnotherDatabasesWalBesideAnIntactStoreLeavesTheStoresGameIntact) {
    PlayAGameWithBackups();
    // Another program's database in WAL mode, with saves still in its -wal when that program died.
    const fs::path other = folder / "other.db";
    std::string wal;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                               "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('x', 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        wal = Read(other.string() + "-wal");
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        sqlite3_close(db);
    }
    ASSERT_GT(wal.size(), 1000u);
    std::ofstream(store.string() + "-wal", std::ios::binary) << wal;

    const Outcome run = Play(DumpScript);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(DumpedTicket(run), ticket) << run.out;
    EXPECT_NE(
        run.err.find("Preferences: " + store.string() + "-wal beside " + store.string() + " does not belong to it"),
        std::string::npos)
        << run.err;
    std::vector<fs::path> stray;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        EXPECT_EQ(name.find(".partial-"), std::string::npos) << name;
        if (name.rfind("prefs.sqlite.stray-", 0) == 0) {
            stray.push_back(entry.path());
        }
    }
    ASSERT_EQ(stray.size(), 1u);
    EXPECT_TRUE(Read(stray[0]) == wal) << "the -wal set aside is not the one that was found";
    EXPECT_NE(run.err.find(stray[0].string()), std::string::npos) << run.err;
    EXPECT_EQ(TicketIn(store), ticket);
    EXPECT_EQ(TicketIn(data / "prefs.sqlite.backup-1"), ticket);
}

}  // namespace
