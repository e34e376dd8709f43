// The SQLite preferences file on a real disk: durability across reopen, damaged and unusable files,
// and faults while the game runs. Every test works in a folder of its own.
#include "platform/base/Log.h"
#include "support/FileSizeCap.h"
#include "support/FloatBits.h"
#include "support/ForkedChild.h"
#include "support/FullDiskVfs.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;

using testing::Bits;
using testing::FileSizeCap;
using testing::FromBits;
using testing::FullDiskVfs;

// The same size and seed give the same bytes, so a failing test can be repeated. Unsigned
// arithmetic wraps without undefined behaviour. Each byte is taken from bits 16 to 23, since the
// low bits of such a generator repeat after few steps.
std::string Garbage(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// Runs SQL on a file with SQLite directly, as an outside tool or another program would.
void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // An ASSERT in a helper leaves the helper alone: the failure is recorded, but the calling test
    // goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // Copied before the buffer is freed, since the message is printed further down. The result is
    // checked after the close, because a failing ASSERT returns at once and would leave the
    // database open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

class PreferencesSqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log's echo and captured lines are static state shared by all tests. Clearing the
        // lines lets a test demand an empty log, and TearDown turns the echo back on.
        Log::SetEcho(false);
        Log::ClearCapture();
        ASSERT_FALSE(folder_.empty());
        path_ = folder_ + "/prefs.sqlite";
    }

    void TearDown() override { Log::SetEcho(true); }

    // No busy wait: a locked file is reported at once.
    Preferences Open() const { return Preferences(std::make_unique<SqlitePreferencesBackend>(path_, 0)); }

    void Seed() const {
        // This object closes at the end of the function, so a test starts with a saved store that
        // nobody has open.
        Preferences prefs = Open();
        prefs.SetInt("curLvlPlayer", 5);
        prefs.SetString("curMoney", "1234.5");
        prefs.SetFloat("MaximumTimeOffline", 7200.0f);
        ASSERT_TRUE(prefs.Flush());
    }

    // Each default differs from the seeded value (1 against 5, "12" against "1234.5", 3600 against
    // 7200), so a lost key cannot pass unnoticed.
    static void ExpectSeeded(const Preferences& prefs) {
        EXPECT_EQ(prefs.GetInt("curLvlPlayer", 1), 5);
        EXPECT_EQ(prefs.GetString("curMoney", "12"), "1234.5");
        EXPECT_EQ(prefs.GetFloat("MaximumTimeOffline", 3600.0f), 7200.0f);
    }

    // True when a single log line holds all the parts. Parts spread over several lines do not
    // count, which ties a path to its own message.
    static bool Logged(const std::vector<std::string>& parts) {
        for (const std::string& line : Log::Captured()) {
            bool all = true;
            for (const std::string& part : parts) {
                all = all && line.find(part) != std::string::npos;
            }
            if (all) {
                return true;
            }
        }
        return false;
    }

    // Full paths of what was moved aside. A -wal moved along with its store has the same prefix
    // and is listed too.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    std::vector<std::string> PartialFiles() const { return FilesStartingWith("prefs.sqlite.partial-"); }

    // Removed with the test, write rights given back first.
    corvalen::testing::TempFolder temp_{"corvalen-prefs"};
    // Built from temp_, so it must stay declared below it.
    const std::string folder_ = temp_.Path().string();
    std::string path_;
};

