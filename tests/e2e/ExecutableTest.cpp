// End-to-end runs of the corvalen executable: exit codes, messages and the saved store on disk.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class ExecutableTest : public ::testing::Test {
protected:
    corvalen::testing::TempFolder temp{"corvalen-e2e"};
    const fs::path folder = temp.Path();

    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    static std::string Read(const fs::path& file) { return corvalen::testing::TempFolder::Read(file); }

    // Runs the game with a clean environment apart from what the test names.
    Outcome Corvalen(const std::string& args, const std::string& environment = "") const {
        const fs::path out = folder / "stdout.txt";
        const fs::path err = folder / "stderr.txt";
        const std::string command = "env -i HOME='" + folder.string() + "' " + environment + " '" +
                                    CORVALEN_EXECUTABLE + "' " + args + " >'" + out.string() + "' 2>'" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }
};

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
        if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
            movedAside = Read(entry.path()) == "this is not a database, but it is somebody's file";
        }
    }
    EXPECT_TRUE(movedAside) << run.err;
    EXPECT_NE(run.err.find("corrupt"), std::string::npos) << run.err;
}

}  // namespace
