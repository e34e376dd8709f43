// The save commands of the real executable: a played game exported and imported on another folder plays the
// same; a refused file leaves the store byte for byte; starts keep backups that a damaged store is replaced by.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/saves/SaveFile.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/Dumps.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/StoredEntries.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Entry = corvalen::platform::PreferencesBackend::Entry;
using corvalen::testing::OnlyDump;
using corvalen::testing::Outcome;
using corvalen::testing::RunOptions;

// Runs the game's executable on scratch folders and judges each run by its exit code, its messages
// and the files it leaves. The usual path is that PlayAGame fills the played folder, an export
// turns its store into a file or a code, an import puts that into the fresh folder, and Stored
// compares both stores as sorted texts. The store helpers open prefs.sqlite from the test process
// itself, so they are called between runs. Refusal tests take the store's bytes before the command
// and compare them after it, and tests of a busy folder hold its DataFolderLock in this process
// while the executable tries to work on it.
class SaveTransferTest : public corvalen::testing::ExecutableFixture {
protected:
    // Only a path, built from the base fixture's folder, which is initialised before this member;
    // a test creates the file by exporting or writing to it.
    const fs::path file = folder / "save.json";

    // The same, ended after a while should it wait on something: a hang fails the test instead of holding it.
    Outcome CorvalenWithin(const std::string& args) const {
        // Needed for the FIFO cases: opening a named pipe with nobody at its other end blocks, so
        // a command that did open it would otherwise stop the test run.
        return corvalen::testing::RunGame(folder, args, RunOptions().WithPatience(std::chrono::seconds(30)));
    }

    // Counts line breaks, so a text without a final one counts one less: "a\n" gives 1 and "a"
    // gives 0. A result of 1 for a message also rules out a second finished line smuggled in by
    // quoted input.
    static long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

    // Every file of a folder by name, size and a hash of its bytes; the lock file by name (it holds the last
    // holder's process id).
    static std::vector<std::string> Files(const fs::path& data) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            const std::string bytes = name == "corvalen.lock" ? std::string() : Read(entry.path());
            // A standard hash is only sure to repeat within one run of a program, which is enough
            // here since the two listings being compared come from the same test.
            files.push_back(name + " " + std::to_string(bytes.size()) + " " +
                            std::to_string(std::hash<std::string>{}(bytes)));
        }
        // A folder is listed in no fixed order; unsorted, two listings of the same files could
        // differ.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Every entry of a store file as "key kind value", sorted, so two stores compare as texts.
    static std::vector<std::string> StoredIn(const fs::path& store) {
        corvalen::platform::SqlitePreferencesBackend backend(store.string(), 0);
        const auto loaded = backend.Load();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A store that fails to load marks the test as failed, and whatever was
        // loaded is still returned.
        EXPECT_TRUE(loaded.ok) << loaded.reason;
        return corvalen::testing::EntryTexts(loaded.entries, " ");
    }

    static std::vector<std::string> Stored(const fs::path& data) { return StoredIn(data / "prefs.sqlite"); }

    // Adds entries to a store that must already load. The keys already there stay: tests still
    // find the ticket level bought in play after this call. A failed ASSERT leaves only this
    // helper, so the calling test is marked as failed but carries on with its next step.
    static void Store(const fs::path& data, const std::vector<Entry>& entries) {
        corvalen::platform::SqlitePreferencesBackend store((data / "prefs.sqlite").string(), 0);
        ASSERT_TRUE(store.Load().ok);
        ASSERT_TRUE(store.Commit(false, entries).ok);
    }

    // Gives full paths, in the folder's own unsorted order, so callers assert that there is
    // exactly one before they use the first.
    std::vector<std::string> FilesStartingWith(const fs::path& data, const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data)) {
            // Searching backwards from position 0 can only match at the start of the name, which
            // makes this a test for a prefix.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                names.push_back(entry.path().string());
            }
        }
        return names;
    }

    // A game of a few purchases in world 1, with world 2's keys of a later visit (at the level that opens it)
    // added to its store.
    void PlayAGame() {
        // The one TicketBuy takes curLvlTicket to 2, the value later tests look for to tell this
        // game from a new one.
        const Outcome run = Play(played, "wait 3\npress TicketBuy\npress SpeedBuy\nwait 20\npress StationBuy\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Written after the run has ended, so the game cannot save its own values over these. The
        // integer type is spelled out because an entry's kind is stored with it and is part of the
        // texts that Stored compares.
        Store(played, {{"curLvlPlayer", std::int32_t{25}},
                       {"curLvlTicket_2", std::int32_t{4}},
                       {"curLvlVagon_2", std::int32_t{2}},
                       {"IsBuyedVagon_12", std::int32_t{1}},
                       {"IsBuyedStation_12", std::int32_t{1}}});
    }
};

