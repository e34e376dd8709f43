// The store's kept copies on a real disk: three rotated ones, dated ones that never overwrite, and a damaged
// store replaced by the newest copy that still checks out, with the damaged file kept byte for byte.
#include "platform/base/Log.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;

// The tests write SQLite stores into a temporary folder, copy them through StoreBackups or
// overwrite them with raw bytes, then open them again through SqlitePreferencesBackend and check
// what was loaded, which files lie beside the store and what was logged. The player level is the
// marker: each commit writes one integer, and reading it back tells which generation a file holds.
// Recovery runs inside Load, so a store is damaged only while no backend has it open.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class StoreBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        // With an empty path, path_ would be "/prefs.sqlite", at the root of the disk. A fatal
        // failure in SetUp makes GoogleTest skip the test body, so nothing gets written there.
        ASSERT_FALSE(temp_.Path().empty());
    }

    // The echo switch is static and outlives the fixture, so it has to be turned back on for
    // whatever runs next.
    void TearDown() override { Log::SetEcho(true); }

    // Writes the player level into the store at path_ and keeps the open backend for copying.
    std::unique_ptr<SqlitePreferencesBackend> StoreWithLevel(int level) const {
        auto backend = std::make_unique<SqlitePreferencesBackend>(path_, 0);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return a pointer. A failure is recorded and the test goes on.
        EXPECT_TRUE(backend->Load().ok);
        EXPECT_TRUE(backend->Commit(false, {{"curLvlPlayer", std::int32_t{level}}}).ok);
        return backend;
    }

    // The player level a store file holds, read as the game reads it; 0 when the file does not open.
    static int LevelIn(const std::string& path) {
        // Load repairs as well as reads: a damaged file passed here could be moved aside, so use
        // this on files expected to be intact.
        SqlitePreferencesBackend backend(path, 0);
        const auto loaded = backend.Load();
        if (!loaded.ok) {
            return 0;
        }
        for (const auto& entry : loaded.entries) {
            if (entry.key == "curLvlPlayer") {
                return std::get<std::int32_t>(entry.value);
            }
        }
        // -1 means the store opened but has no level, which keeps it apart from the 0 for a failed
        // load. The tests write levels from 1 to 9, so neither can pass for a real one.
        return -1;
    }

    static bool Logged(const std::string& part) {
        for (const std::string& line : Log::Captured()) {
            // A substring is enough, so callers can leave out prefixes such as "Preferences: ".
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a starts-with test.
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        // Directory order is unspecified, so callers may rely on the number of names but not on
        // their order.
        return names;
    }

    // Members are initialised in declaration order: folder_ reads temp_ and path_ reads folder_,
    // so these three lines must stay in this order.
    corvalen::testing::TempFolder temp_{"corvalen-backups"};
    std::string folder_ = temp_.Path().string();
    std::string path_ = folder_ + "/prefs.sqlite";
};

TEST_F(StoreBackupsTest, RotationKeepsTheLastThreeStoresNewestFirst) {
    const StoreBackups backups(path_);
    // After round 4 the slots hold 4, 3, 2. Round 5 puts 5 in slot 1, moves 4 and 3 down one, and
    // level 2 drops out.
    for (int level = 1; level <= 5; ++level) {
        auto store = StoreWithLevel(level);
        const StoreBackups::Result kept = backups.Rotate(*store);
        ASSERT_TRUE(kept.ok) << kept.reason;
        EXPECT_EQ(kept.path, backups.RotatedPath(1));
    }
    ASSERT_EQ(backups.Existing().size(), 3u);
    EXPECT_EQ(LevelIn(backups.RotatedPath(1)), 5);
    EXPECT_EQ(LevelIn(backups.RotatedPath(2)), 4);
    EXPECT_EQ(LevelIn(backups.RotatedPath(3)), 3);
    EXPECT_FALSE(fs::exists(path_ + ".backup-4"));
    EXPECT_FALSE(fs::exists(path_ + ".backup-new"));
}

TEST_F(StoreBackupsTest, ACopyStandsAloneWithoutJournalFiles) {
    auto store = StoreWithLevel(7);
    const StoreBackups backups(path_);
    ASSERT_TRUE(backups.Rotate(*store).ok);
    const std::string copy = backups.RotatedPath(1);
    // SQLite in WAL mode keeps recent commits in these side files, so a copy depending on them
    // would be incomplete by itself. They are looked for before anything opens the copy, since
    // opening a WAL database can create them.
    EXPECT_FALSE(fs::exists(copy + "-wal"));
    EXPECT_FALSE(fs::exists(copy + "-shm"));
    std::string why;
    EXPECT_TRUE(StoreBackups::IsGoodStore(copy, why)) << why;
    // The store in use is still the game's: the copy took nothing from it.
    EXPECT_TRUE(store->Commit(false, {{"curLvlPlayer", std::int32_t{8}}}).ok);
    // Level 8 went into the live store after the copy was made; reading 7 shows that the two files
    // are separate.
    EXPECT_EQ(LevelIn(copy), 7);
}