TEST_F(PreferencesSqliteTest, EveryKindRoundTripsExactlyAcrossCloseAndReopen) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Floats are held and compared as bit patterns: -0.0f == 0.0f would hide a lost sign, and a
    // NaN is not equal to itself.
    const std::vector<std::uint32_t> floats = {
        Bits(3600.0f),
        Bits(-0.0f),
        Bits(0.1f),
        Bits(std::numeric_limits<float>::denorm_min()),
        Bits(std::numeric_limits<float>::max()),
        Bits(-std::numeric_limits<float>::infinity()),
        0x7FC12345u,  // a NaN with a payload
    };
    // The text with a nul is given its length, 10, or it would end at "nul". The long one has
    // 100,000 characters.
    const std::vector<std::string> texts = {
        "", "12", "1,23456789012346E+18", "Zürich ✓ 駅", std::string("nul\0inside", 10), std::string(100000, 'x')};
    {
        Preferences prefs = Open();
        for (std::size_t i = 0; i < ints.size(); ++i) {
            prefs.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            prefs.SetFloat("float" + std::to_string(i), FromBits(floats[i]));
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            prefs.SetString("text" + std::to_string(i), texts[i]);
        }
        // A key that changes kind between two flushes keeps only its last kind.
        prefs.SetInt("retyped", 3);
        ASSERT_TRUE(prefs.Flush());
        // The key was saved as an int by the flush before. After this one the old value must be
        // gone, which the last two checks of the test confirm.
        prefs.SetString("retyped", "three");
        ASSERT_TRUE(prefs.Flush());
    }
    const Preferences prefs = Open();
    for (std::size_t i = 0; i < ints.size(); ++i) {
        const std::string key = "int" + std::to_string(i);
        EXPECT_EQ(prefs.GetInt(key, 42), ints[i]) << key;
        // Each key is also read as another kind, which must give the default: kinds are not
        // converted into one another.
        EXPECT_EQ(prefs.GetFloat(key, 42.0f), 42.0f) << key;
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "float" + std::to_string(i);
        EXPECT_EQ(Bits(prefs.GetFloat(key, 42.0f)), floats[i]) << key;
        EXPECT_EQ(prefs.GetString(key, "d"), "d") << key;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string key = "text" + std::to_string(i);
        EXPECT_EQ(prefs.GetString(key, "d"), texts[i]) << key;
        EXPECT_EQ(prefs.GetInt(key, 42), 42) << key;
    }
    EXPECT_EQ(prefs.GetString("retyped"), "three");
    EXPECT_EQ(prefs.GetInt("retyped", -1), -1);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(PreferencesSqliteTest, UnflushedWritesAreVisibleButNotDurable) {
    {
        Preferences prefs = Open();
        prefs.SetInt("curLvlPlayer", 2);
        ASSERT_TRUE(prefs.Flush());
        // This value and the next are never flushed, and the object is destroyed at the end of the
        // block. Closing must not save them, so the reopened store still has level 2 and no money.
        prefs.SetInt("curLvlPlayer", 3);
        prefs.SetString("curMoney", "99");
        EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 3);
        EXPECT_EQ(prefs.GetString("curMoney"), "99");
    }
    const Preferences prefs = Open();
    EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 2);
    EXPECT_FALSE(prefs.HasKey("curMoney"));
}

TEST_F(PreferencesSqliteTest, EraseAllIsDurableOnlyOnceFlushed) {
    Seed();
    const std::string before = testing::TempFolder::Read(path_);
    {
        Preferences prefs = Open();
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("curLvlPlayer"));
    }
    // Compared inside EXPECT_TRUE, so that a failure prints the message and not two binary files.
    EXPECT_TRUE(testing::TempFolder::Read(path_) == before) << "an unflushed erase-all changed the file";
    {
        Preferences prefs = Open();
        ExpectSeeded(prefs);
        // The erase and the new key go into one flush. The erase has to be applied first, or it
        // would take the new key with it.
        prefs.DeleteAll();
        prefs.SetInt("IsBuyedStation_31", 1);
        ASSERT_TRUE(prefs.Flush());
    }
    const Preferences prefs = Open();
    EXPECT_FALSE(prefs.HasKey("curLvlPlayer"));
    EXPECT_FALSE(prefs.HasKey("curMoney"));
    EXPECT_FALSE(prefs.HasKey("MaximumTimeOffline"));
    EXPECT_EQ(prefs.GetInt("IsBuyedStation_31"), 1);
}

TEST_F(PreferencesSqliteTest, KeysAndTextsThatLookLikeSqlAreStoredVerbatim) {
    // Quotes, a statement hidden in a key, a placeholder, LIKE wildcards, the empty key and a key
    // with a nul inside (length 7). They stay intact if keys are handled as data and never as part
    // of the SQL text.
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "'); DROP TABLE preferences; --", "x' OR '1'='1", "?1", "%", "_",
        "",     "a\nb",       std::string("nul\0key", 7),
    };
    {
        Preferences prefs = Open();
        for (const std::string& key : keys) {
            prefs.SetString(key, key);
        }
        ASSERT_TRUE(prefs.Flush());
        // Rewriting one of them must touch that key only.
        prefs.SetString("x' OR '1'='1", "changed");
        ASSERT_TRUE(prefs.Flush());
    }
    const Preferences prefs = Open();
    for (const std::string& key : keys) {
        // The one rewritten key has the new value, and each other key still holds itself as its
        // text.
        EXPECT_EQ(prefs.GetString(key, "absent"), key == "x' OR '1'='1" ? "changed" : key) << key;
    }
    // "nul" would exist had a key been cut at its nul byte, and "it" had one been cut at the
    // quote.
    EXPECT_FALSE(prefs.HasKey("nul"));
    EXPECT_FALSE(prefs.HasKey("it"));
}

