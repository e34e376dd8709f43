// Opening the saved game at a start, as both starts do, on a real store file: a start that read a game keeps it as
// the newest backup, a damaged store is replaced by that backup with two lines saying so, a store that cannot be
// read stops the start with the reason, and a backup that cannot be written is said while the game plays on.
#include "app/saves/SavedGameStart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>

#include "economy/GameController.h"
#include "platform/base/Log.h"
#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "support/ForkedChild.h"
#include "support/GameSession.h"
#include "support/StopAtWriteVfs.h"
#include "support/StoredEntries.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

namespace fs = std::filesystem;
using platform::PreferencesBackend;
using testing::TicketIn;

// Passes everything through and counts the commits, as the page's write-back does.
class CountingWrap final : public PreferencesBackend {
public:
    CountingWrap(std::unique_ptr<PreferencesBackend> backend, int* commits)
        : backend_(std::move(backend)), commits_(commits) {}
    LoadResult Load() override { return backend_->Load(); }
    CommitResult Commit(bool eraseAll, const std::vector<Entry>& changed) override {
        ++*commits_;
        return backend_->Commit(eraseAll, changed);
    }

private:
    std::unique_ptr<PreferencesBackend> backend_;
    int* commits_;
};

class SavedGameStartTest : public ::testing::Test {
protected:
    testing::TempFolder temp{"corvalen-saved-game-start"};
    const std::string store = (temp.Path() / "prefs.sqlite").string();

    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        platform::Log::SetEcho(false);
    }
    void TearDown() override { platform::Log::SetEcho(true); }

    // One start that saves the ticket level and ends.
    void PlayAndSave(int ticket) {
        SavedGameStart::Opened opened = SavedGameStart::Open(store);
        ASSERT_TRUE(opened.store) << opened.failure;
        ASSERT_TRUE(opened.store->Load().ok);
        ASSERT_TRUE(opened.store->Commit(false, {{"curLvlTicket_1", std::int32_t{ticket}}}).ok);
    }

    // The ticket level the first load of a start hands the game; 0 when it holds none.
    static int TicketOf(LoadedPreferencesBackend& loaded) {
        for (const auto& entry : loaded.Load().entries) {
            if (entry.key == "curLvlTicket_1") {
                return std::get<std::int32_t>(entry.value);
            }
        }
        return 0;
    }

    // The ticket levels of the rotated backups, newest first.
    std::vector<int> BackupTickets() const {
        std::vector<int> tickets;
        for (const std::string& backup : platform::StoreBackups(store).Existing()) {
            tickets.push_back(TicketIn(backup));
        }
        return tickets;
    }

    std::vector<std::string> BackupBytes() const {
        std::vector<std::string> bytes;
        for (const std::string& backup : platform::StoreBackups(store).Existing()) {
            bytes.push_back(testing::TempFolder::Read(backup));
        }
        return bytes;
    }

    // Three starts that each saved a ticket level: the backups hold 4, 3 and 2, newest first, and the store 4. The
    // stores also hold a few hundred keys of texts, so each spans several pages and its copies take many writes.
    void KeepThreeBackups() {
        {
            SavedGameStart::Opened first = SavedGameStart::Open(store);
            ASSERT_TRUE(first.store) << first.failure;
            ASSERT_TRUE(first.store->Load().ok);
            std::vector<PreferencesBackend::Entry> filler;
            for (int key = 0; key < 300; ++key) {
                filler.push_back({"filler" + std::to_string(key), std::string(40, 'f')});
            }
            ASSERT_TRUE(first.store->Commit(false, filler).ok);
        }
        for (int ticket = 2; ticket <= 4; ++ticket) {
            PlayAndSave(ticket);
        }
        { SavedGameStart::Opened keeps = SavedGameStart::Open(store); }
        ASSERT_EQ(BackupTickets(), (std::vector<int>{4, 3, 2}));
    }

    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.Path())) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }
};