TEST_F(StoreBackupsTest, DatedCopiesNeverOverwriteEachOther) {
    const StoreBackups backups(path_);
    auto store = StoreWithLevel(2);
    const StoreBackups::Result first = backups.KeepDated(*store, "before-import");
    ASSERT_TRUE(store->Commit(false, {{"curLvlPlayer", std::int32_t{3}}}).ok);
    // Same label, taken moments after the first: the name needs more than the label to stay
    // unique. The levels 2 and 3 then show that neither file replaced the other.
    const StoreBackups::Result second = backups.KeepDated(*store, "before-import");
    ASSERT_TRUE(first.ok && second.ok) << first.reason << second.reason;
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(LevelIn(first.path), 2);
    EXPECT_EQ(LevelIn(second.path), 3);
    EXPECT_EQ(FilesStartingWith("prefs.sqlite.before-import-").size(), 2u);
}

TEST_F(StoreBackupsTest, ADamagedStoreIsMovedAsideAndTheNewestGoodBackupPlays) {
    {
        const StoreBackups backups(path_);
        for (int level = 4; level <= 6; ++level) {
            auto store = StoreWithLevel(level);
            ASSERT_TRUE(backups.Rotate(*store).ok);
        }
    }
    // SQLite databases begin with a fixed header string, which a run of x does not contain, so
    // this cannot open as a store.
    const std::string damage(8192, 'x');
    WriteBytes(path_, damage);

    SqlitePreferencesBackend backend(path_, 0);
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    ASSERT_EQ(loaded.entries.size(), 1u);
    // Rotating levels 4, 5 and 6 left 6 in slot 1, so that is the level a recovery from the newest
    // copy must give.
    EXPECT_EQ(std::get<std::int32_t>(loaded.entries[0].value), 6);

    const auto aside = FilesStartingWith("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(folder_ + "/" + aside[0]), damage);
    EXPECT_TRUE(Logged("moved it to " + folder_ + "/" + aside[0]));
    EXPECT_TRUE(Logged("starting from the newest good backup, " + path_ + ".backup-1"));
    // The backups themselves are left as they were.
    EXPECT_EQ(LevelIn(path_ + ".backup-1"), 6);
}

TEST_F(StoreBackupsTest, ADamagedBackupIsPassedOverForTheNextGoodOne) {
    {
        const StoreBackups backups(path_);
        for (int level = 4; level <= 5; ++level) {
            auto store = StoreWithLevel(level);
            ASSERT_TRUE(backups.Rotate(*store).ok);
        }
    }
    // Slot 1 held level 5 and slot 2 holds level 4. With slot 1 spoiled, the load below has to
    // come back with 4.
    WriteBytes(path_ + ".backup-1", "not a database at all, just text long enough to be read as a header");
    WriteBytes(path_, std::string(4096, '\0') + "damaged");

    SqlitePreferencesBackend backend(path_, 0);
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(loaded.entries[0].value), 4);
    EXPECT_TRUE(Logged("starting from the newest good backup, " + path_ + ".backup-2"));
}

TEST_F(StoreBackupsTest, WithoutAGoodBackupTheStoreStartsFromDefaults) {
    WriteBytes(path_ + ".backup-1", "garbage, not a store");
    WriteBytes(path_, "also garbage, not a store either");
    SqlitePreferencesBackend backend(path_, 0);
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    // Losing everything still counts as a successful load: ok is true and the entries are empty.
    EXPECT_TRUE(loaded.entries.empty());
    EXPECT_TRUE(Logged(path_ + ".backup-1 is not usable"));
    EXPECT_TRUE(Logged("starting from defaults in a new store"));
    EXPECT_EQ(ReadBytes(path_ + ".backup-1"), "garbage, not a store");
}

TEST_F(StoreBackupsTest, TheLinesARecoveryLogsAreKeptForAStartThatShowsThemElsewhere) {
    WriteBytes(path_, "garbage, not a store");
    {
        SqlitePreferencesBackend backend(path_, 0);
        ASSERT_TRUE(backend.Load().ok);
        const auto aside = FilesStartingWith("prefs.sqlite.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The order is fixed: first where the damaged file went, then what the store starts from.
        ASSERT_EQ(backend.Recovery().size(), 2u);
        EXPECT_NE(backend.Recovery()[0].find("moved it to " + folder_ + "/" + aside[0]), std::string::npos);
        EXPECT_EQ(backend.Recovery()[1],
                  "there is no backup beside " + path_ + "; starting from defaults in a new store.");
        for (const std::string& line : backend.Recovery()) {
            EXPECT_TRUE(Logged("Preferences: " + line)) << line;
        }
    }
    // The new store opens as it was found: nothing to tell.
    SqlitePreferencesBackend again(path_, 0);
    ASSERT_TRUE(again.Load().ok);
    // Recovery tells only of its own backend's Load, so a second backend on the repaired file has
    // no lines.
    EXPECT_TRUE(again.Recovery().empty());
}

TEST_F(StoreBackupsTest, RestoringNeverReplacesAStoreThatIsThere) {
    {
        auto store = StoreWithLevel(9);
        ASSERT_TRUE(StoreBackups(path_).Rotate(*store).ok);
    }
    const std::string before = ReadBytes(path_);
    // A good backup exists in slot 1, so the refusal can only come from the store being present.
    const StoreBackups::Result restored = StoreBackups(path_).RestoreNewest();
    EXPECT_FALSE(restored.ok);
    EXPECT_NE(restored.reason.find("is still there"), std::string::npos) << restored.reason;
    EXPECT_EQ(ReadBytes(path_), before);
}

}  // namespace
}  // namespace corvalen::platform