struct DamagedStore {
    const char* name;
    // Puts the damaged thing at the path. It runs once for each pass of the test, into an emptied
    // folder.
    std::function<void(const std::string& path)> make;
};

class PreferencesDamagedStoreTest : public PreferencesSqliteTest, public ::testing::WithParamInterface<DamagedStore> {};

// Alone, and with a -wal beside it: SQLite replays a -wal into a file it opens and deletes one that does not
// match, so what is kept is a copy made before SQLite saw either.
TEST_P(PreferencesDamagedStoreTest, IsMovedAsideAsFoundWithAMessageAndAFreshStoreWorks) {
    for (const bool withWal : {false, true}) {
        SCOPED_TRACE(withWal ? "with a -wal" : "alone");
        // Both passes share one fixture and one folder, so what the first pass moved aside has to
        // go before the second counts files.
        for (const auto& entry : fs::directory_iterator(folder_)) {
            fs::remove_all(entry.path());
        }
        Log::ClearCapture();
        GetParam().make(path_);
        // In the AFolder case there are no bytes to compare, so for it just the move is checked.
        const bool isFile = fs::is_regular_file(path_);
        const std::string original = isFile ? testing::TempFolder::Read(path_) : std::string();
        const std::string companion = Garbage(512, 7);
        if (withWal) {
            testing::TempFolder::Write(path_ + "-wal", companion);
        }
        {
            Preferences prefs = Open();
            EXPECT_FALSE(prefs.HasKey("curLvlPlayer"));
            const std::vector<std::string> aside = AsideFiles();
            ASSERT_EQ(aside.size(), withWal ? 2u : 1u);
            // With a -wal two names come back in no fixed order. The companion's name is the
            // store's name plus "-wal", so the shorter one is the store.
            const std::string& moved = aside.size() == 1 || aside[0].size() < aside[1].size() ? aside[0] : aside[1];
            EXPECT_TRUE(Logged({path_, "is not a valid preferences store", "moved it to " + moved}));
            if (withWal) {
                EXPECT_TRUE(testing::TempFolder::Read(moved + "-wal") == companion)
                    << "the -wal was changed or left behind";
            }
            if (isFile) {
                EXPECT_TRUE(testing::TempFolder::Read(moved) == original)
                    << "the file was changed before it was moved aside";
            }
            EXPECT_TRUE(PartialFiles().empty());
            prefs.SetInt("curLvlPlayer", 2);
            EXPECT_TRUE(prefs.Flush());
        }
        // Opening again must be silent and find the value saved a moment ago, which shows that the
        // fresh store is valid and that the damage is dealt with once.
        Log::ClearCapture();
        const Preferences prefs = Open();
        EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 2);
        EXPECT_TRUE(Log::Captured().empty());
    }
}

// The damage lies at different depths: bytes that are no database, a sound database with another
// program's table, a layout number without the table, a sound header followed by a broken page,
// and a folder in the file's place.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesDamagedStoreTest,
    ::testing::Values(
        DamagedStore{"GarbageBytes",
                     [](const std::string& path) { testing::TempFolder::Write(path, Garbage(8192, 1)); }},
        DamagedStore{"AnotherProgramsDatabase",
                     [](const std::string& path) { RawSql(path, "CREATE TABLE scores (name TEXT, points INT)"); }},
        DamagedStore{"LayoutWithoutItsTable", [](const std::string& path) { RawSql(path, "PRAGMA user_version = 1"); }},
        DamagedStore{"DamagedTablePage",
                     [](const std::string& path) {
                         {
                             // The inner scope closes the store, so its pages are in the main file
                             // before the bytes are read and changed.
                             Preferences prefs(std::make_unique<SqlitePreferencesBackend>(path, 0));
                             prefs.SetInt("curLvlPlayer", 5);
                             ASSERT_TRUE(prefs.Flush());
                         }
                         // Page 1 holds the header and schema; the table's first page follows it.
                         std::string bytes = testing::TempFolder::Read(path);
                         ASSERT_GE(bytes.size(), 8192u);
                         // Replaces bytes 4096 to 8191, the second page, with as many others. File
                         // size and header stay right, so the damage shows only when the table is
                         // read.
                         bytes.replace(4096, 4096, Garbage(4096, 3));
                         testing::TempFolder::Write(path, bytes);
                     }},
        DamagedStore{"AFolder", [](const std::string& path) { fs::create_directory(path); }}),
    [](const ::testing::TestParamInfo<DamagedStore>& info) { return std::string(info.param.name); });

