// End-to-end runs of the corvalen executable: exit codes, messages and the saved store on disk.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "economy/SaveKeys.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Outcome;

// Runs the built program as a child process and judges it from outside, by exit code, captured
// output and the files it leaves under the fixture's folder. Each test gives the run its own data
// folder, through an option or an environment variable, so stores never mix. The codes checked are
// 0 for a normal run, 2 for a request that cannot be understood and 1 for a start that fails on
// its folder or its store. Tests that need a bad store prepare it on disk first, run the program,
// then read the folder again to see what became of the file.
class ExecutableTest : public corvalen::testing::ExecutableFixture {};

// The test makes neither "data" nor "nested", so the run has to create the whole chain of folders.
TEST_F(ExecutableTest, AHeadlessRunSavesItsStoreInTheDataFolder) {
    const fs::path data = folder / "data" / "nested";
    const Outcome run = Corvalen("--headless --frames 30 --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite"));
}

TEST_F(ExecutableTest, TheStoreFolderComesFromTheEnvironmentWithoutAnOption) {
    const Outcome run = Corvalen("--headless --seconds 0.5", "XDG_DATA_HOME='" + (folder / "xdg").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(folder / "xdg" / "corvalen" / "prefs.sqlite"));
    // CORVALEN_DATA_DIR names the store folder itself, while XDG_DATA_HOME above gets a "corvalen"
    // folder added beneath it.
    EXPECT_EQ(Corvalen("--headless --frames 1", "CORVALEN_DATA_DIR='" + (folder / "env").string() + "'").exitCode, 0);
    EXPECT_TRUE(fs::exists(folder / "env" / "prefs.sqlite"));
}

TEST_F(ExecutableTest, BadRequestsExitWithTwoAndOneLine) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--bogus", "corvalen: unknown option \"--bogus\" (corvalen --help lists the options)\n"},
        {"--frames x", "corvalen: --frames takes a whole number of frames from 0 to 1000000000000, not \"x\"\n"},
        {"--headless --frames 1 --scene Nowhere --data-dir '" + folder.string() + "'",
         "corvalen: there is no scene \"Nowhere\"; the scenes are: Loader, Main, Main_2, Main_for_kreo\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = Corvalen(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        // The whole error text is compared, newline included, so one extra line of output fails
        // the case.
        EXPECT_EQ(run.err, c.message) << c.args;
    }
}

TEST_F(ExecutableTest, HelpAndVersion) {
    const Outcome help = Corvalen("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    const Outcome version = Corvalen("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "corvalen 0.1.0\n");
}

TEST_F(ExecutableTest, AFolderThatCannotBeMadeIsNamedWithExitOne) {
    // A plain file where the folder should be cannot become a folder, even for root.
    const fs::path blocker = folder / "blocker";
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // program starts.
    std::ofstream(blocker) << "x";
    const Outcome run = Corvalen("--headless --frames 1 --data-dir '" + (blocker / "data").string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find((blocker / "data").string()), std::string::npos) << run.err;
}

TEST_F(ExecutableTest, ADamagedStoreIsMovedAsideNotOverwritten) {
    const fs::path data = folder / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.sqlite") << "this is not a database, but it is somebody's file";
    const Outcome run = Corvalen("--headless --frames 1 --data-dir '" + data.string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(data)) {
        // rfind with position 0 matches only at the start of the name; whatever follows "corrupt-"
        // is left open.
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
            movedAside = Read(entry.path()) == "this is not a database, but it is somebody's file";
        }
    }
    EXPECT_TRUE(movedAside) << run.err;
    EXPECT_NE(run.err.find("corrupt"), std::string::npos) << run.err;
}

TEST_F(ExecutableTest, SavedValuesThatCannotBeLoadedStopTheGameWithTheReasonAndKeepTheStore) {
    struct Case {
        const char* name;
        // Returns the SQLite result code, which must be SQLITE_OK for the case to go on.
        std::function<int(sqlite3*)> spoil;
        // Whether the handle stays open, holding its lock, while the game starts.
        bool held;
        const char* reason;
    };
    const Case cases[] = {
        {"saved by a newer version",
         [](sqlite3* db) { return sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr); }, false,
         "was saved by a newer version of Corvalen (layout 2; this version reads layout 1); start that version"},
        {"locked by another program",
         [](sqlite3* db) {
             // BEGIN EXCLUSIVE takes the lock at once, and with no COMMIT it lasts until the
             // handle is closed.
             return sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         },
         true, "is locked by another program"},
    };
    const fs::path script = folder / "dump.txt";
    std::ofstream(script) << "dump\nquit\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name, spaces included, becomes the folder name, so the path must stay quoted on
        // the command line.
        const fs::path data = folder / c.name;
        const std::string store = (data / "prefs.sqlite").string();
        ASSERT_EQ(Corvalen("--headless --frames 5 --data-dir '" + data.string() + "'").exitCode, 0);
        // Opens the store afresh on each call and lets go of it on return, so no connection of its
        // own lingers into the next step.
        const auto money = [&store] {
            const corvalen::platform::Preferences prefs(
                std::make_unique<corvalen::platform::SqlitePreferencesBackend>(store));
            return prefs.GetString(corvalen::SaveKeys::CurMoney().name, "<none>");
        };
        const std::string saved = money();
        ASSERT_NE(saved, "<none>");

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        if (!c.held) {
            ASSERT_EQ(c.spoil(db), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
            // The sqlite3_close after the run is then a no-op, since closing a null handle does
            // nothing.
            db = nullptr;
        }
        // Read before the lock is taken: closing any descriptor of the file drops this process's locks on it.
        const std::string spoiled = Read(store);
        if (c.held) {
            ASSERT_EQ(c.spoil(db), SQLITE_OK) << sqlite3_errmsg(db);
        }
        const Outcome run =
            Corvalen("--headless --script '" + script.string() + "' --data-dir '" + data.string() + "'");
        // Closing rolls back the open transaction and frees the lock, which the reads of the store
        // below depend on.
        sqlite3_close(db);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("corvalen: the saved game cannot be loaded, so the game does not start: " + store, 0),
                  0u)
            << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // The first newline must also be the last character: in a message of 120 characters it
        // stands at index 119.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.out, "") << "no game was played";
        EXPECT_EQ(Read(store), spoiled) << "the store is left as it was";
        if (c.held) {
            EXPECT_EQ(money(), saved);
        }
    }
}

}  // namespace
