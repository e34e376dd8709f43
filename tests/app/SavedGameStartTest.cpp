// Opening the saved game at a start, as both starts do, on a real store file: a start that read a game keeps it as
// the newest backup, a damaged store is replaced by that backup with two lines saying so, a store that cannot be
// read stops the start with the reason, and a backup that cannot be written is said while the game plays on.
#include "app/SavedGameStart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/base/Log.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

namespace fs = std::filesystem;
using platform::PreferencesBackend;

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

TEST_F(SavedGameStartTest, ADamagedStoreStartsFromTheNewestBackupThroughTheWrapAndSaysSoInTwoLines) {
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
    ASSERT_EQ(opened.recovery.size(), 2u);
    EXPECT_NE(opened.recovery[0].find("moved it to " + aside[0]), std::string::npos) << opened.recovery[0];
    EXPECT_EQ(opened.recovery[1].rfind("starting from the newest good backup, " + store + ".backup-1 (saved ", 0), 0u)
        << opened.recovery[1];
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
    fs::create_directories(store + ".backup-new/taken");
    SavedGameStart::Opened opened = SavedGameStart::Open(store);
    ASSERT_TRUE(opened.store) << opened.failure;
    EXPECT_EQ(opened.backupFailure.rfind("the saved game plays on, but no backup of it could be kept: ", 0), 0u)
        << opened.backupFailure;
    EXPECT_EQ(TicketOf(*opened.store), 2);
    EXPECT_FALSE(fs::exists(store + ".backup-1"));
}

}  // namespace
}  // namespace corvalen::app