TEST_F(PreferencesSqliteTest, AStoreInUseByAnotherCopyOfTheGameIsLeftAlone) {
    Seed();
    Preferences first = Open();
    // Opening is enough to claim the store: the first copy has written nothing yet when the second
    // is refused.
    Preferences second = Open();

    EXPECT_TRUE(Logged({path_, "another Corvalen is running"}));
    EXPECT_FALSE(second.HasKey("curLvlPlayer"));
    second.SetInt("curLvlPlayer", 1);
    // The refused copy runs on with values in memory, but its flush must fail, or its level 1
    // would overwrite the real game.
    EXPECT_FALSE(second.Flush());
    EXPECT_TRUE(Logged({"could not save", path_}));

    first.SetInt("curLvlVagon_1", 2);
    EXPECT_TRUE(first.Flush());
    // A store that is locked is not a damaged one, so nothing may be moved aside.
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferencesSqliteTest, AStoreOfANewerLayoutIsLeftAlone) {
    Seed();
    RawSql(path_, "PRAGMA user_version = 2");
    // Read after the layout number was raised, so the comparison at the end covers what opening
    // and flushing do and not the change made here.
    const std::string before = testing::TempFolder::Read(path_);
    {
        Preferences prefs = Open();
        EXPECT_TRUE(Logged({path_, "newer version"}));
        EXPECT_FALSE(prefs.HasKey("curLvlPlayer"));
        prefs.SetInt("curLvlPlayer", 1);
        EXPECT_FALSE(prefs.Flush());
    }
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(testing::TempFolder::Read(path_) == before) << "a store of a newer layout was changed";
}

TEST_F(PreferencesSqliteTest, AStoreInAReadOnlyFolderIsLeftAloneWithAPermissionMessage) {
    Seed();
    // Files in the folder can still be read, but none can be created or removed there, such as the
    // journal SQLite keeps beside a store.
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
    const std::string probe = folder_ + "/probe";
    // Tries a real write instead of asking for the user's id, since root is not held back by
    // permission bits. The probe is removed before the test is skipped.
    if (std::ofstream(probe).good()) {
        std::remove(probe.c_str());
        GTEST_SKIP() << "a read-only folder does not stop this user (root): the write fault is covered by the "
                        "full-disk tests";
    }
    {
        Preferences prefs = Open();
        EXPECT_TRUE(Logged({path_, "check the permissions of", folder_}));
        EXPECT_FALSE(prefs.HasKey("curLvlPlayer"));
        prefs.SetInt("curLvlPlayer", 1);
        EXPECT_FALSE(prefs.Flush());
    }
    // Write rights must be back before the last check opens the store as usual.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    EXPECT_TRUE(AsideFiles().empty());
    ExpectSeeded(Open());
}

TEST_F(PreferencesSqliteTest, AFailedWriteKeepsTheValuesAndTheNextFlushAfterTheFaultSucceeds) {
    Seed();
    {
        Preferences prefs = Open();
        prefs.SetInt("curLvlPlayer", 6);
        prefs.SetString("curMoney", "2000");
        {
            // The cap holds for this block, so the flush after it meets a working disk again.
            const FileSizeCap diskFull(0);
            EXPECT_FALSE(prefs.Flush());
        }
        EXPECT_TRUE(Logged({"could not save", path_}));
        EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 6);
        // Both changed keys are still waiting. The next flush has to carry them along with the one
        // set after the fault.
        EXPECT_EQ(prefs.PendingCount(), 2u);
        prefs.SetInt("curLvlSpeed_1", 3);
        EXPECT_TRUE(prefs.Flush());
    }
    const Preferences prefs = Open();
    EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 6);
    EXPECT_EQ(prefs.GetString("curMoney"), "2000");
    EXPECT_EQ(prefs.GetInt("curLvlSpeed_1"), 3);
}

