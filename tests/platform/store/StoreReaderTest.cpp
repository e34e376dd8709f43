// The export's reader: it reads what the game's load reads, saves still in a killed game's -wal included, and leaves
// every file of the folder as it found it, byte for byte, whatever state the store is in.
#include "platform/store/StoreReader.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/SqlitePreferencesBackend.h"
#include "support/StoredEntries.h"
#include "support/TempFolder.h"

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;
using Entry = PreferencesBackend::Entry;
using Verdict = StoreReader::Verdict;

// Each entry becomes one string such as "curLvlPlayer=integer 4", so comparing two lists also
// catches a value that came back under another type.
std::vector<std::string> Texts(const std::vector<Entry>& entries) { return testing::EntryTexts(entries); }

// Every file of a folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    // Keyed by file name, so two snapshots compare equal whatever order the directory is listed
    // in, and an added or removed file shows up as a difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = testing::TempFolder::Read(entry.path());
    }
    return files;
}

// Creates the file if it is not there, as sqlite3_open does by default. A failed ASSERT here
// returns from this helper only; the calling test runs on.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(file.c_str(), &db);
    const int ran = opened == SQLITE_OK ? sqlite3_exec(db, sql, nullptr, nullptr, nullptr) : opened;
    // Copied before the close, because the message belongs to the connection. The close is needed
    // even after a failed open, which can still hand back a handle.
    const std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_EQ(ran, SQLITE_OK) << error;
}

class StoreReaderTest : public ::testing::Test {
protected:
    testing::TempFolder temp{"corvalen-reader"};
    // Built from temp, so it must stay declared after it.
    const fs::path store = temp.Path() / "prefs.sqlite";

    void SetUp() override { ASSERT_FALSE(temp.Path().empty()); }

    // The backend lives only for this call, so its destructor has run before the caller takes a
    // snapshot of the folder.
    void Commit(const std::vector<Entry>& entries) {
        SqlitePreferencesBackend backend(store.string(), 0);
        ASSERT_TRUE(backend.Load().ok);
        ASSERT_TRUE(backend.Commit(false, entries).ok);
    }

    // Goes through the game's own backend, which may alter the folder on opening, so tests call it
    // after comparing the files. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::vector<Entry> Loaded() {
        SqlitePreferencesBackend backend(store.string(), 0);
        auto loaded = backend.Load();
        EXPECT_TRUE(loaded.ok) << loaded.reason;
        return loaded.entries;
    }
};

TEST_F(StoreReaderTest, ReadsWhatTheGameLoadsAndChangesNothing) {
    Commit({{"curLvlPlayer", std::int32_t{12}}, {"curMoney", std::string("12.5")}, {"x2", -0.0f}});
    // Rows only an outside tool writes: the game reads them as absent, and so does the reader.
    Exec(store,
         "INSERT INTO preferences VALUES ('float as text', 1, 'y'), ('text as number', 0, 'x'),"
         " ('too large', 0, 4294967296)");
    const auto before = Files(temp.Path());
    const StoreReader::Result read = StoreReader::Read(store.string());
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(Files(temp.Path()), before);
    EXPECT_EQ(Texts(read.entries), Texts(Loaded()));
    // Pins the count to the three committed entries. Without it, a reader and a game that both let
    // the three odd rows through would still agree; 4294967296, for one, does not fit in 32 bits.
    EXPECT_EQ(read.entries.size(), 3u);
}

