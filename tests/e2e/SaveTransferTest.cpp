// The save commands of the real executable: a played game exported and imported on another folder plays the
// same; a refused file leaves the store byte for byte; starts keep backups that a damaged store is replaced by.
#include <gtest/gtest.h>

#include "e2e/GameRun.h"
#include "support/TempFolder.h"
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferencesBackend.h"

namespace {

namespace fs = std::filesystem;
using Entry = corvalen::platform::PreferencesBackend::Entry;

using corvalen::testing::Outcome;

class SaveTransferTest : public ::testing::Test {
protected:
    corvalen::testing::TempFolder temp{"corvalen-transfer"};
    const fs::path folder = temp.Path();
    const fs::path played = folder / "played";
    const fs::path fresh = folder / "fresh";
    const fs::path file = folder / "save.json";

    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    static std::string Read(const fs::path& path) { return corvalen::testing::TempFolder::Read(path); }

    Outcome Corvalen(const std::string& args) const { return corvalen::testing::RunGame(folder, args); }

    // Plays a script on a folder at a fixed time and seed.
    Outcome Play(const fs::path& data, const std::string& script) const {
        const fs::path scriptFile = folder / "script.txt";
        std::ofstream(scriptFile) << script;
        return Corvalen("--headless --seed 3 --start-time '2026-03-01 09:00:00' --data-dir '" + data.string() +
                        "' --script '" + scriptFile.string() + "'");
    }

    // Every entry of a store file as "key kind value", sorted, so two stores compare as texts.
    static std::vector<std::string> StoredIn(const fs::path& store) {
        corvalen::platform::SqlitePreferencesBackend backend(store.string(), 0);
        const auto loaded = backend.Load();
        EXPECT_TRUE(loaded.ok) << loaded.reason;
        std::vector<std::string> texts;
        for (const Entry& entry : loaded.entries) {
            std::string value;
            if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
                value = "integer " + std::to_string(*integer);
            } else if (const auto* real = std::get_if<float>(&entry.value)) {
                value = "float " + std::to_string(*real);
            } else {
                value = "text " + std::get<std::string>(entry.value);
            }
            texts.push_back(entry.key + " " + value);
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    static std::vector<std::string> Stored(const fs::path& data) { return StoredIn(data / "prefs.sqlite"); }

    static void Store(const fs::path& data, const std::vector<Entry>& entries) {
        corvalen::platform::SqlitePreferencesBackend store((data / "prefs.sqlite").string(), 0);
        ASSERT_TRUE(store.Load().ok);
        ASSERT_TRUE(store.Commit(false, entries).ok);
    }

    std::vector<std::string> FilesStartingWith(const fs::path& data, const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    // A game of a few purchases in world 1, with world 2's keys of a later visit (at the level that opens it)
    // added to its store.
    void PlayAGame() {
        const Outcome run = Play(played, "wait 3\npress TicketBuy\npress SpeedBuy\nwait 20\npress StationBuy\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Store(played, {{"curLvlPlayer", std::int32_t{25}},
                       {"curLvlTicket_2", std::int32_t{4}},
                       {"curLvlVagon_2", std::int32_t{2}},
                       {"IsBuyedVagon_12", std::int32_t{1}},
                       {"IsBuyedStation_12", std::int32_t{1}}});
    }
};

constexpr const char* DumpScript = "frames 2\ndump\n";

TEST_F(SaveTransferTest, AGameExportedAndImportedOnAFreshFolderIsTheSameGame) {
    PlayAGame();
    const std::vector<std::string> before = Stored(played);
    ASSERT_GE(before.size(), 10u);

    const Outcome exported = Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.err.find("exported " + std::to_string(before.size()) + " saved keys"), std::string::npos)
        << exported.err;
    EXPECT_NE(Read(file).find("\"curLvlTicket_2\""), std::string::npos);

    const Outcome imported = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(Stored(fresh), before);
    EXPECT_EQ(Stored(played), before);  // exporting changed nothing