TEST_F(PreferencesSqliteTest, AFailedFlushMakesNothingOfItsBatchDurable) {
    Seed();
    {
        Preferences prefs = Open();
        prefs.DeleteAll();
        prefs.SetInt("curLvlSpeed_1", 3);
        // Declared after prefs and so destroyed before it: the cap is lifted by the time the store
        // closes. Even then the failed batch must not reach the file.
        const FileSizeCap diskFull(0);
        EXPECT_FALSE(prefs.Flush());
    }
    const Preferences prefs = Open();
    // The batch held an erase-all and a new key. Finding the old values and no new key shows that
    // neither half was applied.
    ExpectSeeded(prefs);
    EXPECT_FALSE(prefs.HasKey("curLvlSpeed_1"));
}

// The ways a disk says it has no room, and one failing disk that is not full, with SQLite's words for each.
struct DiskFault {
    FullDiskVfs::Fault fault;
    const char* what;
    // Whether the message must speak of a full disk and ask for space. If false, it must pass on
    // SQLite's words alone.
    bool full;
};
// Lack of room arrives in two forms: as SQLite's own "full" result, or as an I/O error whose
// system message tells the cause. The first three rows must be treated alike. The last is an I/O
// error too, but must not be blamed on missing space.
const DiskFault DiskFaults[] = {
    {FullDiskVfs::Fault::Full, "database or disk is full", true},
    {FullDiskVfs::Fault::NoSpace, "disk I/O error: No space left on device", true},
    {FullDiskVfs::Fault::OverQuota, "disk I/O error: Disk quota exceeded", true},
    {FullDiskVfs::Fault::Broken, "disk I/O error: Input/output error", false},
};

class PreferencesFullDiskTest : public PreferencesSqliteTest {
protected:
    void SetUp() override {
        PreferencesSqliteTest::SetUp();
        FullDiskVfs::Register();
    }
    void TearDown() override {
        // The fault is static state, so it is cleared even after a test that stopped halfway, or
        // the next one would start on a failing disk.
        FullDiskVfs::Fail(FullDiskVfs::Fault::None);
        PreferencesSqliteTest::TearDown();
    }

    // A folder of its own for each case, and the store in it on the faulty file system.
    std::string CaseStore(const DiskFault& fault) const {
        // The fault's number is part of the folder's name, so files left by one case do not show
        // up in another's listing.
        const std::string folder = folder_ + "/case-" + std::to_string(static_cast<int>(fault.fault));
        fs::create_directories(folder);
        return folder + "/prefs.sqlite";
    }
    static Preferences OpenOn(const std::string& path) {
        return Preferences(std::make_unique<SqlitePreferencesBackend>(path, 0, FullDiskVfs::Name));
    }
    static std::vector<std::string> FilesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted, because the listing comes in no fixed order and is compared with literal lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PreferencesFullDiskTest, ASavePointOnAFullDiskNamesTheDiskAndItsFolderAndTheNextOneSucceeds) {
    for (const DiskFault& fault : DiskFaults) {
        const std::string path = CaseStore(fault);
        const std::string folder = fs::path(path).parent_path().string();
        {
            Preferences prefs = OpenOn(path);
            prefs.SetInt("curLvlPlayer", 5);
            // The first save has room, so the fault below strikes a store that already exists.
            ASSERT_TRUE(prefs.Flush()) << fault.what;
            prefs.SetInt("curLvlPlayer", 6);
            prefs.SetString("curMoney", "2000");
            Log::ClearCapture();
            FullDiskVfs::Fail(fault.fault);
            EXPECT_FALSE(prefs.Flush()) << fault.what;
            // Shows that the injected fault was really met. Without it, the flush might have
            // failed for some other reason.
            EXPECT_GT(FullDiskVfs::Failures(), 0) << fault.what;
            FullDiskVfs::Fail(FullDiskVfs::Fault::None);
            const std::string expected = "Preferences: could not save: " +
                                         (fault.full ? "the disk holding " + folder + " is full (" + fault.what +
                                                           " while writing " + path + "); free some space there"
                                                     : std::string(fault.what) + " while writing " + path) +
                                         ". The changes are kept and saving is tried again at the next save.";
            // The whole log must be this one line, so a second message about the same failure
            // would fail the test too.
            EXPECT_EQ(Log::Captured(), std::vector<std::string>{expected});
            // Room again: the kept changes are saved at the next save point.
            EXPECT_TRUE(prefs.Flush()) << fault.what;
        }
        // Closed, the store stands alone: no journal or index beside it.
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"prefs.sqlite"}) << fault.what;
        const Preferences prefs = OpenOn(path);
        EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 6) << fault.what;
        EXPECT_EQ(prefs.GetString("curMoney"), "2000") << fault.what;
    }
}