// Buys nothing, so two folders with the same game should print the same text, and the tests
// compare the whole output.
constexpr const char* DumpScript = "frames 2\ndump\n";

// Checks the copy at two levels: the stores hold the same entries, and the executable plays both
// folders alike. The stores are compared before either folder is played again, as a run may write
// to its folder.
TEST_F(SaveTransferTest, AGameExportedAndImportedOnAFreshFolderIsTheSameGame) {
    PlayAGame();
    const std::vector<std::string> before = Stored(played);
    // Two empty stores would also be equal; this makes sure there is a real game to carry.
    ASSERT_GE(before.size(), 10u);

    const Outcome exported = Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The count in the message can be the full number of entries because no web address is set
    // here; that key would stay out of the export.
    EXPECT_NE(exported.err.find("exported " + std::to_string(before.size()) + " saved keys"), std::string::npos)
        << exported.err;
    // A key of world 2 is in the file although the game was played in world 1, so the export is
    // not limited to the current world.
    EXPECT_NE(Read(file).find("\"curLvlTicket_2\""), std::string::npos);

    const Outcome imported = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(Stored(fresh), before);
    EXPECT_EQ(Stored(played), before);  // exporting changed nothing

    const Outcome there = Play(played, DumpScript);
    const Outcome here = Play(fresh, DumpScript);
    ASSERT_EQ(there.exitCode, 0) << there.err;
    ASSERT_EQ(here.exitCode, 0) << here.err;
    // Equal dumps alone would also come from two new games; the ticket level shows that the saved
    // one was loaded.
    EXPECT_EQ(OnlyDump(there.out).at("curLvlTicket"), 2) << there.out;
    EXPECT_EQ(here.out, there.out);
}

TEST_F(SaveTransferTest, AnImportKeepsTheSavedGameAsItWasBesideIt) {
    PlayAGame();
    ASSERT_EQ(Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'").exitCode, 0);
    // The folder to import into has a game of its own, further on.
    ASSERT_EQ(Play(fresh, "wait 3\npress TicketBuy\nquit\n").exitCode, 0);
    // Level 9 against the 25 of the exported game keeps the two stores apart, so neither can pass
    // for the other below.
    Store(fresh, {{"curLvlPlayer", std::int32_t{9}}});
    const std::vector<std::string> own = Stored(fresh);

    const Outcome imported = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const auto kept = FilesStartingWith(fresh, "prefs.sqlite.before-import-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(imported.err.find("kept in \"" + kept[0] + "\""), std::string::npos) << imported.err;
    // The kept file is opened as a store and read, so it has to be a usable copy of the old game,
    // not just a file of the right name.
    EXPECT_EQ(StoredIn(kept[0]), own);
    // Equality of all entries means the import replaces the game and does not merge it: a key that
    // only the old game had would show up here.
    EXPECT_EQ(Stored(fresh), Stored(played));
}

// Each bad file must give its own reason on a single line and leave the store as it was. Bytes are
// compared and not entries, so even a rewrite of the same game would fail.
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
    // The value 4 stands 36 characters into the matched text, and the search starts at 30, inside
    // the word "integer", so it is the first 4 met. Putting 5 in its place keeps the length and
    // the syntax intact, so only the check against changes can notice it.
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
    // The cases share one folder and one copy of the expected bytes, so a case that changed the
    // store would make the later ones fail as well.
    for (const Case& c : cases) {
        const fs::path bad = folder / (c.name + ".json");
        // Writing the empty text would create an empty file, which is a different case from a path
        // where nothing exists.
        if (c.name != "missing") {
            // The stream is a temporary, closed at the end of this statement, so the whole file is
            // written before the executable reads it.
            std::ofstream(bad, std::ios::binary) << c.text;
        }
        const Outcome run = Corvalen("--import-save '" + bad.string() + "' --data-dir '" + fresh.string() + "'");
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find("the saved game is unchanged"), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        EXPECT_EQ(Read(fresh / "prefs.sqlite"), storeBytes) << c.name;
        // No copy is set aside either: a refused file must be found out before the import starts
        // to replace anything.
        EXPECT_TRUE(FilesStartingWith(fresh, "prefs.sqlite.before-import-").empty()) << c.name;
    }
}

