// The data folder's lock: one holder at a time, the holder named to whoever finds it in use, nothing of the
// holder's changed by a refused copy, and a lock file left by a closed game never keeps the folder locked.
#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/TempFolder.h"

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    corvalen::testing::TempFolder temp{"corvalen-lock"};
    const std::string folder = temp.Path().string();
    const std::string file = folder + "/corvalen.lock";
    const std::string ownId = std::to_string(::getpid());

    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    static std::string Read(const std::string& path) { return corvalen::testing::TempFolder::Read(path); }
};

TEST_F(DataFolderLockTest, TheHolderWritesItsIdAndASecondLockIsToldWhoHoldsTheFolder) {
    DataFolderLock first = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(first.Held()) << first.Error();
    EXPECT_EQ(first.Error(), "");
    EXPECT_EQ(DataFolderLock::FilePath(folder), file);
    EXPECT_EQ(Read(file), ownId + "\n");

    // A second open of the file is a second holder, even in the same process, and it must not get the lock.
    const DataFolderLock second = DataFolderLock::Acquire(folder);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.InUse());
    EXPECT_EQ(second.Holder(), ::getpid());
    EXPECT_EQ(second.Error(), "Another copy of the game (process " + ownId + ") is using the data folder " + folder +
                                  ". Close it first, or play a second game in a folder of its own: corvalen "
                                  "--data-dir OTHER_FOLDER");
    EXPECT_EQ(Read(file), ownId + "\n") << "the refused copy leaves the holder's id";

    first.Release();
    EXPECT_FALSE(first.Held());
    EXPECT_TRUE(DataFolderLock::Acquire(folder).Held()) << "free again once released";
}

TEST_F(DataFolderLockTest, AFileLeftByAClosedGameIsTakenOverWithTheNewId) {
    std::ofstream(file) << "999999\n";
    {
        const DataFolderLock lock = DataFolderLock::Acquire(folder);
        ASSERT_TRUE(lock.Held()) << lock.Error();
        EXPECT_EQ(Read(file), ownId + "\n");
    }
    // The lock goes with its owner; the file stays for the next game to lock.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(DataFolderLock::Acquire(folder).Held());
}

TEST_F(DataFolderLockTest, AHolderWhoseIdCannotBeReadIsStillReported) {
    const DataFolderLock holder = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(holder.Held());
    for (const char* contents : {"", "not a number\n", "12x\n"}) {
        std::ofstream(file, std::ios::trunc) << contents;
        const DataFolderLock refused = DataFolderLock::Acquire(folder);
        EXPECT_TRUE(refused.InUse()) << contents;
        EXPECT_EQ(refused.Holder(), 0) << contents;
        EXPECT_EQ(refused.Error().rfind("Another copy of the game is using the data folder " + folder + ".", 0), 0u)
            << refused.Error();
    }
}

TEST_F(DataFolderLockTest, MovingALockMovesTheHold) {
    DataFolderLock lock = DataFolderLock::Acquire(folder);
    DataFolderLock moved(std::move(lock));
    EXPECT_TRUE(moved.Held());
    EXPECT_FALSE(lock.Held());  // NOLINT(bugprone-use-after-move): a moved-from lock holds nothing
    DataFolderLock assigned;
    assigned = std::move(moved);
    EXPECT_TRUE(assigned.Held());
    EXPECT_FALSE(DataFolderLock::Acquire(folder).Held()) << "still held, once";
    assigned = DataFolderLock();
    EXPECT_TRUE(DataFolderLock::Acquire(folder).Held()) << "assigning over a lock releases it";
}

TEST_F(DataFolderLockTest, ALockThatCannotBeTakenNamesTheFolderTheCauseAndTheWayOut) {
    struct Case {
        const char* name;
        std::string folder;
        const char* cause;
    };
    const std::string withFolder = folder + "/with-folder";
    fs::create_directories(withFolder + "/corvalen.lock");
    // A link could point the id at any file of the player's; it is refused, not followed.
    const std::string withLink = folder + "/with-link";
    fs::create_directory(withLink);
    std::ofstream(folder + "/precious.txt") << "keep me";
    fs::create_symlink(folder + "/precious.txt", withLink + "/corvalen.lock");
    const std::string withPipe = folder + "/with-pipe";
    fs::create_directory(withPipe);
    ASSERT_EQ(::mkfifo((withPipe + "/corvalen.lock").c_str(), 0600), 0);
    const Case cases[] = {
        {"the folder is not there", folder + "/missing", "No such file or directory"},
        {"the lock file is a folder", withFolder, "Is a directory"},
        {"the lock file is a link", withLink, "Too many levels of symbolic links"},
        {"the lock file is a pipe", withPipe, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolderLock lock = DataFolderLock::Acquire(c.folder);
        EXPECT_FALSE(lock.Held());
        EXPECT_FALSE(lock.InUse());
        EXPECT_NE(lock.Error().find(c.folder + "/corvalen.lock"), std::string::npos) << lock.Error();
        EXPECT_NE(lock.Error().find(c.cause), std::string::npos) << lock.Error();
        EXPECT_NE(lock.Error().find("--data-dir"), std::string::npos) << lock.Error();
    }
    EXPECT_EQ(Read(folder + "/precious.txt"), "keep me");
}

}  // namespace
}  // namespace corvalen::platform