TEST_F(PreferencesFullDiskTest, AStoreThatCannotBeMadeOnAFullDiskIsNamedWithTheFix) {
    for (const DiskFault& fault : DiskFaults) {
        const std::string path = CaseStore(fault);
        // The backend is used directly, because Load returns the reason that is compared word for
        // word.
        SqlitePreferencesBackend backend(path, 0, FullDiskVfs::Name);
        FullDiskVfs::Fail(fault.fault);
        const auto loaded = backend.Load();
        // Cleared before the checks, so that nothing after this line still runs on the failing
        // disk.
        FullDiskVfs::Fail(FullDiskVfs::Fault::None);
        EXPECT_FALSE(loaded.ok) << fault.what;
        const std::string folder = fs::path(path).parent_path().string();
        EXPECT_EQ(loaded.reason, fault.full
                                     ? "the disk holding " + folder + " is full (" + fault.what + " while opening " +
                                           path + "); free some space there and start the game again"
                                     : path + " could not be opened (" + fault.what + ")");
    }
}

TEST_F(PreferencesFullDiskTest, ACopyThatFailsOnAFullDiskIsNamedAndLeavesNothingBehind) {
    for (const DiskFault& fault : DiskFaults) {
        const std::string path = CaseStore(fault);
        const std::string folder = fs::path(path).parent_path().string();
        {
            Preferences prefs = OpenOn(path);
            prefs.SetInt("curLvlPlayer", 5);
            ASSERT_TRUE(prefs.Flush());
        }
        SqlitePreferencesBackend backend(path, 0, FullDiskVfs::Name);
        // The store has to be open before it can be copied. From here on its own -wal lies in the
        // folder, which is why the listings below include it.
        ASSERT_TRUE(backend.Load().ok);
        const std::string target = path + ".backup-new";
        // The whole disk full, then only the copy's journals: the copy's own file took its pages, its companions no
        // more. Either way the copy is refused and nothing of it stays.
        for (const int kinds : {FullDiskVfs::EveryFile, FullDiskVfs::EveryFile & ~FullDiskVfs::StoreFile}) {
            FullDiskVfs::Fail(fault.fault, kinds);
            const auto copied = backend.CopyTo(target);
            const long failures = FullDiskVfs::Failures();
            FullDiskVfs::Fail(FullDiskVfs::Fault::None);
            // Fatal, because a pass in which no write failed would say nothing about how a failed
            // copy is cleaned up.
            ASSERT_GT(failures, 0) << fault.what << " " << kinds;
            EXPECT_FALSE(copied.ok) << fault.what;
            const std::string how = "copying " + path + " to " + target + ": " + fault.what;
            EXPECT_EQ(copied.reason,
                      fault.full ? "the disk holding " + folder + " is full (" + how + "); free some space there"
                                 : "cannot copy " + path + " to " + target + " (" + fault.what +
                                       "); check the free space and the permissions of " + folder);
            // These two belong to the open store. Neither the target nor a companion of it may
            // remain.
            EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"prefs.sqlite", "prefs.sqlite-wal"})) << fault.what;
        }
        // No room for a WAL index: the copy needs none, so it is made whole and stands alone.
        FullDiskVfs::Fail(fault.fault, FullDiskVfs::IndexFile);
        const auto copied = backend.CopyTo(target);
        FullDiskVfs::Fail(FullDiskVfs::Fault::None);
        EXPECT_TRUE(copied.ok) << fault.what << ": " << copied.reason;
        // In this sorted list "-wal" comes before ".backup-new", because '-' sorts before '.'. No
        // companion of the copy is listed.
        EXPECT_EQ(FilesIn(folder),
                  (std::vector<std::string>{"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite.backup-new"}))
            << fault.what;
        std::string why;
        EXPECT_TRUE(StoreBackups::IsGoodStore(target, why)) << why;
    }
}