TEST_F(SavedGameStartTest, AStartThatReadASavedGameKeepsItAsTheNewestBackup) {
    PlayAndSave(2);
    // The first start found nothing to keep.
    EXPECT_FALSE(fs::exists(store + ".backup-1"));
    {
        SavedGameStart::Opened second = SavedGameStart::Open(store);
        ASSERT_TRUE(second.store) << second.failure;
        EXPECT_TRUE(second.recovery.empty());
        EXPECT_EQ(second.backupFailure, "");
        EXPECT_EQ(second.file->Path(), store);
    }
    ASSERT_TRUE(fs::exists(store + ".backup-1"));
    platform::SqlitePreferencesBackend copy(store + ".backup-1", 0);
    const auto loaded = copy.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(loaded.entries[0].value), 2);
}

TEST_F(SavedGameStartTest, ADamagedStoreStartsFromTheNewestBackupThroughTheWrapAndSaysSoInOneLine) {
    PlayAndSave(2);
    PlayAndSave(3);  // kept ticket 2 as its backup, then saved 3
    { SavedGameStart::Opened third = SavedGameStart::Open(store); }  // keeps ticket 3 as the newest backup
    const std::string damage(6000, '#');
    std::ofstream(store, std::ios::binary | std::ios::trunc) << damage;

    int commits = 0;
    SavedGameStart::Opened opened =
        SavedGameStart::Open(store, [&commits](std::unique_ptr<platform::SqlitePreferencesBackend> file) {
            return std::make_unique<CountingWrap>(std::move(file), &commits);
        });
    ASSERT_TRUE(opened.store) << opened.failure;
    EXPECT_EQ(TicketOf(*opened.store), 3);
    const auto aside = FilesStartingWith("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::TempFolder::Read(aside[0]), damage);
    // One line for the player, without the paths the log has.
    ASSERT_EQ(opened.recovery.size(), 1u);
    EXPECT_EQ(opened.recovery[0], "Your saved game could not be read, so the game started from its backup of " +
                                      platform::StoreBackups::WrittenAt(store + ".backup-1") +
                                      "; the damaged file is kept.");
    // The game's commits go through the wrap, into the recovered store.
    ASSERT_TRUE(opened.store->Commit(false, {{"curLvlTicket_1", std::int32_t{4}}}).ok);
    EXPECT_EQ(commits, 1);
}

TEST_F(SavedGameStartTest, AStoreThatCannotBeReadStopsTheStartWithTheReasonAndKeepsNoBackup) {
    PlayAndSave(2);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const SavedGameStart::Opened opened = SavedGameStart::Open(store);
    EXPECT_FALSE(opened.store);
    EXPECT_EQ(opened.file, nullptr);
    EXPECT_EQ(opened.failure.rfind("the saved game cannot be loaded, so the game does not start: " + store, 0), 0u)
        << opened.failure;
    EXPECT_NE(opened.failure.find("newer version"), std::string::npos) << opened.failure;
    EXPECT_FALSE(fs::exists(store + ".backup-1"));
}

TEST_F(SavedGameStartTest, ABackupThatCannotBeWrittenIsSaidAndTheGamePlaysOn) {
    PlayAndSave(2);
    // A folder where the fresh copy would be written, with something in it so it cannot be cleared away.
    fs::create_directories(store + ".partial-backup/taken");
    SavedGameStart::Opened opened = SavedGameStart::Open(store);
    ASSERT_TRUE(opened.store) << opened.failure;
    EXPECT_EQ(opened.backupFailure.rfind("the saved game plays on, but no backup of it could be kept: ", 0), 0u)
        << opened.backupFailure;
    EXPECT_EQ(TicketOf(*opened.store), 2);
    EXPECT_FALSE(fs::exists(store + ".backup-1"));
}

// What a new game saves at its first save point, and the same game after it bought a ticket level.
TEST_F(SavedGameStartTest, ANewGameHoldsNoProgressUntilThePlayerEarnsOrBuys) {
    const auto played = [](const std::function<void(testing::GameSession&)>& play) {
        auto owned = std::make_unique<platform::MemoryPreferencesBackend>();
        platform::MemoryPreferencesBackend& backend = *owned;
        testing::GameSession session(std::move(owned), *platform::Culture::Find("de-DE"),
                                     *platform::DateTime::FromFields(2026, 3, 14, 12, 0, 0));
        play(session);
        session.Engine().NotifyPause(true);
        return backend.StoredEntries();
    };
    const auto blank = played([](testing::GameSession&) {});
    ASSERT_FALSE(blank.empty());
    EXPECT_FALSE(SavedGameStart::HoldsProgress(blank));
    EXPECT_TRUE(SavedGameStart::HoldsProgress(played([](testing::GameSession& session) {
        session.Game().AddMoney(100.0);
        ASSERT_TRUE(session.Press("TicketBuy"));
    })));
    EXPECT_TRUE(
        SavedGameStart::HoldsProgress(played([](testing::GameSession& session) { session.Game().AddMoney(2); })));

    using Entries = std::vector<SavedGameStart::Entry>;
    EXPECT_FALSE(SavedGameStart::HoldsProgress({}));
    EXPECT_TRUE(SavedGameStart::HoldsProgress(Entries{{"curLvlPlayer", std::int32_t{3}}}));
    EXPECT_TRUE(SavedGameStart::HoldsProgress(Entries{{"curLvlStation_2", std::int32_t{2}}}));
    EXPECT_TRUE(SavedGameStart::HoldsProgress(Entries{{"curMoneyEarn", std::string("7")}}));
    // Settings, the clock's keys, flags alone, damaged kinds and keys the game does not keep are no game.
    EXPECT_FALSE(SavedGameStart::HoldsProgress(Entries{{"SoundOn", std::int32_t{0}},
                                                       {"TimeWhenGameClose", std::string("14.03.2026 12:00:00")},
                                                       {"IsBuyedVagon_11", std::int32_t{1}},
                                                       {"curLvlTicket_1", std::string("5")},
                                                       {"somebodysKey", std::int32_t{5}}}));
}

TEST_F(SavedGameStartTest, AStoreWithoutProgressIsNeverRotatedIntoTheBackupsOfAGame) {
    KeepThreeBackups();
    const std::vector<std::string> kept = BackupBytes();
    {
        // The player's store now holds a new game (its first save point only).
        platform::SqlitePreferencesBackend file(store, 0);
        ASSERT_TRUE(file.Load().ok);
        ASSERT_TRUE(file.Commit(true, {{"curLvlPlayer", std::int32_t{1}},
                                       {"curLvlTicket_1", std::int32_t{1}},
                                       {"curMoney", std::string("12")},
                                       {"curMoneyEarn", std::string("0")},
                                       {"IsBuyedStation_11", std::int32_t{1}},
                                       {"TimeWhenGameClose", std::string("3/14/2026 12:00:00 PM")}})
                        .ok);
    }
    for (int start = 0; start < 4; ++start) {
        SavedGameStart::Opened opened = SavedGameStart::Open(store);
        ASSERT_TRUE(opened.store) << opened.failure;
        EXPECT_EQ(opened.backupFailure, "");
    }
    EXPECT_TRUE(BackupBytes() == kept) << "a blank game pushed out a backup of the player's game";
}

TEST_F(SavedGameStartTest, AStartThatPutTheNewestBackupBackKeepsEveryBackupAsItWas) {
    KeepThreeBackups();
    const std::vector<std::string> kept = BackupBytes();
    ASSERT_TRUE(fs::remove(store));
    for (int start = 0; start < 2; ++start) {
        SavedGameStart::Opened opened = SavedGameStart::Open(store);
        ASSERT_TRUE(opened.store) << opened.failure;
        EXPECT_EQ(TicketOf(*opened.store), 4);
        EXPECT_EQ(opened.recovery.size(), start == 0 ? 1u : 0u);
    }
    EXPECT_TRUE(BackupBytes() == kept);
    // Once the game goes on, its next start keeps it as the newest, as before.
    PlayAndSave(5);
    { SavedGameStart::Opened next = SavedGameStart::Open(store); }
    EXPECT_EQ(BackupTickets(), (std::vector<int>{5, 4, 3}));
}

// A start in a child process that kills itself at the write numbered `write` of everything it writes, store and
// copies alike (0: never). Returns its exit status, or minus the signal that ended it.
int StartInChild(const std::string& store, long write) {
    return testing::ForkedChild::Run([&] {
        testing::StopAtWriteVfs::Register();
        testing::StopAtWriteVfs::KillAtWrite(write);
        const SavedGameStart::Opened opened = SavedGameStart::Open(store, {}, testing::StopAtWriteVfs::Name);
        ::_exit(opened.store ? 0 : 3);
    });
}

struct KilledStart {
    const char* name;
    // Made after three starts kept the backups 4, 3 and 2 (newest first) of a store that holds ticket 4.
    std::function<void(const std::string& store)> make;
    // What the store holds after the next start, and the backups then, newest first.
    int ticket;
    std::vector<int> backups;
};

class SavedGameStartKillTest : public SavedGameStartTest, public ::testing::WithParamInterface<KilledStart> {};

TEST_P(SavedGameStartKillTest, AKillAtAnyWriteKeepsThePlayersGameAndEveryBackupOfIt) {
    const fs::path prepared = temp.Path() / "prepared";
    const fs::path run = temp.Path() / "run";
    const std::string runStore = (run / "prefs.sqlite").string();
    KeepThreeBackups();
    GetParam().make(store);
    fs::create_directories(prepared);
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), prepared / entry.path().filename());
        }
    }

    int killed = 0;
    for (long write = 1; write <= 600; ++write) {
        fs::remove_all(run);
        fs::copy(prepared, run);
        const int end = StartInChild(runStore, write);
        if (end != -SIGKILL) {
            ASSERT_EQ(end, 0) << "the start failed after " << write - 1 << " writes";
            break;
        }
        ++killed;
        SCOPED_TRACE("killed at write " + std::to_string(write));
        // The next start plays the player's game, and the backups of it are all there.
        SavedGameStart::Opened next = SavedGameStart::Open(runStore);
        ASSERT_TRUE(next.store) << next.failure;
        EXPECT_EQ(TicketOf(*next.store), GetParam().ticket);
        std::vector<int> tickets;
        for (const std::string& backup : platform::StoreBackups(runStore).Existing()) {
            tickets.push_back(TicketIn(backup));
        }
        EXPECT_EQ(tickets, GetParam().backups);
        for (const auto& entry : fs::directory_iterator(run)) {
            EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos) << entry.path();
        }
        if (HasFailure()) {
            break;
        }
    }
    std::printf("%s: a start killed at each of its %d writes\n", GetParam().name, killed);
    EXPECT_GT(killed, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SavedGameStartKillTest,
    ::testing::Values(
        KilledStart{"MissingStore", [](const std::string& store) { fs::remove(store); }, 4, {4, 3, 2}},
        KilledStart{
            "EmptyStore", [](const std::string& store) { std::ofstream(store, std::ios::trunc); }, 4, {4, 3, 2}},
        KilledStart{"DamagedStoreWithAWal",
                    [](const std::string& store) {
                        std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(6000, '#');
                        std::ofstream(store + "-wal", std::ios::binary | std::ios::trunc) << std::string(900, '*');
                    },
                    4,
                    {4, 3, 2}},
        KilledStart{"GameToBackUp",
                    [](const std::string& store) {
                        platform::SqlitePreferencesBackend file(store, 0);
                        ASSERT_TRUE(file.Load().ok);
                        ASSERT_TRUE(file.Commit(false, {{"curLvlTicket_1", std::int32_t{5}}}).ok);
                    },
                    5,
                    {5, 4, 3}},
        KilledStart{"ItsOwnWalLeftByAKill",
                    [](const std::string& store) {
                        ASSERT_EQ(testing::ForkedChild::Run([&] {
                                      platform::SqlitePreferencesBackend file(store, 0);
                                      const bool saved = file.Load().ok &&
                                                         file.Commit(false, {{"curLvlTicket_1", std::int32_t{5}}}).ok;
                                      ::_exit(saved ? 0 : 1);  // the save stays in the -wal
                                  }),
                                  0);
                        ASSERT_GT(fs::file_size(store + "-wal"), 0u);
                    },
                    5,
                    {5, 4, 3}}),
    [](const ::testing::TestParamInfo<KilledStart>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvalen::app
