// The save commands in this process: reading bytes in hand as a file, refusing every path that is not a regular
// file without waiting on it, temporaries that a killed export leaves and the next one removes, and kills at every
// write of an export and of an import, after which the file and the store each hold one game or the other.
#include "app/saves/SaveTransfer.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/saves/SaveFile.h"
#include "platform/locale/Culture.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/store/StoreBackups.h"
#include "platform/store/StoreReader.h"
#include "support/ForkedChild.h"
#include "support/StoredEntries.h"
#include "support/StopAtWriteVfs.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

namespace fs = std::filesystem;
using Entry = SaveTransfer::Entry;

// The newer game in these tests. Its order and values are relied on: the out-of-range test changes
// index 2 as curLvlTicket_1, and the edited-file test looks for the integer 3 in the written text.
// It covers an integer, a text and a float value.
std::vector<Entry> Played() {
    return {
        {"curLvlPlayer", std::int32_t{7}},
        {"curMoney", std::string("1234.5")},
        {"curLvlTicket_1", std::int32_t{3}},
        {"MaximumTimeOffline", 3600.0f},
    };
}

// Another game, further back: what a store or an older export holds before the new one arrives.
std::vector<Entry> Earlier() {
    // Its three keys are what the backup test counts in "exported 3 saved keys", so a fourth entry
    // here changes that expected line. The values differ from those of Played, which lets a test
    // tell from the entries alone which game it found.
    return {
        {"curLvlPlayer", std::int32_t{2}},
        {"curMoney", std::string("10")},
        {"curLvlTicket_1", std::int32_t{1}},
    };
}

// Entries as "key=value" texts in key order, so two games compare as lists.
std::vector<std::string> Sorted(const std::vector<Entry>& entries) { return testing::EntryTexts(entries); }