// The same journey as with a file, but through a text that fits on a command line, first as an
// argument and then on standard input.
TEST_F(SaveTransferTest, AGameCarriedAsACodeToAFreshFolderIsTheSameGame) {
    PlayAGame();
    const std::vector<std::string> before = Stored(played);
    const Outcome exported = Corvalen("--export-code --data-dir '" + played.string() + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Standard output holds the code alone, so a shell can hand it on; what happened goes to standard error.
    ASSERT_EQ(Lines(exported.out), 1) << exported.out;
    // Drops the final line break. Were the one break elsewhere, it would stay inside the code and
    // fail the alphabet check that follows.
    const std::string code = exported.out.substr(0, exported.out.size() - 1);
    // The letters of URL-safe Base64 without padding: such a code needs no escaping between shell
    // quotes or behind the # of a web address.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << code;
    EXPECT_NE(exported.err.find("the code of " + std::to_string(before.size()) + " saved keys"), std::string::npos)
        << exported.err;
    EXPECT_EQ(Stored(played), before);  // exporting changed nothing

    const Outcome imported = Corvalen("--import-code '" + code + "' --data-dir '" + fresh.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.err.find("imported " + std::to_string(before.size()) + " saved keys from the save code"),
              std::string::npos)
        << imported.err;
    EXPECT_EQ(Stored(fresh), before);
    const Outcome there = Play(played, DumpScript);
    const Outcome here = Play(fresh, DumpScript);
    ASSERT_EQ(here.exitCode, 0) << here.err;
    EXPECT_EQ(OnlyDump(there.out).at("curLvlTicket"), 2) << there.out;
    EXPECT_EQ(here.out, there.out);

    // The same code on standard input, as a pipe hands it over, with its line break.
    const fs::path third = folder / "third";
    // A lone "-" in place of the code means standard input. The output is passed on unstripped, so
    // the import has to accept the line break that was cut off for the argument.
    const Outcome piped = corvalen::testing::RunGame(folder, "--import-code - --data-dir '" + third.string() + "'",
                                                     RunOptions().WithInput(exported.out));
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_NE(piped.err.find("from the save code on standard input"), std::string::npos) << piped.err;
    EXPECT_EQ(Stored(third), before);
}

// The address lives in the store like any other entry, yet belongs to the machine: exports leave
// it out, and an import replaces the game around it.
TEST_F(SaveTransferTest, TheWebAddressIsKeptInTheStoreAndStaysWithItsMachine) {
    PlayAGame();
    const Outcome set = Corvalen("--web-address http://192.168.1.20:8080/ --data-dir '" + played.string() + "'");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_NE(set.err.find("TO PHONE in the settings window now shows http://192.168.1.20:8080/#save=CODE"),
              std::string::npos)
        << set.err;
    const std::vector<std::string> withAddress = Stored(played);
    EXPECT_NE(std::find(withAddress.begin(), withAddress.end(), "WebAddress text http://192.168.1.20:8080/"),
              withAddress.end());
    // Neither the code nor the file carries it; the machine imported into keeps its own.
    const Outcome code = Corvalen("--export-code --data-dir '" + played.string() + "'");
    ASSERT_EQ(code.exitCode, 0) << code.err;
    ASSERT_EQ(Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'").exitCode, 0);
    EXPECT_EQ(Read(file).find("WebAddress"), std::string::npos);
    // Gives the target folder an address of its own, different from the played one, so that losing
    // it and overwriting it would both show.
    ASSERT_EQ(Corvalen("--web-address https://games.example/c/ --data-dir '" + fresh.string() + "'").exitCode, 0);
    const Outcome imported =
        Corvalen("--import-code '" + code.out.substr(0, code.out.size() - 1) + "' --data-dir '" + fresh.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    std::vector<std::string> expected;
    for (const std::string& line : withAddress) {
        // The blank after the name makes the match exact, so a longer key that merely begins with
        // WebAddress would be left as it is. The result is the played game's entries with just
        // this one line exchanged.
        expected.push_back(line.rfind("WebAddress ", 0) == 0 ? "WebAddress text https://games.example/c/" : line);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Stored(fresh), expected);
    // A game holding the folder keeps it from being changed.
    const auto lock = corvalen::platform::DataFolderLock::Acquire(fresh.string());
    ASSERT_TRUE(lock.Held()) << lock.Error();
    const Outcome refused = Corvalen("--web-address http://10.0.0.2:8080/ --data-dir '" + fresh.string() + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cannot keep the web address: "), std::string::npos) << refused.err;
    EXPECT_EQ(Stored(fresh), expected);
}

// The counterpart of the refused files for codes, with the same demands: exit code 1, the reason
// on one line, the store's bytes untouched and no copy set aside.
TEST_F(SaveTransferTest, ADamagedCodeIsRefusedAndTheStoreKeepsItsBytes) {
    PlayAGame();
    const Outcome exported = Corvalen("--export-code --data-dir '" + played.string() + "'");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string good = exported.out.substr(0, exported.out.size() - 1);
    ASSERT_EQ(Play(fresh, "wait 1\nquit\n").exitCode, 0);
    const std::string storeBytes = Read(fresh / "prefs.sqlite");
    std::string changed = good;
    // Turns an A into B and any other character into A, so the code is sure to change yet keeps
    // its length and alphabet. It still reads as a code, and the checksum has to catch it.
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string name;
        std::string code;
        std::string reason;
    };
    // For the cut code only the start of the message is fixed, since what is noticed first can
    // depend on the length that remains. The foreign code swaps characters 8 and 9 for + and /,
    // which keeps its length, so the alphabet is all that is wrong with it.
    const Case cases[] = {
        {"one character changed", changed, "does not match its checksum"},
        {"cut", good.substr(0, good.size() - 3), "the save code "},
        {"another version", "AgB9cO9z", "code format 2"},
        {"padding", good + "=", "a code has no padding"},
        {"foreign alphabet", good.substr(0, 8) + "+/" + good.substr(10), "which no code has"},
    };
    for (const Case& c : cases) {
        const Outcome run = Corvalen("--import-code '" + c.code + "' --data-dir '" + fresh.string() + "'");
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find("the saved game is unchanged"), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 1) << c.name << ": " << run.err;
        EXPECT_EQ(Read(fresh / "prefs.sqlite"), storeBytes) << c.name;
        EXPECT_TRUE(FilesStartingWith(fresh, "prefs.sqlite.before-import-").empty()) << c.name;
    }
    // And neither command runs while a game holds the folder.
    const auto lock = corvalen::platform::DataFolderLock::Acquire(fresh.string());
    ASSERT_TRUE(lock.Held()) << lock.Error();
    // The first element is made a std::string because both must have one type for the list to be
    // deduced. The code given to the import is the good one, so the held folder is the only reason
    // left to refuse.
    for (const std::string& args : {std::string("--export-code"), "--import-code '" + good + "'"}) {
        const Outcome run = Corvalen(args + " --data-dir '" + fresh.string() + "'");
        EXPECT_EQ(run.exitCode, 1) << args;
        // The message names the process that holds the folder, which is this test.
        EXPECT_NE(run.err.find(std::to_string(::getpid())), std::string::npos) << run.err;
        // A refused export must print nothing on standard output, where a shell would take it for
        // the code.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_EQ(Read(fresh / "prefs.sqlite"), storeBytes);
}

TEST_F(SaveTransferTest, NoImportWhileAGamePlaysOnTheFolder) {
    PlayAGame();
    ASSERT_EQ(Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'").exitCode, 0);
    // The folder is made here without a store, so a prefs.sqlite found at the end could only come
    // from the refused import.
    fs::create_directories(fresh);
    const auto lock = corvalen::platform::DataFolderLock::Acquire(fresh.string());
    ASSERT_TRUE(lock.Held()) << lock.Error();
    const Outcome run = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot import: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::to_string(::getpid())), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(fresh / "prefs.sqlite"));
}

// The same transfer from inside the game: the window's buttons take no path, but write and read
// corvalen-save.json in the folder being played.
TEST_F(SaveTransferTest, TheSettingsWindowExportsAndImportsInTheRunningGame) {
    const Outcome exported = Play(played,
                                  "wait 3\npress TicketBuy\npress SettingsButton\nwait 1\n"
                                  "press SettingsExport\nframes 2\ndump\nquit\n");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(OnlyDump(exported.out).at("labels").at("SettingsStatus").get<std::string>().rfind("Exported ", 0), 0u)
        << exported.out;
    // Hides the fixture's member of the same name for the rest of this test.
    const fs::path file = played / "corvalen-save.json";
    ASSERT_TRUE(fs::exists(file));

    // Another folder's game, further on in nothing; the file is put beside its store and imported there.
    ASSERT_EQ(Play(fresh, "wait 1\nquit\n").exitCode, 0);
    fs::copy_file(file, fresh / "corvalen-save.json");
    const Outcome imported = Play(fresh, "press SettingsButton\nwait 1\npress SettingsImport\nframes 5\ndump\nquit\n");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // This folder never bought a ticket level, so 2 can only come from the file, and the dump is
    // from the same run: the game changes without a restart.
    EXPECT_EQ(OnlyDump(imported.out).at("curLvlTicket"), 2) << imported.out;
    EXPECT_NE(imported.err.find("Imported "), std::string::npos) << imported.err;
    // An import from the window keeps the former store beside the new one, as the command does.
    EXPECT_EQ(FilesStartingWith(fresh, "prefs.sqlite.before-import-").size(), 1u);
    // And the imported game is what the next start plays.
    const Outcome next = Play(fresh, DumpScript);
    EXPECT_EQ(OnlyDump(next.out).at("curLvlTicket"), 2) << next.out;
}

// Three starts on one folder: the first makes the game, the second finds it and keeps a backup,
// and the third meets a ruined store and has to go back to that backup.
TEST_F(SaveTransferTest, EachStartKeepsABackupThatADamagedStoreIsReplacedBy) {
    ASSERT_EQ(Play(played, "wait 3\npress TicketBuy\nquit\n").exitCode, 0);
    // The first start found no saved game, so there was nothing to keep.
    EXPECT_FALSE(fs::exists(played / "prefs.sqlite.backup-1"));
    const Outcome second = Play(played, "dump\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    ASSERT_TRUE(fs::exists(played / "prefs.sqlite.backup-1"));

    // Overwrites the store in place with bytes that are no database; the backup beside it is left
    // alone.
    std::ofstream(played / "prefs.sqlite", std::ios::binary | std::ios::trunc) << std::string(5000, '#');
    const Outcome recovered = Play(played, "dump\nquit\n");
    ASSERT_EQ(recovered.exitCode, 0) << recovered.err;
    const auto aside = FilesStartingWith(played, "prefs.sqlite.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The damaged store is moved and not deleted, with its bytes as they were.
    EXPECT_EQ(Read(aside[0]), std::string(5000, '#'));
    EXPECT_NE(recovered.err.find("moved it to " + aside[0]), std::string::npos) << recovered.err;
    EXPECT_NE(
        recovered.err.find("starting from the newest good backup, " + (played / "prefs.sqlite.backup-1").string()),
        std::string::npos)
        << recovered.err;
    // The game goes on from the saved ticket level, not from a new game.
    EXPECT_EQ(OnlyDump(recovered.out).at("curLvlTicket"), 2) << recovered.out;
}

// Text from a save file or a script ends up in error messages, so control characters in it must
// appear as escapes: a raw line break could fake a message of the game's own, and a raw escape
// character could steer the terminal.
TEST_F(SaveTransferTest, AKeyOrAScriptFromOutsideIsQuotedOnOneLine) {
    ASSERT_EQ(Play(fresh, "wait 1\nquit\n").exitCode, 0);
    // A key that is not the game's, named to forge a second line and to clear the terminal; its checksum holds.
    std::vector<Entry> forged = {{"curLvlPlayer", std::int32_t{3}},
                                 {"a\ncorvalen: imported 70 saved keys\x1B[2J", std::int32_t{1}}};
    // Written with the game's own SaveFile so that the file is well formed; the import then
    // refuses it for its unknown key and not as damaged, and has to quote that key.
    std::ofstream(file, std::ios::binary) << corvalen::app::SaveFile::Write(forged);
    const Outcome imported = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_EQ(Lines(imported.err), 1) << imported.err;
    EXPECT_EQ(imported.err.find('\x1B'), std::string::npos) << imported.err;
    EXPECT_NE(imported.err.find("\"a\\ncorvalen: imported 70 saved keys\\x1B[2J\""), std::string::npos) << imported.err;

    // A binary file given as a script: its bytes are escaped, never echoed.
    const fs::path binary = folder / "picture.png";
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The first line of this script is \x89PNG and a carriage return, and the message expected
    // below shows the command without the return.
    std::ofstream(binary, std::ios::binary) << std::string("\x89PNG\r\n\x1A\n\x1B[2J\x01\xFF\x00rest", 18);
    // From here on this name hides the fixture's played folder.
    const Outcome played =
        Corvalen("--headless --data-dir '" + fresh.string() + "' --script '" + binary.string() + "'");
    // A script that cannot be used ends with 2, while a refused save ends with 1.
    EXPECT_EQ(played.exitCode, 2);
    EXPECT_EQ(played.err, "corvalen: script line 1: unknown command \"\\x89PNG\"; the commands are: " +
                              std::string("wait SECONDS | frames N | key NAME | tap X Y | press CONTROL | joystick X Y "
                                          "| pause | resume | focus lost | focus gained | quit | video "
                                          "finished|skipped|failed | dump\n"));
    // Here the zero byte comes before the first blank, so it is part of the command word and must
    // be escaped in the message like the others.
    std::ofstream(binary, std::ios::binary | std::ios::trunc) << std::string("\x1B[2J\x01\xFF\x00 rest\n", 11);
    const Outcome second =
        Corvalen("--headless --data-dir '" + fresh.string() + "' --script '" + binary.string() + "'");
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(Lines(second.err), 1) << second.err;
    EXPECT_NE(second.err.find("unknown command \"\\x1B[2J\\x01\\xFF\\x00\""), std::string::npos) << second.err;
}

// Things that can be opened like a file but are none must be refused by kind, without waiting on
// them, writing to them or replacing them.
TEST_F(SaveTransferTest, OnlyARegularFileIsExportedToOrImportedFrom) {
    PlayAGame();
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path directory = folder / "a folder";
    fs::create_directories(directory);
    // A device node like /dev/null, made here where this process may make one, or else a link to /dev/null.
    const fs::path device = folder / "null";
    // Character device 1,3 is /dev/null on Linux. Making a node usually takes privileges, hence
    // the link; fs::status follows links, so the type seen below is a character device either way.
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        fs::create_symlink("/dev/null", device);
    }
    const std::vector<std::string> stored = Files(played);
    struct Case {
        fs::path path;
        std::string kind;
    };
    const Case cases[] = {{fifo, "a FIFO (a named pipe)"}, {directory, "a folder"}, {device, "a device"}};
    for (const Case& c : cases) {
        const fs::file_type type = fs::status(c.path).type();
        const Outcome exported =
            CorvalenWithin("--export-save '" + c.path.string() + "' --data-dir '" + played.string() + "'");
        EXPECT_EQ(exported.exitCode, 1) << c.kind;
        EXPECT_EQ(exported.err, "corvalen: cannot export the saved game: \"" + c.path.string() + "\" is " + c.kind +
                                    ", not a file; name a file to write the save to\n");
        const Outcome imported =
            CorvalenWithin("--import-save '" + c.path.string() + "' --data-dir '" + played.string() + "'");
        EXPECT_EQ(imported.exitCode, 1) << c.kind;
        EXPECT_EQ(imported.err, "corvalen: cannot import: \"" + c.path.string() + "\" is " + c.kind +
                                    ", not a file; name the save file itself; the saved game is unchanged\n");
        // An export that wrote a new file and renamed it over the target would leave a regular
        // file here, in place of the pipe or the device.
        EXPECT_EQ(fs::status(c.path).type(), type) << c.kind;
        EXPECT_EQ(Files(played), stored) << c.kind;
    }
    // The system's own /dev/null is read no more than a copy of it.
    const Outcome null = CorvalenWithin("--import-save /dev/null --data-dir '" + played.string() + "'");
    EXPECT_EQ(null.exitCode, 1);
    EXPECT_EQ(null.err,
              "corvalen: cannot import: \"/dev/null\" is a device, not a file; name the save file "
              "itself; the saved game is unchanged\n");
    // The targets lie directly in this folder, so a temporary file left beside one of them by a
    // refused export would be found here.
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".corvalen-export-"), std::string::npos) << entry.path();
    }
}

