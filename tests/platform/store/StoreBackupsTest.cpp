// The store's kept copies on a real disk: three rotated ones, dated ones that never overwrite, and a damaged
// store replaced by the newest copy that still checks out, with the damaged file kept byte for byte.
#include "platform/base/Log.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "support/ForkedChild.h"
#include "support/StopAtWriteVfs.h"
#include "support/TempFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;

// Drives StoreBackups and SqlitePreferencesBackend against one prefs.sqlite in a temporary folder.
// A typical test commits a player level as a marker, has copies made through the open backend,
// then damages, empties or removes the store file and calls Load, which does the recovery. The
// level read back tells which copy was used, while file names, raw bytes, captured log lines and
// the Recovery() text tell what was done and said on the way. The log capture is reached through
// static calls and outlives a test, so SetUp clears it. A backend is closed before the test
// overwrites its store file.
class StoreBackupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        // A fatal failure here keeps the test body from running. With an empty folder name, path_
        // would be "/prefs.sqlite", at the root of the disk.
        ASSERT_FALSE(temp_.Path().empty());
    }

    void TearDown() override { Log::SetEcho(true); }

    // Writes the player level into the store at path_ and keeps the open backend for copying.
    std::unique_ptr<SqlitePreferencesBackend> StoreWithLevel(int level) const {
        // Load comes before Commit, as in a real start, so an existing store is opened and its
        // level replaced rather than a new file made. The checks are EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        auto backend = std::make_unique<SqlitePreferencesBackend>(path_, 0);
        EXPECT_TRUE(backend->Load().ok);
        EXPECT_TRUE(backend->Commit(false, {{"curLvlPlayer", std::int32_t{level}}}).ok);
        return backend;
    }

    // The player level a store file holds, read as the game reads it; 0 when the file does not open.
    static int LevelIn(const std::string& path) {
        // Load does all the work of a start, not just reading: it also removes leftover partial
        // files beside the store, and the test with killed copies counts on that.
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
        // The store opened but holds no level, which is kept apart from the 0 of a store that
        // would not open.
        return -1;
    }

    // Matches part of a line, so callers can leave out what varies, such as the time in a file
    // name. It searches everything captured since the last ClearCapture.
    static bool Logged(const std::string& part) {
        for (const std::string& line : Log::Captured()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Looks only at the folder's own entries, and in no fixed order, so callers compare counts or
    // take element 0 after checking that there is exactly one.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

    // These three are initialised in the order declared, each from the one before, so they must
    // stay in this order.
    corvalen::testing::TempFolder temp_{"corvalen-backups"};
    std::string folder_ = temp_.Path().string();
    std::string path_ = folder_ + "/prefs.sqlite";
};

// Five rotations into three places: after the fifth, places 1, 2 and 3 hold levels 5, 4 and 3, and
// levels 1 and 2 have dropped off the end.
TEST_F(StoreBackupsTest, RotationKeepsTheLastThreeStoresNewestFirst) {
    const StoreBackups backups(path_);
    for (int level = 1; level <= 5; ++level) {
        // Each round opens the same file again and closes it at the end of the round, so a copy is
        // made from a freshly opened store every time.
        auto store = StoreWithLevel(level);
        const StoreBackups::Result kept = backups.Rotate(*store);
        ASSERT_TRUE(kept.ok) << kept.reason;
        EXPECT_EQ(kept.path, backups.RotatedPath(1));
    }
    ASSERT_EQ(backups.Existing().size(), 3u);
    EXPECT_EQ(LevelIn(backups.RotatedPath(1)), 5);
    EXPECT_EQ(LevelIn(backups.RotatedPath(2)), 4);
    EXPECT_EQ(LevelIn(backups.RotatedPath(3)), 3);
    // Neither a fourth place nor a file under the .backup-new name may be left once the rotations
    // are done.
    EXPECT_FALSE(fs::exists(path_ + ".backup-4"));
    EXPECT_FALSE(fs::exists(path_ + ".backup-new"));
}

// In SQLite's write-ahead mode the latest commits can sit in the -wal file, so a copy that needed
// one would lose data when moved or restored by itself.
TEST_F(StoreBackupsTest, ACopyStandsAloneWithoutJournalFiles) {
    auto store = StoreWithLevel(7);
    const StoreBackups backups(path_);
    ASSERT_TRUE(backups.Rotate(*store).ok);
    const std::string copy = backups.RotatedPath(1);
    // Checked before IsGoodStore and LevelIn open the copy, because opening a database can create
    // such files.
    EXPECT_FALSE(fs::exists(copy + "-wal"));
    EXPECT_FALSE(fs::exists(copy + "-shm"));
    std::string why;
    EXPECT_TRUE(StoreBackups::IsGoodStore(copy, why)) << why;
    // The store in use is still the game's: the copy took nothing from it.
    EXPECT_TRUE(store->Commit(false, {{"curLvlPlayer", std::int32_t{8}}}).ok);
    // The store has moved on to level 8, so a 7 here shows that the copy does not follow later
    // commits.
    EXPECT_EQ(LevelIn(copy), 7);
}

// Both copies carry the same label and are made moments apart, so a name built from the label and
// a coarse time alone could clash. The level changes from 2 to 3 in between, which shows that each
// path holds its own state and that the second copy did not replace the first.
TEST_F(StoreBackupsTest, DatedCopiesNeverOverwriteEachOther) {
    const StoreBackups backups(path_);
    auto store = StoreWithLevel(2);
    const StoreBackups::Result first = backups.KeepDated(*store, "before-import");
    ASSERT_TRUE(store->Commit(false, {{"curLvlPlayer", std::int32_t{3}}}).ok);
    const StoreBackups::Result second = backups.KeepDated(*store, "before-import");
    ASSERT_TRUE(first.ok && second.ok) << first.reason << second.reason;
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(LevelIn(first.path), 2);
    EXPECT_EQ(LevelIn(second.path), 3);
    EXPECT_EQ(FilesStartingWith("prefs.sqlite.before-import-").size(), 2u);
}

// Levels 4, 5 and 6 are rotated in, so .backup-1 holds 6. The store is then overwritten with bytes
// that lack an SQLite header, and a plain Load must bring back 6.
TEST_F(StoreBackupsTest, ADamagedStoreIsMovedAsideAndTheNewestGoodBackupPlays) {
    {
        const StoreBackups backups(path_);
        for (int level = 4; level <= 6; ++level) {
            auto store = StoreWithLevel(level);
            ASSERT_TRUE(backups.Rotate(*store).ok);
        }
    }
    const std::string damage(8192, 'x');
    testing::TempFolder::Write(path_, damage);

    SqlitePreferencesBackend backend(path_, 0);
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    // Exactly one entry: the restored store holds the level and nothing added by the recovery.
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(loaded.entries[0].value), 6);

    const auto aside = FilesStartingWith("prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Comparing the whole content shows that the damaged file was moved and not repaired or cut
    // short on the way.
    EXPECT_EQ(testing::TempFolder::Read(folder_ + "/" + aside[0]), damage);
    EXPECT_TRUE(Logged("moved it to " + folder_ + "/" + aside[0]));
    EXPECT_TRUE(Logged("starting from the newest good backup, " + path_ + ".backup-1"));
    // The backups themselves are left as they were.
    EXPECT_EQ(LevelIn(path_ + ".backup-1"), 6);
}

// After two rotations .backup-1 holds level 5 and .backup-2 holds 4. With the first one ruined,
// the search has to go on to the second, so the level is 4 and not 5.
TEST_F(StoreBackupsTest, ADamagedBackupIsPassedOverForTheNextGoodOne) {
    {
        const StoreBackups backups(path_);
        for (int level = 4; level <= 5; ++level) {
            auto store = StoreWithLevel(level);
            ASSERT_TRUE(backups.Rotate(*store).ok);
        }
    }
    testing::TempFolder::Write(path_ + ".backup-1",
                               "not a database at all, just text long enough to be read as a header");
    // The length is given for the zero bytes, so the string really holds them: 4096 zeros and 7
    // letters, 4103 bytes. The file is therefore damaged rather than empty, which is reported
    // differently.
    testing::TempFolder::Write(path_, std::string(4096, '\0') + "damaged");

    SqlitePreferencesBackend backend(path_, 0);
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    ASSERT_EQ(loaded.entries.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(loaded.entries[0].value), 4);
    EXPECT_TRUE(Logged("starting from the newest good backup, " + path_ + ".backup-2"));
}

// Load still succeeds when nothing can be restored: it gives an empty set of entries. The unusable
// backup is named in the log but neither changed nor removed.
TEST_F(StoreBackupsTest, WithoutAGoodBackupTheStoreStartsFromDefaults) {
    testing::TempFolder::Write(path_ + ".backup-1", "garbage, not a store");
    testing::TempFolder::Write(path_, "also garbage, not a store either");
    SqlitePreferencesBackend backend(path_, 0);
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    EXPECT_TRUE(loaded.entries.empty());
    EXPECT_TRUE(Logged(path_ + ".backup-1 is not usable"));
    EXPECT_TRUE(Logged("starting from defaults in a new store"));
    EXPECT_EQ(testing::TempFolder::Read(path_ + ".backup-1"), "garbage, not a store");
}

// What a start finds where the store should be, beside the backups it may or may not have.
struct FoundStore {
    // Becomes the last part of the test's name, so it must be unique among the cases and use only
    // letters, digits and underscores.
    const char* name;
    // Backups of levels 4, 5 and 6 (the newest) are kept first when set; then the store is made as found.
    bool withBackups;
    // Called with the store's path after any file there has been removed, so a function that does
    // nothing stands for a missing store.
    std::function<void(const std::string& store)> make;
    // The level the store holds after the start: the newest backup's, or none of a new game (-1).
    int level;
    // The one line the player is told, with TIME for the newest backup's time.
    const char* told;
    // What the log says besides, each part with STORE for the store's path.
    std::vector<std::string> logged;
};

// Takes the folder and helpers from the plain fixture and adds only the parameter, so the TEST_F
// cases are not run once for each FoundStore.
class StoreFoundTest : public StoreBackupsTest, public ::testing::WithParamInterface<FoundStore> {};

// Replaces every mark, working on its own copy of the text. The mark must not be empty, since an
// empty one is found at every position and the loop might not end.
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    // The search goes on behind the inserted text, so a replacement that itself contains the mark,
    // such as a folder path with STORE in it, is not replaced again without end.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

// Runs two starts for each case. The first must recover, tell the player one sentence and log the
// paths; the second must find an ordinary store and say nothing.
TEST_P(StoreFoundTest, StartsFromTheNewestGoodBackupAndSaysSoInThePlayersWordsAndWithPathsInTheLog) {
    const FoundStore& found = GetParam();
    std::vector<std::string> kept;
    if (found.withBackups) {
        const StoreBackups backups(path_);
        for (int level = 4; level <= 6; ++level) {
            auto store = StoreWithLevel(level);
            ASSERT_TRUE(backups.Rotate(*store).ok);
        }
        // Places are numbered from 1 while kept is indexed from 0, so kept[0] is the content of
        // .backup-1. Without backups kept stays empty and the later comparison has nothing to do.
        for (int number = 1; number <= StoreBackups::Kept; ++number) {
            kept.push_back(testing::TempFolder::Read(backups.RotatedPath(number)));
        }
    }
    // Without backups no store was ever made, and remove then just returns false.
    std::filesystem::remove(path_);
    found.make(path_);
    // Taken before the start, so the sentence is compared with the backup's time as it was before
    // the recovery touched anything.
    const std::string time = StoreBackups::WrittenAt(path_ + ".backup-1");
    {
        SqlitePreferencesBackend backend(path_, 0);
        const auto loaded = backend.Load();
        ASSERT_TRUE(loaded.ok) << loaded.reason;
        if (found.level < 0) {
            EXPECT_TRUE(loaded.entries.empty());
        } else {
            ASSERT_EQ(loaded.entries.size(), 1u);
            EXPECT_EQ(std::get<std::int32_t>(loaded.entries[0].value), found.level);
        }
        // Only a start from a backup counts as restored: true for level 6, false for the -1 of a
        // new game.
        EXPECT_EQ(backend.Restored(), found.level > 0);
        // Checked as fatal because the next line reads element 0.
        ASSERT_EQ(backend.Recovery().size(), 1u);
        EXPECT_EQ(backend.Recovery()[0], Replaced(found.told, "TIME", time));
        for (const std::string& part : found.logged) {
            EXPECT_TRUE(Logged(Replaced(part, "STORE", path_))) << part;
        }
        // Holds for the whole capture, not just the expected parts, since a reason taken from
        // SQLite may contain line breaks.
        for (const std::string& line : Log::Captured()) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
    // The backups are as they were, and the store opens as it is from now on: nothing more to tell.
    for (std::size_t at = 0; at < kept.size(); ++at) {
        // Compares raw bytes and not levels, so even a change that leaves the entries alone would
        // show.
        EXPECT_EQ(testing::TempFolder::Read(StoreBackups(path_).RotatedPath(static_cast<int>(at) + 1)), kept[at]) << at;
    }
    // Drops the lines of the first start, so the empty capture expected at the end speaks for the
    // second start alone.
    Log::ClearCapture();
    SqlitePreferencesBackend again(path_, 0);
    ASSERT_TRUE(again.Load().ok);
    EXPECT_TRUE(again.Recovery().empty());
    EXPECT_FALSE(again.Restored());
    EXPECT_TRUE(Log::Captured().empty());
}

// The four cases with backups all end at level 6, from .backup-1. The two without them end at -1
// and differ in the reason given: no backup at all, or one that is not a store. The function at
// the end turns each name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoreFoundTest,
    ::testing::Values(
        FoundStore{"Missing",
                   true,
                   [](const std::string&) {},
                   6,
                   "Your saved game was not found, so the game started from its backup of TIME.",
                   {"Preferences: STORE is missing.",
                    "Preferences: starting from the newest good backup, STORE.backup-1 (saved "}},
        FoundStore{"Empty",
                   true,
                   [](const std::string& store) { testing::TempFolder::Write(store, ""); },
                   6,
                   "Your saved game was empty, so the game started from its backup of TIME.",
                   {"Preferences: STORE is empty (0 bytes).", "starting from the newest good backup, STORE.backup-1"}},
        FoundStore{"EmptyWithAJournal",
                   true,
                   [](const std::string& store) {
                       testing::TempFolder::Write(store, "");
                       // SQLite looks for a rollback journal by the database's name, so one left
                       // here would sit beside the restored store as if it belonged to it. The
                       // expected log line therefore has it moved away too.
                       testing::TempFolder::Write(store + "-journal", "the rest of a start that was killed");
                   },
                   6,
                   "Your saved game was empty, so the game started from its backup of TIME.",
                   {"Preferences: STORE is empty (0 bytes); moved STORE-journal beside it to STORE.corrupt-",
                    "starting from the newest good backup, STORE.backup-1"}},
        FoundStore{"Damaged",
                   true,
                   [](const std::string& store) { testing::TempFolder::Write(store, std::string(5000, '#')); },
                   6,
                   "Your saved game could not be read, so the game started from its backup of TIME; the damaged file "
                   "is kept.",
                   {"Preferences: STORE is not a valid preferences store (it is not an SQLite database); moved it "
                    "to STORE.corrupt-",
                    "starting from the newest good backup, STORE.backup-1"}},
        FoundStore{"DamagedWithoutBackups",
                   false,
                   [](const std::string& store) { testing::TempFolder::Write(store, "garbage, not a store"); },
                   -1,
                   "Your saved game could not be read and there is no good backup of it, so a new game started; the "
                   "damaged file is kept.",
                   {"moved it to STORE.corrupt-",
                    "Preferences: there is no backup beside STORE; starting from defaults in a new store."}},
        FoundStore{"EmptyBesideBackupsThatAreNotStores",
                   false,
                   [](const std::string& store) {
                       testing::TempFolder::Write(store, "");
                       // Written here because withBackups is false: the first place is filled, but
                       // with something that cannot be restored.
                       testing::TempFolder::Write(store + ".backup-1", "garbage, not a store");
                   },
                   -1,
                   "Your saved game was empty and none of its backups could be read, so a new game started.",
                   {"STORE.backup-1 is not usable", "starting from defaults in a new store."}}),
    [](const ::testing::TestParamInfo<FoundStore>& info) { return std::string(info.param.name); });

// No store and no backups is how a first start looks, so nothing counts as lost and even the log
// stays empty. With backups present, the same missing file is reported, as the "Missing" case
// shows.
TEST_F(StoreBackupsTest, AMissingStoreWithoutBackupsIsANewGameWithNothingToTell) {
    SqlitePreferencesBackend backend(path_, 0);
    const auto loaded = backend.Load();
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    EXPECT_TRUE(loaded.entries.empty());
    EXPECT_TRUE(backend.Recovery().empty());
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StoreBackupsTest, TheIntegrityCheckRefusalIsOneLine) {
    {
        auto store = StoreWithLevel(3);
        std::vector<PreferencesBackend::Entry> many;
        for (int key = 0; key < 400; ++key) {
            // 400 entries with 7-letter keys and 40-letter values come to more than 18,000 bytes,
            // enough to spread the table over several pages.
            many.push_back({"key" + std::to_string(1000 + key), std::string(40, 'v')});
        }
        ASSERT_TRUE(store->Commit(false, many).ok);
    }
    // A bad free-block pointer in a table page: SQLite's quick check answers "*** in database main ***", a line
    // break, and the page's fault.
    std::string bytes = testing::TempFolder::Read(path_);
    // Three pages of 4096 are 12,288 bytes. The check keeps the writes below inside the third
    // page.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Page 3 starts at byte 8192, and bytes 1 and 2 of its header hold the first free block's
    // offset, high byte first. They now read 0x0010, or 16, which is too near the page's start to
    // be a free block. The file header is untouched, so the file still looks like a database and
    // only the integrity check can refuse it.
    bytes[2 * 4096 + 1] = '\0';
    bytes[2 * 4096 + 2] = '\x10';
    testing::TempFolder::Write(path_, bytes);
    std::string why;
    EXPECT_FALSE(StoreBackups::IsGoodStore(path_, why));
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    // The doubled backslash stands for a backslash and the letter n in the reason itself: the line
    // break is written out as an escape, not dropped.
    EXPECT_NE(why.find("it fails the integrity check: \"*** in database main ***\\nPage 3: "), std::string::npos)
        << why;

    SqlitePreferencesBackend backend(path_, 0);
    ASSERT_TRUE(backend.Load().ok);
    ASSERT_FALSE(Log::Captured().empty());
    // The refusal must be the first line captured, which also means that making and filling the
    // store above logged nothing.
    EXPECT_EQ(Log::Captured()[0].find('\n'), std::string::npos) << Log::Captured()[0];
    EXPECT_NE(Log::Captured()[0].find("fails the integrity check: \"*** in database main ***\\nPage 3: "),
              std::string::npos)
        << Log::Captured()[0];
}

TEST_F(StoreBackupsTest, TheTemporariesOfKilledCopiesAreRemovedAtTheNextStartAndNothingElseIs) {
    {
        auto store = StoreWithLevel(5);
        ASSERT_TRUE(StoreBackups(path_).Rotate(*store).ok);
    }
    // These share the prefix "prefs.sqlite.partial-", whatever follows it, including the journal
    // files of a partial copy.
    const std::vector<std::string> leftovers = {
        "prefs.sqlite.partial-restore",   "prefs.sqlite.partial-restore-journal",
        "prefs.sqlite.partial-backup",    "prefs.sqlite.partial-before-import-20270102-101500",
        "prefs.sqlite.partial-found",     "prefs.sqlite.partial-found-wal",
        "prefs.sqlite.partial-probe-wal",
    };
    for (const std::string& name : leftovers) {
        testing::TempFolder::Write(folder_ + "/" + name, "half a copy");
    }
    // Each is close to the pattern but outside it: a finished backup, a finished dated copy,
    // another store's partial file and an unrelated file.
    const std::vector<std::string> others = {"prefs.sqlite.backup-1", "prefs.sqlite.before-import-20270102-101500",
                                             "other.sqlite.partial-restore", "notes.txt"};
    for (const std::string& name : others) {
        // The .backup-1 made by Rotate already exists and keeps its real content; only the missing
        // names are filled in.
        if (!fs::exists(folder_ + "/" + name)) {
            testing::TempFolder::Write(folder_ + "/" + name, "not ours to remove");
        }
    }
    // A folder whose name fits the pattern must survive with its content, so the name alone does
    // not decide what is removed.
    fs::create_directories(folder_ + "/prefs.sqlite.partial-folder/inside");

    SqlitePreferencesBackend backend(path_, 0);
    ASSERT_TRUE(backend.Load().ok);
    for (const std::string& name : leftovers) {
        EXPECT_FALSE(fs::exists(folder_ + "/" + name)) << name;
    }
    for (const std::string& name : others) {
        EXPECT_TRUE(fs::exists(folder_ + "/" + name)) << name;
    }
    EXPECT_TRUE(fs::exists(folder_ + "/prefs.sqlite.partial-folder/inside"));
    EXPECT_TRUE(backend.Recovery().empty());
}

// A good backup is available, yet RestoreNewest fails with a reason as long as a file has the
// store's name. The store has to be moved away first.
TEST_F(StoreBackupsTest, RestoringNeverReplacesAStoreThatIsThere) {
    {
        auto store = StoreWithLevel(9);
        ASSERT_TRUE(StoreBackups(path_).Rotate(*store).ok);
    }
    const std::string before = testing::TempFolder::Read(path_);
    const StoreBackups::Result restored = StoreBackups(path_).RestoreNewest();
    EXPECT_FALSE(restored.ok);
    EXPECT_NE(restored.reason.find("is still there"), std::string::npos) << restored.reason;
    EXPECT_EQ(testing::TempFolder::Read(path_), before);
}

// Tries the copy again and again, killing the child at write 1, then 2 and so on, until a round
// gets through without being killed. After each kill no file may have the dated name, and the
// finished round must leave exactly one, holding level 7.
TEST_F(StoreBackupsTest, ADatedCopyKilledAtAnyWriteIsNeverLeftHalfUnderItsName) {
    { auto store = StoreWithLevel(7); }
    int killed = 0;
    for (long write = 1; write <= 200; ++write) {
        // The prefix ends in a dot, so the store itself is not matched and stays for the next
        // round, while copies from the round before are cleared away.
        for (const std::string& name : FilesStartingWith("prefs.sqlite.")) {
            fs::remove(folder_ + "/" + name);
        }
        // The kill ends a whole process, so the copy runs in a forked child. The VFS is registered
        // there as well, which leaves the parent's SQLite as it was.
        const int ended = corvalen::testing::ForkedChild::Run([&] {
            corvalen::testing::StopAtWriteVfs::Register();
            SqlitePreferencesBackend store(path_, 0, corvalen::testing::StopAtWriteVfs::Name);
            const bool opened = store.Load().ok;
            // Armed only after Load, so that the kill falls in the copy and not in opening the
            // store. The child then leaves through _exit, which skips the exit handlers it
            // inherited from the test process: 0 for a finished copy, 3 if opening or copying
            // failed.
            corvalen::testing::StopAtWriteVfs::KillAtWrite(write);
            ::_exit(opened && StoreBackups(path_).KeepDated(store, "before-import").ok ? 0 : 3);
        });
        ASSERT_NE(ended, 99);
        const auto dated = FilesStartingWith("prefs.sqlite.before-import-");
        // An ended value of zero or more is the child's exit code; a negative one is the signal
        // that stopped it, so -SIGKILL is the planned kill.
        if (ended >= 0) {
            ASSERT_EQ(ended, 0);
            ASSERT_EQ(dated.size(), 1u);
            EXPECT_EQ(LevelIn(folder_ + "/" + dated[0]), 7);
            break;
        }
        ASSERT_EQ(ended, -SIGKILL);
        ++killed;
        // The message is built only when the check fails, so dated[0] is read only when there is
        // an element.
        EXPECT_TRUE(dated.empty()) << "a copy killed at write " << write << " has its name: " << dated[0];
        // The store is the game's as it was, and its next start removes what the copy left.
        EXPECT_EQ(LevelIn(path_), 7);
        // Must follow the LevelIn call: its Load is the next start that removes the partial files.
        EXPECT_TRUE(FilesStartingWith("prefs.sqlite.partial-").empty()) << write;
    }
    // At least two rounds must have been killed. Otherwise a kill that never took effect would let
    // the first round finish and the test pass without trying anything.
    EXPECT_GT(killed, 1);
}

}  // namespace
}  // namespace corvalen::platform