TEST_F(PreferencesFullDiskTest, AJournalLeftByAFullDiskKeepsItsSavesAndIsFoldedInAtTheNextStart) {
    const std::string path = CaseStore(DiskFaults[0]);
    const std::string folder = fs::path(path).parent_path().string();
    {
        Preferences prefs = OpenOn(path);
        prefs.SetInt("curLvlPlayer", 5);
        ASSERT_TRUE(prefs.Flush());
        // The journal still takes the save point; the store file itself has no room left for it.
        FullDiskVfs::Fail(FullDiskVfs::Fault::Full, FullDiskVfs::StoreFile);
        prefs.SetInt("curLvlPlayer", 7);
        ASSERT_TRUE(prefs.Flush());
    }
    // Closing could not move the journal into the store, so the journal holds the last save point and stays.
    EXPECT_GT(FullDiskVfs::Failures(), 0);
    FullDiskVfs::Fail(FullDiskVfs::Fault::None);
    // Precondition for the rest: the last save exists in the -wal alone, so deleting that file
    // would lose level 7.
    ASSERT_TRUE(fs::exists(path + "-wal"));
    EXPECT_GT(fs::file_size(path + "-wal"), 0u);
    {
        // The next start, with room again, reads it back; closed, the store holds it alone.
        const Preferences prefs = OpenOn(path);
        EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 7);
    }
    // This time the close could move the journal into the store, and the file beside it is gone.
    // The next line reads the value from the store file alone.
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"prefs.sqlite"});
    EXPECT_EQ(OpenOn(path).GetInt("curLvlPlayer"), 7);
}

TEST_F(PreferencesSqliteTest, AStoreRemovedWhileRunningFailsEveryFlushAndIsNotRecreated) {
    Seed();
    Preferences prefs = Open();
    // Removes the name while the store is still open. The open handle would go on working on a
    // file nobody can find again, so a flush reported as successful would be a lost save.
    ASSERT_EQ(std::remove(path_.c_str()), 0);
    prefs.SetInt("curLvlPlayer", 6);

    EXPECT_FALSE(prefs.Flush());
    // Asked twice, to show that the failure lasts and that the first attempt did not put a new
    // file in place.
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(Logged({"could not save", path_ + " was removed while the game was running"}));
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 6);
}

// Another database's companion, made by SQLite itself while that database is open: a -wal of one in WAL mode,
// or the rollback journal of a transaction that spilled to disk.
struct ForeignCompanion {
    const char* name;
    // Joined to a database's path to give its companion's path, both where it is made and where it
    // is planted.
    const char* suffix;
    const char* sql;
};

class PreferencesForeignCompanionTest : public PreferencesSqliteTest,
                                        public ::testing::WithParamInterface<ForeignCompanion> {};

TEST_P(PreferencesForeignCompanionTest, BesideAnIntactStoreIsSetAsideAndTheStoresGameIsKept) {
    Seed();
    // Bytes of the closed store, to show later that nothing of the planted companion was applied
    // to it.
    const std::string intact = testing::TempFolder::Read(path_);
    const std::string other = folder_ + "/other.db";
    std::string companion;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // Read while the other database is still open, since a normal close removes the companion.
        companion = testing::TempFolder::Read(other + GetParam().suffix);
        // More than 512 bytes, so there is content to replay and not just a short header.
        ASSERT_GT(companion.size(), 512u);
        // Closing would check the -wal point into the database or roll the journal back: the process dies first.
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(0);
        }
        sqlite3_close(db);
    }
    // Planted under the name SQLite looks for, so the store seems to have a companion of its own.
    testing::TempFolder::Write(path_ + GetParam().suffix, companion);

    {
        const Preferences prefs = Open();
        ExpectSeeded(prefs);
    }
    EXPECT_TRUE(testing::TempFolder::Read(path_) == intact)
        << "the store was changed by the other database's companion";
    EXPECT_FALSE(fs::exists(path_ + GetParam().suffix));
    const std::vector<std::string> stray = FilesStartingWith("prefs.sqlite.stray-");
    ASSERT_EQ(stray.size(), 1u);
    // The kept file still ends in its suffix. For "-journal", 8 characters, the last 8 of the name
    // are compared.
    EXPECT_EQ(stray[0].substr(stray[0].size() - std::strlen(GetParam().suffix)), GetParam().suffix);
    EXPECT_TRUE(testing::TempFolder::Read(stray[0]) == companion) << "the companion was not kept as it was found";
    EXPECT_TRUE(Logged({path_ + GetParam().suffix + " beside " + path_ + " does not belong to it", stray[0]}));
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(PartialFiles().empty());

    Log::ClearCapture();
    // The next start finds the values again and logs nothing: the companion was dealt with once
    // and for all.
    ExpectSeeded(Open());
    EXPECT_TRUE(Log::Captured().empty());
}