// An export may read a backup when the store is damaged, but the repair is left to the next start
// of the game: the played folder must list the same files with the same contents before and after.
TEST_F(SaveTransferTest, AnExportReadsTheStoreAndNeverRepairsIt) {
    PlayAGame();
    // Taken while the store is still good; it is the measure for what the export later gets out of
    // the backup.
    const std::vector<std::string> before = Stored(played);
    // A second start keeps a backup of the game; then the store is damaged.
    ASSERT_EQ(Play(played, "quit\n").exitCode, 0);
    ASSERT_TRUE(fs::exists(played / "prefs.sqlite.backup-1"));
    std::ofstream(played / "prefs.sqlite", std::ios::binary | std::ios::trunc) << std::string(5000, '#');
    const std::vector<std::string> damaged = Files(played);

    const Outcome fromBackup = Corvalen("--export-save '" + file.string() + "' --data-dir '" + played.string() + "'");
    EXPECT_EQ(fromBackup.exitCode, 0) << fromBackup.err;
    EXPECT_EQ(Lines(fromBackup.err), 1) << fromBackup.err;
    // The message holds the time of the backup, which the test cannot know, so the part before it
    // and the part after it are checked apart.
    EXPECT_EQ(fromBackup.err.rfind("corvalen: exported " + std::to_string(before.size()) +
                                       " saved keys from the newest good backup \"" +
                                       (played / "prefs.sqlite.backup-1").string() + "\" (saved ",
                                   0),
              0u)
        << fromBackup.err;
    EXPECT_NE(
        fromBackup.err.find(" to \"" + file.string() + "\", since the store \"" + (played / "prefs.sqlite").string() +
                            "\" is not an SQLite database (it is left as it is)\n"),
        std::string::npos)
        << fromBackup.err;
    EXPECT_EQ(Files(played), damaged);  // nothing moved aside, created or restored
    const Outcome imported = Corvalen("--import-save '" + file.string() + "' --data-dir '" + fresh.string() + "'");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // The file made from the backup is a full save: imported elsewhere, it gives the game as it
    // was before the damage.
    EXPECT_EQ(Stored(fresh), before);

    // Without a good backup there is nothing to export, and the store is still left for the next start.
    for (int number = 1; number <= 3; ++number) {
        // Removing a file that does not exist is no error for fs::remove, so the loop may name
        // backups that were not made.
        fs::remove(played / ("prefs.sqlite.backup-" + std::to_string(number)));
    }
    // Listed anew, since the backups just removed would make the earlier list differ.
    const std::vector<std::string> alone = Files(played);
    const fs::path none = folder / "none.json";
    const Outcome refused = Corvalen("--export-save '" + none.string() + "' --data-dir '" + played.string() + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "corvalen: cannot export the saved game: the store \"" + (played / "prefs.sqlite").string() +
                               "\" is not an SQLite database, and no backup beside it is good; nothing was exported "
                               "and the store is left as it is\n");
    EXPECT_FALSE(fs::exists(none));
    EXPECT_EQ(Files(played), alone);

    // A folder with no saved game at all says so, and is not made.
    const fs::path nowhere = folder / "nowhere";
    // Unlike an import, which makes the folder it is given, an export from a missing folder must
    // not create it, nor leave an empty save file behind.
    const Outcome empty = Corvalen("--export-save '" + none.string() + "' --data-dir '" + nowhere.string() + "'");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "corvalen: cannot export the saved game: there is no saved game in \"" + nowhere.string() +
                             "\" (chosen by --data-dir); play first, or name the folder with --data-dir\n");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_FALSE(fs::exists(none));
}

}  // namespace