// A killed game's store: its last save is only in the -wal beside it.
void KilledAfterSaving(const fs::path& store) {
    // The save runs in a child that leaves through _exit with its backend never deleted. An
    // orderly close of the last connection would make SQLite run the -wal into the store and
    // remove it.
    const pid_t child = ::fork();
    if (child == 0) {
        auto* backend = new SqlitePreferencesBackend(store.string(), 0);
        // The result travels as the exit status, since a failed assertion in the child would not
        // reach the parent's test.
        const bool saved = backend->Load().ok && backend->Commit(false, {{"curLvlPlayer", std::int32_t{4}}}).ok;
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Proves the setup: with an empty -wal the tests that use this would show nothing about
    // reading one.
    ASSERT_GT(fs::file_size(store.string() + "-wal"), 0u);
}

TEST_F(StoreReaderTest, ASaveStillInTheWalOfAKilledGameIsReadAndTheWalIsLeftAsItIs) {
    // The older value 3 goes in first, so a reader that passed over the -wal could not answer 4.
    Commit({{"curLvlPlayer", std::int32_t{3}}});
    KilledAfterSaving(store);
    const auto before = Files(temp.Path());
    const StoreReader::Result read = StoreReader::Read(store.string());
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(Texts(read.entries), std::vector<std::string>{"curLvlPlayer=integer 4"});
    EXPECT_EQ(Files(temp.Path()), before);  // the -wal is not run into the store, nor removed
    EXPECT_EQ(Texts(Loaded()), Texts(read.entries));  // and the game reads the same
}

TEST_F(StoreReaderTest, EachStateOfAStoreHasItsVerdictAndIsLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> make;
        Verdict verdict;
        // Only the start of the reason is compared. An entry ending in "(" leaves the detail after
        // it open.
        const char* reason;
    };
    // The databases differ by small steps. With user_version 0, no table at all means Missing,
    // while a leftover table t means Damaged; version 9 is Unreadable, and version 1 gets as far
    // as the check of the preferences table.
    const Case cases[] = {
        {"no file", [] {}, Verdict::Missing, "is not there"},
        {"an empty file", [&] { std::ofstream(store.string()); }, Verdict::Missing,
         "holds no saved game (it is empty)"},
        {"an empty database", [&] { Exec(store, "CREATE TABLE t (x); DROP TABLE t"); }, Verdict::Missing,
         "holds no saved game (it is an empty database)"},
        {"not a database", [&] { std::ofstream(store.string()) << std::string(5000, '#'); }, Verdict::Damaged,
         "is not an SQLite database"},
        {"a folder", [&] { fs::create_directory(store); }, Verdict::Damaged, "is not a regular file"},
        {"another layout", [&] { Exec(store, "CREATE TABLE t (x); PRAGMA user_version = 0"); }, Verdict::Damaged,
         "is a database of another layout (version 0)"},
        {"a newer layout", [&] { Exec(store, "CREATE TABLE t (x); PRAGMA user_version = 9"); }, Verdict::Unreadable,
         "was saved by a newer version of Corvalen (layout 9; this version reads layout 1)"},
        {"no preferences table", [&] { Exec(store, "CREATE TABLE t (x); PRAGMA user_version = 1"); }, Verdict::Damaged,
         "has a preferences table that is missing or different ("},
        {"a damaged page",
         [&] {
             // Enough keys for the table to take several pages; the header of one of them is then broken.
             std::vector<Entry> many;
             for (int i = 0; i < 500; ++i) {
                 many.push_back({"key" + std::to_string(i), std::int32_t{i}});
             }
             Commit(many);
             // Opening with in and out together keeps the contents; out alone would truncate the
             // store.
             std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
             // With 4096-byte pages this is offset 8192, the first byte of the third page. That
             // byte holds a b-tree page's type, and 0 is not a valid one.
             file.seekp(2 * 4096);
             file.put('\0');
         },
         Verdict::Damaged, "fails the integrity check ("},
    };
    for (const Case& c : cases) {
        // Clears a folder as well as a file, so each case starts without a store at that path.
        fs::remove_all(store);
        c.make();
        const auto before = Files(temp.Path());
        const StoreReader::Result read = StoreReader::Read(store.string());
        EXPECT_EQ(read.verdict, c.verdict) << c.name << ": " << read.reason;
        // Searching backwards from position 0 can match only at the start, so the result is 0
        // exactly when the reason begins with the expected text.
        EXPECT_EQ(read.reason.rfind(c.reason, 0), 0u) << c.name << ": " << read.reason;
        EXPECT_EQ(read.reason.find('\n'), std::string::npos) << c.name << ": " << read.reason;
        // Nothing partial is handed out, even from the damaged page's store, which was filled with
        // 500 entries.
        EXPECT_TRUE(read.entries.empty()) << c.name;
        EXPECT_EQ(Files(temp.Path()), before) << c.name;
    }
}

TEST_F(StoreReaderTest, APathWithTheSignsOfAUriIsReadAsThePathItIs) {
    // In a URI, "?" starts the query, "#" the fragment, and "%41" stands for "A". Put unescaped
    // into one, this path would end at "a".
    const fs::path odd = temp.Path() / "a?b#c%41 d";
    fs::create_directories(odd);
    {
        SqlitePreferencesBackend backend((odd / "prefs.sqlite").string(), 0);
        ASSERT_TRUE(backend.Load().ok);
        ASSERT_TRUE(backend.Commit(false, {{"curLvlPlayer", std::int32_t{5}}}).ok);
    }
    const StoreReader::Result read = StoreReader::Read((odd / "prefs.sqlite").string());
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(Texts(read.entries), std::vector<std::string>{"curLvlPlayer=integer 5"});
}

TEST_F(StoreReaderTest, TheCopyAKilledReaderLeftIsRemovedByTheNextAndNothingElse) {
    const fs::path scratch = temp.Path() / "tmp";
    fs::create_directories(scratch);
    const char* had = std::getenv("TMPDIR");
    // Copied, because the pointer from getenv may no longer hold the old value once setenv has
    // run.
    const std::string previous = had != nullptr ? had : "";
    ::setenv("TMPDIR", scratch.c_str(), 1);
    // A child that exits at once and is waited for yields a process id that was real and now
    // belongs to no running process.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string dead = "corvalen-read-" + std::to_string(gone) + "-a1b2c3";
    // Each name misses by one thing: the id of a process still running, a suffix of eight
    // characters instead of six, and no id at all.
    const std::vector<std::string> kept = {"corvalen-read-" + std::to_string(::getppid()) + "-a1b2c3",
                                           "corvalen-read-" + std::to_string(gone) + "-a1b2c3d4", "corvalen-reading"};
    for (const std::string& name : std::vector<std::string>{dead, kept[0], kept[1], kept[2]}) {
        fs::create_directories(scratch / name);
        // All four folders get the same files, so only their names can decide which one is
        // removed.
        std::ofstream(scratch / name / "store") << "SQLite format 3";
        std::ofstream(scratch / name / "store-wal") << "wal";
    }

    Commit({{"curLvlPlayer", std::int32_t{3}}});
    KilledAfterSaving(store);
    const StoreReader::Result read = StoreReader::Read(store.string());
    // Restored before the assertions, since a failed ASSERT leaves the test and later tests would
    // inherit the scratch folder.
    if (previous.empty()) {
        ::unsetenv("TMPDIR");
    } else {
        ::setenv("TMPDIR", previous.c_str(), 1);
    }
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(Texts(read.entries), std::vector<std::string>{"curLvlPlayer=integer 4"});
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(scratch)) {
        left.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified and the kept names contain process ids, so both lists are
    // sorted before comparing.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);  // the dead reader's copy went, and this reader's own
}

}  // namespace
}  // namespace corvalen::platform