// Switching off the automatic checkpoint keeps the changes in the -wal. The second case has the
// same table as a real store, so a matching table cannot be the test of belonging. In the third, a
// cache of one page makes the open transaction on about 160,000 bytes of text spill to disk, and
// without a COMMIT its journal stays needed for a rollback.
INSTANTIATE_TEST_SUITE_P(
    Companions, PreferencesForeignCompanionTest,
    ::testing::Values(
        ForeignCompanion{"AnotherDatabasesWal", "-wal",
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                         "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('x', 1);"
                         "INSERT INTO scores VALUES ('y', 2);"},
        ForeignCompanion{"AnotherGameStoresWal", "-wal",
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                         "value NOT NULL) WITHOUT ROWID; CREATE TABLE more (a, b); CREATE INDEX more_a ON more (a);"
                         "INSERT INTO more VALUES (1, 2);"},
        ForeignCompanion{"AnotherDatabasesHotJournal", "-journal",
                         "PRAGMA cache_size = 1; CREATE TABLE scores (name TEXT, points INT);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                         " INSERT INTO scores SELECT printf('%0400d', i), i FROM n;"
                         "BEGIN; UPDATE scores SET points = points + 1, name = name || 'x';"}),
    [](const ::testing::TestParamInfo<ForeignCompanion>& info) { return std::string(info.param.name); });

TEST_F(PreferencesSqliteTest, ItsOwnWalLeftByAKilledGameIsReplayedAndNothingIsSetAside) {
    Seed();
    ASSERT_EQ(corvalen::testing::ForkedChild::Run([&] {
                  Preferences prefs = Open();
                  prefs.SetInt("curLvlPlayer", 9);
                  ::_exit(prefs.Flush() ? 0 : 1);  // no close: the save stays in the -wal, as after a kill
              }),
              0);
    // Without a filled -wal the test would prove nothing, since level 9 has to come from there.
    ASSERT_GT(fs::file_size(path_ + "-wal"), 0u);

    const Preferences prefs = Open();
    EXPECT_EQ(prefs.GetInt("curLvlPlayer"), 9);
    // The replayed save changed one key, so this one comes from the earlier save.
    EXPECT_EQ(prefs.GetString("curMoney"), "1234.5");
    // Recovering its own journal is ordinary work: no message, and nothing set aside.
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(FilesStartingWith("prefs.sqlite.stray-").empty());
    EXPECT_TRUE(PartialFiles().empty());
}

TEST_F(PreferencesSqliteTest, AStoreAnotherProcessHasOpenIsNotTouched) {
    Seed();
    int ready[2];
    int done[2];
    // Two pipes, one for each direction: ready tells the parent that the child has saved, done
    // tells the child that it may end.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        Preferences prefs = Open();
        prefs.SetInt("curLvlPlayer", 8);
        const char sent = prefs.Flush() ? 'y' : 'n';
        char got = 0;
        // After reporting, the child blocks in this read with its store still open, which keeps
        // the store in use while the parent tries to load it.
        if (::write(ready[1], &sent, 1) != 1 || ::read(done[0], &got, 1) < 0) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    char sent = 0;
    // Waits until the child has opened the store and saved. Reading the files sooner would race
    // with its writes.
    ASSERT_EQ(::read(ready[0], &sent, 1), 1);
    ASSERT_EQ(sent, 'y');
    const std::string store = testing::TempFolder::Read(path_);
    const std::string wal = testing::TempFolder::Read(path_ + "-wal");
    // The child's save is still in the -wal, so a load that replayed or removed it would show in
    // the comparison below.
    ASSERT_FALSE(wal.empty());

    SqlitePreferencesBackend backend(path_, 0);
    // The backend waits 0 for a lock, so the refusal comes at once and the child can stay blocked
    // meanwhile.
    const auto loaded = backend.Load();
    EXPECT_FALSE(loaded.ok);
    EXPECT_NE(loaded.reason.find("another Corvalen is running"), std::string::npos) << loaded.reason;
    EXPECT_TRUE(testing::TempFolder::Read(path_) == store);
    EXPECT_TRUE(testing::TempFolder::Read(path_ + "-wal") == wal);
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(PartialFiles().empty());

    const char go = 'x';
    ASSERT_EQ(::write(done[1], &go, 1), 1);
    int status = 0;
    // The child must be gone before the last check, because while it lives it holds the store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const int end : {ready[0], ready[1], done[0], done[1]}) {
        ::close(end);
    }
    // The child ended without closing its store, so level 8 is recovered from the -wal that the
    // refused load left alone.
    EXPECT_EQ(Open().GetInt("curLvlPlayer"), 8);
}

}  // namespace
}  // namespace corvalen::platform