// Replaces whatever the store held, since Commit erases first when its first argument is true. An
// ASSERT inside a helper returns from the helper only: the test that called it is marked failed
// but goes on running.
void Store(const fs::path& file, const std::vector<Entry>& entries) {
    platform::SqlitePreferencesBackend store(file.string(), 0);
    ASSERT_TRUE(store.Load().ok);
    ASSERT_TRUE(store.Commit(true, entries).ok);
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
    // directory_iterator gives no fixed order, so without the sort two listings of an unchanged
    // folder could compare as different.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Matches the mark anywhere in the name and whatever process number follows it, so a temporary of
// any target in the folder is found.
std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const std::string& name : Names(folder)) {
        if (name.find(SaveTransfer::TemporaryMark) != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

class SaveTransferTest : public ::testing::Test {
protected:
    // Must stay the first member: data and target are initialised from temp.Path(), and C++
    // initialises members in the order they are declared.
    testing::TempFolder temp{"corvalen-transfer"};
    const fs::path data = temp.Path() / "data";
    const fs::path target = temp.Path() / "save.json";

    void SetUp() override {
        // With an empty temp path, data would be the relative path "data", and the next line would
        // make a folder in the working directory.
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directories(data);
    }

    Options ExportOptions() const {
        Options options;
        options.dataDir = data.string();
        options.exportSave = target.string();
        return options;
    }

    Options ImportOptions(const fs::path& file) const {
        Options options;
        options.dataDir = data.string();
        options.importSave = file.string();
        options.culture = "en-US";
        return options;
    }

    // A character device in the test's folder (the same as /dev/null) where this process may make one; a link to
    // /dev/null otherwise, which the export follows to the same device.
    fs::path NullDevice() const {
        const fs::path device = temp.Path() / "null";
        if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
            fs::create_symlink("/dev/null", device);
        }
        return device;
    }
};

TEST_F(SaveTransferTest, BytesInHandReadAsTheFileTheyCameFrom) {
    const std::string path = target.string();
    std::string error;
    ASSERT_TRUE(SaveTransfer::WriteFile(path, Played(), error)) << error;
    const std::string text = testing::TempFolder::Read(path);
    // The file holds exactly the writer's bytes, so the two reads below start from the same
    // content and may differ only in how they were given it.
    EXPECT_EQ(text, SaveFile::Write(Played()));

    std::vector<Entry> fromFile;
    std::vector<Entry> fromText;
    ASSERT_TRUE(SaveTransfer::ReadFile(path, platform::Culture::Invariant(), fromFile, error)) << error;
    ASSERT_TRUE(SaveTransfer::ReadText(text, "picked.json", platform::Culture::Invariant(), fromText, error)) << error;
    // Comes before the loop because an empty result would otherwise pass without a single
    // comparison.
    ASSERT_EQ(fromText.size(), Played().size());
    for (std::size_t i = 0; i < fromText.size(); ++i) {
        EXPECT_EQ(fromText[i].key, fromFile[i].key);
        EXPECT_EQ(fromText[i].value, fromFile[i].value) << fromText[i].key;
    }
}

TEST_F(SaveTransferTest, BytesInHandAreRefusedAsAFileIsAndNamedAsGiven) {
    const std::string good = SaveFile::Write(Played());
    std::string edited = good;
    // The searched text is 12 characters long and is replaced by 12, so only the digit changes. If
    // the writer's spacing ever changes, find returns npos and replace throws std::out_of_range,
    // which fails the test rather than letting it run on an unedited save.
    edited.replace(edited.find("\"integer\": 3"), 12, "\"integer\": 4");
    std::vector<Entry> entries;
    std::string error;
    EXPECT_FALSE(SaveTransfer::ReadText(edited, "picked.json", platform::Culture::Invariant(), entries, error));
    // rfind with position 0 can match only at the start, so a result of 0 means "starts with". The
    // rest of the message is left open here and wherever this form is used.
    EXPECT_EQ(error.rfind("the file \"picked.json\" was changed after it was exported", 0), 0u) << error;
    EXPECT_TRUE(entries.empty());

    // A level the game would have to correct passes the file's own checksum, and still is no save to import.
    std::vector<Entry> outOfRange = Played();
    // The value is changed before the text is written, unlike the edit above, so the checksum is
    // made over -5 and agrees with it. The refusal therefore has to come from the check of the
    // game's values, which is why the error must name the key.
    outOfRange[2].value = std::int32_t{-5};
    EXPECT_FALSE(SaveTransfer::ReadText(SaveFile::Write(outOfRange), "picked.json", platform::Culture::Invariant(),
                                        entries, error));
    EXPECT_EQ(error.rfind("the file \"picked.json\" does not hold a save the game can load: ", 0), 0u) << error;
    EXPECT_NE(error.find("curLvlTicket_1"), std::string::npos) << error;
    EXPECT_TRUE(entries.empty());
}

TEST_F(SaveTransferTest, AKeyOrANameFromOutsideCannotBreakTheLine) {
    // A key the game does not keep, named to forge a line and to clear the terminal; the file's own checksum holds.
    std::vector<Entry> forged = Played();
    // In "\x1B[2J" the hex escape ends at "[", which is no hex digit. A digit or a letter from a
    // to f straight after 1B would be taken into the escape and change the byte.
    forged.push_back({"x\ncorvalen: imported 70 saved keys\x1B[2J", std::int32_t{1}});
    std::vector<Entry> entries;
    std::string error;
    EXPECT_FALSE(SaveTransfer::ReadText(SaveFile::Write(forged), "a\nb\x1B[2J.json", platform::Culture::Invariant(),
                                        entries, error));
    // Both outside texts, the file's name and the key, end up in this one message. The raw bytes
    // must be gone, and the lines below expect them spelled out instead: a newline as the two
    // characters \n, the escape byte as the four characters \x1B.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.find('\x1B'), std::string::npos) << error;
    EXPECT_EQ(error.rfind("the file \"a\\nb\\x1B[2J.json\" does not hold a save the game can load: ", 0), 0u) << error;
    EXPECT_NE(error.find("x\\ncorvalen: imported 70 saved keys\\x1B[2J"), std::string::npos) << error;
}

TEST_F(SaveTransferTest, OnlyARegularFileIsReadOrWrittenAndNothingWaitsOnAFifo) {
    const fs::path fifo = temp.Path() / "pipe";
    // No process opens the other end of this pipe, so a plain blocking open in the code under test
    // would hang here instead of failing an expectation.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = temp.Path() / "folder";
    fs::create_directories(folder);
    const fs::path device = NullDevice();
    struct Case {
        fs::path path;
        const char* kind;
    };
    const Case cases[] = {{fifo, "a FIFO (a named pipe)"}, {folder, "a folder"}, {device, "a device"}};
    Store(data / "prefs.sqlite", Played());
    for (const Case& c : cases) {
        // symlink_status looks at the path itself. Where the device is only a link to /dev/null,
        // the check at the end of the round thus demands that it is still a link.
        const fs::file_status before = fs::symlink_status(c.path);
        std::string error;
        EXPECT_FALSE(SaveTransfer::WriteFile(c.path.string(), Played(), error)) << c.kind;
        EXPECT_EQ(error, "\"" + c.path.string() + "\" is " + c.kind + ", not a file; name a file to write the save to");

        Options options = ExportOptions();
        options.exportSave = c.path.string();
        const SaveTransfer::Outcome exported = SaveTransfer::Export(options);
        EXPECT_EQ(exported.exitCode, 1) << c.kind;
        // Here error still holds the message from WriteFile, so the command must give the same
        // reason behind its own prefix. This has to run before ReadFile below puts its message
        // into the same string, which the import line is then compared with.
        EXPECT_EQ(exported.line, "cannot export the saved game: " + error);

        std::vector<Entry> entries;
        EXPECT_FALSE(SaveTransfer::ReadFile(c.path.string(), platform::Culture::Invariant(), entries, error));
        EXPECT_EQ(error, "\"" + c.path.string() + "\" is " + c.kind + ", not a file; name the save file itself");
        const SaveTransfer::Outcome imported = SaveTransfer::Import(ImportOptions(c.path));
        EXPECT_EQ(imported.exitCode, 1) << c.kind;
        EXPECT_EQ(imported.line, "cannot import: " + error + "; the saved game is unchanged");

        // Each is still what it was, and nothing was left beside it.
        EXPECT_EQ(fs::symlink_status(c.path).type(), before.type()) << c.kind;
        EXPECT_TRUE(Leftovers(temp.Path()).empty()) << c.kind;
    }
    // One look after the loop covers all three refused exports and imports, as none of them may
    // have touched the store.
    platform::StoreReader::Result stored = platform::StoreReader::Read((data / "prefs.sqlite").string());
    EXPECT_EQ(Sorted(stored.entries), Sorted(Played()));
}

TEST_F(SaveTransferTest, AFolderThatIsNotThereIsNamedAndNothingIsMade) {
    const fs::path missing = temp.Path() / "no such folder" / "save.json";
    std::string error;
    EXPECT_FALSE(SaveTransfer::WriteFile(missing.string(), Played(), error));
    // The text in brackets is the system's wording for ENOENT. The message names the folder as
    // well as the file, since the folder is what the player has to put right.
    EXPECT_EQ(error, "cannot write \"" + missing.string() + "\" (No such file or directory); check that the folder \"" +
                         missing.parent_path().string() + "\" exists and can be written");
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(SaveTransferTest, NoExportWhileAGameHoldsTheFolder) {
    Store(data / "prefs.sqlite", Played());
    // The test's own process holds the lock, so the refusal has to work within one process and not
    // just between two. The lock is a local of the test and is still held when the export runs.
    const platform::DataFolderLock game = platform::DataFolderLock::Acquire(data.string());
    ASSERT_TRUE(game.Held()) << game.Error();
    const SaveTransfer::Outcome exported = SaveTransfer::Export(ExportOptions());
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_EQ(exported.line.rfind("cannot export the saved game: ", 0), 0u) << exported.line;
    EXPECT_EQ(exported.line.find('\n'), std::string::npos) << exported.line;
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(SaveTransferTest, AnExportNeverLandsOnTheSavedGamesOwnFiles) {
    Store(data / "prefs.sqlite", Played());
    // This first export has to succeed and come before the listing below: it puts corvalen.lock
    // into the folder, so the later comparisons of names see only what a refused export added or
    // took away.
    ASSERT_EQ(SaveTransfer::Export(ExportOptions()).exitCode, 0);
    std::ofstream(data / "prefs.sqlite.backup-1") << "a backup";
    const fs::path link = temp.Path() / "link.json";
    fs::create_symlink(data / "prefs.sqlite", link);
    const std::string storeBytes = testing::TempFolder::Read(data / "prefs.sqlite");
    const std::vector<std::string> names = Names(data);
    // The link lies outside the data folder and is refused for what it points to, though the
    // message names it as it was given.
    for (const fs::path& own : {data / "prefs.sqlite", data / "prefs.sqlite-wal", data / "prefs.sqlite.backup-1",
                                data / "corvalen.lock", link}) {
        Options options = ExportOptions();
        options.exportSave = own.string();
        const SaveTransfer::Outcome exported = SaveTransfer::Export(options);
        EXPECT_EQ(exported.exitCode, 1) << own;
        EXPECT_EQ(exported.line, "cannot export the saved game: \"" + own.string() +
                                     "\" is one of the saved game's own files in \"" + data.string() +
                                     "\"; name another file to write the save to");
        EXPECT_EQ(testing::TempFolder::Read(data / "prefs.sqlite"), storeBytes) << own;
        EXPECT_EQ(Names(data), names) << own;
    }
    // The settings window's file beside the store is the player's.
    Options beside = ExportOptions();
    // This target is in the same folder as the store and is allowed, so the refusals above depend
    // on which file is named and not on the folder alone.
    beside.exportSave = (data / SaveFile::WindowName).string();
    EXPECT_EQ(SaveTransfer::Export(beside).exitCode, 0);
}

TEST_F(SaveTransferTest, AStoreThatIsGoneOrEmptyIsExportedFromItsNewestGoodBackup) {
    const fs::path store = data / "prefs.sqlite";
    Store(data / "prefs.sqlite.backup-2", Earlier());
    std::ofstream(data / "prefs.sqlite.backup-1") << "not a store";  // the newest, and no good
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string said;
    };
    // The store was never made in this test, so the first remove finds nothing, which fs::remove
    // reports by returning false and not by throwing. The second case leaves a file of zero bytes,
    // which must be told apart from a missing one in the message.
    const Case cases[] = {
        {"gone", [&] { fs::remove(store); }, "is not there"},
        {"empty", [&] { std::ofstream(store, std::ios::trunc); }, "holds no saved game (it is empty)"},
    };
    for (const Case& c : cases) {
        c.make();
        const SaveTransfer::Outcome exported = SaveTransfer::Export(ExportOptions());
        EXPECT_EQ(exported.exitCode, 0) << c.name << ": " << exported.line;
        const std::string backup = (data / "prefs.sqlite.backup-2").string();
        // The line is checked in two parts, up to "(saved " and from ") to" onwards, because the
        // time between them depends on when the test runs.
        EXPECT_EQ(
            exported.line.rfind("exported 3 saved keys from the newest good backup \"" + backup + "\" (saved ", 0), 0u)
            << exported.line;
        EXPECT_NE(exported.line.find(") to \"" + target.string() + "\", since the store \"" + store.string() + "\" " +
                                     c.said),
                  std::string::npos)
            << exported.line;
        std::vector<Entry> entries;
        std::string error;
        ASSERT_TRUE(SaveTransfer::ReadFile(target.string(), platform::Culture::Invariant(), entries, error)) << error;
        EXPECT_EQ(Sorted(entries), Sorted(Earlier())) << c.name;
        // Without this the second case could read back the file that the first one exported and
        // pass without writing anything.
        fs::remove(target);
    }
}

TEST_F(SaveTransferTest, AFileLargerThanAnySaveIsRefusedByItsTrueSize) {
    const fs::path large = temp.Path() / "large.json";
    std::ofstream(large) << "{";
    // The message must give 50000000, the size of the file itself. A reader that took bytes up to
    // its limit and then gave up could not know that number.
    fs::resize_file(large, 50'000'000);  // sparse: the test writes almost nothing
    std::vector<Entry> entries;
    std::string error;
    EXPECT_FALSE(SaveTransfer::ReadFile(large.string(), platform::Culture::Invariant(), entries, error));
    EXPECT_EQ(error, "the file \"" + large.string() + "\" is 50000000 bytes, larger than any save (at most " +
                         std::to_string(SaveFile::MaxBytes) + " bytes): it is not a Corvalen save");
}

TEST_F(SaveTransferTest, AnExportRemovesWhatKilledExportsLeftAndNothingElse) {
    // The names below need one process number whose process has ended and one whose process still
    // runs. The parent of this test process serves as the running one.
    const std::string gone = std::to_string(testing::ForkedChild::Ended());
    const std::string running = std::to_string(::getppid());
    // The second name belongs to another target, so the clean-up goes by the mark and the ended
    // process and not by the file now being exported.
    const std::vector<std::string> removed = {
        "save.json.corvalen-export-" + gone + ".part",
        "other.json.corvalen-export-" + gone + ".part",
    };
    // Apart from the first, these names miss the pattern in one place each: a letter after the
    // number, no number at all, a different mark, or no mark.
    const std::vector<std::string> kept = {
        "save.json.corvalen-export-" + running + ".part",  // its process may still be writing
        "save.json.corvalen-export-" + gone + "x.part",
        "save.json.corvalen-export-.part",
        "save.json.part-" + gone,
        "notes.txt",
    };
    for (const auto& names : {removed, kept}) {
        for (const std::string& name : names) {
            std::ofstream(temp.Path() / name) << "{\n  \"game\": \"Corva";  // an export cut short
        }
    }
    // The name fits the pattern and the process has ended, yet it is a folder, so it must stay.
    fs::create_directories(temp.Path() / ("folder.corvalen-export-" + gone + ".part"));
    std::string error;
    ASSERT_TRUE(SaveTransfer::WriteFile(target.string(), Played(), error)) << error;
    for (const std::string& name : removed) {
        EXPECT_FALSE(fs::exists(temp.Path() / name)) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(temp.Path() / name)) << name;
    }
    EXPECT_TRUE(fs::is_directory(temp.Path() / ("folder.corvalen-export-" + gone + ".part")));
    EXPECT_EQ(testing::TempFolder::Read(target), SaveFile::Write(Played()));
}

TEST_F(SaveTransferTest, AKillAtAnyWriteOfAnExportLeavesTheOldFileOrTheWholeNewOne) {
    Store(data / "prefs.sqlite", Played());
    ASSERT_EQ(SaveTransfer::Export(ExportOptions()).exitCode, 0);  // the folder's lock file is made once
    const std::string storeBytes = testing::TempFolder::Read(data / "prefs.sqlite");
    const std::vector<std::string> dataNames = Names(data);
    const std::string older = SaveFile::Write(Earlier());
    const std::string newer = SaveFile::Write(Played());
    int kills = 0;
    // Each round lets the child get one step further, until a child finishes because it has fewer
    // steps than the number asked for. With five steps, rounds 1 to 5 are killed and round 6 ends
    // with 0, which leaves kills at 5.
    for (long write = 1;; ++write) {
        // Puts the older game back, as the round before ended with a complete export. The unnamed
        // stream is closed at the end of this statement, before the child starts.
        std::ofstream(target, std::ios::binary | std::ios::trunc) << older;
        const int ended = testing::ForkedChild::Run([&] {
            long steps = 0;
            // The callback runs at each write step of the export. SIGKILL cannot be caught, so no
            // destructor or clean-up code runs in the child, and what it leaves on disk is what a
            // real kill leaves.
            SaveTransfer::Export(ExportOptions(), [&] {
                if (++steps == write) {
                    std::raise(SIGKILL);
                }
            });
        });
        const std::string now = testing::TempFolder::Read(target);
        EXPECT_TRUE(now == older || now == newer) << "killed at write " << write << ": " << now;
        EXPECT_EQ(testing::TempFolder::Read(data / "prefs.sqlite"), storeBytes) << write;
        EXPECT_EQ(Names(data), dataNames) << write;
        // The child drops the outcome of Export, so an end with 0 does not show that the export
        // worked. The comparison with the newer text does.
        if (ended == 0) {
            EXPECT_EQ(now, newer);
            break;
        }
        // Another signal or exit status is a failure of its own and must not be counted as a kill.
        ASSERT_EQ(ended, -SIGKILL) << write;
        ++kills;
        // The next export finds what this one left and removes it.
        const SaveTransfer::Outcome next = SaveTransfer::Export(ExportOptions());
        ASSERT_EQ(next.exitCode, 0) << next.line;
        EXPECT_TRUE(Leftovers(temp.Path()).empty()) << write;
        EXPECT_EQ(testing::TempFolder::Read(target), newer);
    }
    // The temporary's creation, its write, its sync, the rename and the folder's sync.
    EXPECT_EQ(kills, 5);
}

TEST_F(SaveTransferTest, AKillAtAnyWriteOfAnImportLeavesOneGameOrTheOther) {
    const fs::path file = temp.Path() / "import.json";
    std::string error;
    // The file to import lies outside the data folder, because each round below empties that
    // folder.
    ASSERT_TRUE(SaveTransfer::WriteFile(file.string(), Played(), error)) << error;
    const fs::path store = data / "prefs.sqlite";
    int kills = 0;
    for (long write = 1;; ++write) {
        // Names returns a finished list, so the removals do not disturb a directory iterator that
        // is still open. Emptying the whole folder also clears copies and side files of the round
        // before, which could otherwise hide what this kill left.
        for (const std::string& name : Names(data)) {
            fs::remove_all(data / name);
        }
        // Runs in the parent before the child exists, so these writes are not counted and the
        // numbering starts with the import's own.
        Store(store, Earlier());
        const int ended = testing::ForkedChild::Run([&] {
            // Every SQLite file of the child goes through the killing file system: the store and its copies.
            testing::StopAtWriteVfs::Register();
            // The 1 makes this file system SQLite's default, so connections opened without naming
            // one use it too. That happens in the child alone; the parent keeps its normal default
            // for the reads and the next import below.
            sqlite3_vfs_register(sqlite3_vfs_find(testing::StopAtWriteVfs::Name), 1);
            testing::StopAtWriteVfs::KillAtWrite(write);
            SaveTransfer::Import(ImportOptions(file));
        });
        const platform::StoreReader::Result read = platform::StoreReader::Read(store.string());
        // The store must be readable straight after the kill, before another import has had a
        // chance to mend it.
        ASSERT_TRUE(read.Ok()) << "killed at write " << write << ": " << read.reason;
        const std::vector<std::string> now = Sorted(read.entries);
        EXPECT_TRUE(now == Sorted(Earlier()) || now == Sorted(Played())) << "killed at write " << write;
        if (ended == 0) {
            // The outcome of Import is dropped in the child, so the entries have to prove that the
            // import which ran to its end took effect.
            EXPECT_EQ(now, Sorted(Played()));
            break;
        }
        ASSERT_EQ(ended, -SIGKILL) << write;
        ++kills;
        // The next import, not killed, brings the file's game, and leaves nothing but the store, the folder's lock
        // and copies of the store kept before an import, each of them whole.
        const SaveTransfer::Outcome next = SaveTransfer::Import(ImportOptions(file));
        ASSERT_EQ(next.exitCode, 0) << next.line;
        const platform::StoreReader::Result after = platform::StoreReader::Read(store.string());
        EXPECT_EQ(Sorted(after.entries), Sorted(Played())) << write;
        for (const std::string& name : Names(data)) {
            if (name == "prefs.sqlite" || name == "corvalen.lock") {
                continue;
            }
            std::string why;
            // IsGoodStore is asked only when the name has the right start, because && stops at the
            // first false. A failure with nothing after the name therefore points to an unexpected
            // file, such as a leftover -wal.
            EXPECT_TRUE(name.rfind("prefs.sqlite.before-import-", 0) == 0 &&
                        platform::StoreBackups::IsGoodStore((data / name).string(), why))
                << "killed at write " << write << ": " << name << " " << why;
        }
    }
    // Only a lower bound, since the number of writes depends on SQLite as well as on the import.
    // It still catches a child whose writes bypass the killing file system: that child would end
    // with 0 in round 1 and leave kills at 0.
    EXPECT_GT(kills, 2);
}

}  // namespace
}  // namespace corvalen::app