    const Outcome there = Play(played, DumpScript);
    const Outcome here = Play(fresh, DumpScript);
    ASSERT_EQ(there.exitCode, 0) << there.err;
    ASSERT_EQ(here.exitCode, 0) << here.err;
    EXPECT_NE(there.out.find("\"curLvlTicket\":2"), std::string::npos) << there.out;
    EXPECT_EQ(here.out, there.out);
}

TEST_F(SaveTransferTest, AnImportKeepsTheSavedGameAsItWasBesideIt) {
    PlayAGame();
    ASSERT_EQ(Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'").exitCode, 0);
    // The folder to import into has a game of its own, further on.
    ASSERT_EQ(Play(fresh, "wait 3\npress TicketBuy\nquit\n").exitCode, 0);
    Store(fresh, {{"curLvlPlayer", std::int32_t{9}}});
    const std::vector<std::string> own = Stored(fresh);

    const Outcome imported = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const auto kept = FilesStartingWith(fresh, "prefs.sqlite.before-import-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(imported.err.find("kept in " + kept[0]), std::string::npos) << imported.err;
    EXPECT_EQ(StoredIn(kept[0]), own);
    EXPECT_EQ(Stored(fresh), Stored(played));
}

TEST_F(SaveTransferTest, AForeignCutShortOrChangedFileIsRefusedAndTheStoreKeepsItsBytes) {
    PlayAGame();
    ASSERT_EQ(Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'").exitCode, 0);
    const std::string good = Read(file);
    ASSERT_EQ(Play(fresh, "wait 1\nquit\n").exitCode, 0);
    const std::string storeBytes = Read(fresh / "prefs.sqlite");
    ASSERT_FALSE(storeBytes.empty());

    std::string changed = good;
    const auto ticket = changed.find("\"key\": \"curLvlTicket_2\", \"integer\": 4");
    ASSERT_NE(ticket, std::string::npos) << good;
    changed.replace(changed.find("4", ticket + 30), 1, "5");
    struct Case {
        std::string name;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"foreign", "[options]\nvolume = 3\n", "is not a Corvalen save"},
        {"cut short", good.substr(0, good.size() * 2 / 3), "is cut short"},
        {"changed", changed, "was changed after it was exported"},
        {"missing", "", "cannot read"},
    };
    for (const Case& c : cases) {
        const fs::path bad = folder / (c.name + ".json");
        if (c.name != "missing") {
            std::ofstream(bad, std::ios::binary) << c.text;
        }
        const Outcome run = Corvalen("--import-save '" + bad.string() + "' --data-dir '" + fresh.string() + "'");
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find("the saved game is unchanged"), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        EXPECT_EQ(Read(fresh / "prefs.sqlite"), storeBytes) << c.name;
        EXPECT_TRUE(FilesStartingWith(fresh, "prefs.sqlite.before-import-").empty()) << c.name;
    }
}

TEST_F(SaveTransferTest, NoImportWhileAGamePlaysOnTheFolder) {
    PlayAGame();
    ASSERT_EQ(Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'").exitCode, 0);
    fs::create_directories(fresh);
    const auto lock = corvalen::platform::DataFolderLock::Acquire(fresh.string());
    ASSERT_TRUE(lock.Held()) << lock.Error();
    const Outcome run = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot import: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::to_string(::getpid())), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(fresh / "prefs.sqlite"));
}

TEST_F(SaveTransferTest, TheSettingsWindowExportsAndImportsInTheRunningGame) {
    const Outcome exported = Play(played, "wait 3\npress TicketBuy\npress SettingsButton\nwait 1\n"
                                          "press SettingsExport\nframes 2\ndump\nquit\n");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("\"SettingsStatus\":\"Exported "), std::string::npos) << exported.out;
    const fs::path file = played / "corvalen-save.json";
    ASSERT_TRUE(fs::exists(file));

    // Another folder's game, further on in nothing; the file is put beside its store and imported there.
    ASSERT_EQ(Play(fresh, "wait 1\nquit\n").exitCode, 0);
    fs::copy_file(file, fresh / "corvalen-save.json");
    const Outcome imported =
        Play(fresh, "press SettingsButton\nwait 1\npress SettingsImport\nframes 5\ndump\nquit\n");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("\"curLvlTicket\":2"), std::string::npos) << imported.out;
    EXPECT_NE(imported.err.find("Imported "), std::string::npos) << imported.err;
    EXPECT_EQ(FilesStartingWith(fresh, "prefs.sqlite.before-import-").size(), 1u);
    // And the imported game is what the next start plays.
    const Outcome next = Play(fresh, DumpScript);
    EXPECT_NE(next.out.find("\"curLvlTicket\":2"), std::string::npos) << next.out;
}

TEST_F(SaveTransferTest, EachStartKeepsABackupThatADamagedStoreIsReplacedBy) {
    ASSERT_EQ(Play(played, "wait 3\npress TicketBuy\nquit\n").exitCode, 0);
    // The first start found no saved game, so there was nothing to keep.
    EXPECT_FALSE(fs::exists(played / "prefs.sqlite.backup-1"));
    const Outcome second = Play(played, "dump\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_TRUE(fs::exists(played / "prefs.sqlite.backup-1"));

    std::ofstream(played / "prefs.sqlite", std::ios::binary | std::ios::trunc) << std::string(5000, '#');
    const Outcome recovered = Play(played, "dump\nquit\n");
    ASSERT_EQ(recovered.exitCode, 0) << recovered.err;
    const auto aside = FilesStartingWith(played, "prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0]), std::string(5000, '#'));
    EXPECT_NE(recovered.err.find("moved it to " + aside[0]), std::string::npos) << recovered.err;
    EXPECT_NE(recovered.err.find("starting from the newest good backup, " + (played / "prefs.sqlite.backup-1").string()),
              std::string::npos)
        << recovered.err;
    // The game goes on from the saved ticket level, not from a new game.
    EXPECT_NE(recovered.out.find("\"curLvlTicket\":2"), std::string::npos) << recovered.out;
}

}  // namespace
