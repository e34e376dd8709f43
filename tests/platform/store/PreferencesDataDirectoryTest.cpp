// Where the preferences file lives: which setting wins, and creating the folder or saying why it cannot.
// The environment is passed in, so no test changes the process's own.
#include "platform/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "support/TempFolder.h"

namespace corvalen::platform {
namespace {

namespace fs = std::filesystem;

// The returned function owns the map, so a temporary may be passed in. An absent name gives
// nullopt and a name set to "" gives an empty string, which lets the cases tell "not set" from
// "set but empty".
DataDirectory::Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

// The settings given, and the path and source that must come out. An empty override means that the
// command line did not give one.
struct ChoiceCase {
    const char* name;
    std::optional<std::string> override;
    std::map<std::string, std::string> environment;
    const char* path;
    const char* source;
};

class PreferencesDataDirectoryChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PreferencesDataDirectoryChoiceTest, TheFirstGivenSettingWins) {
    const ChoiceCase& c = GetParam();
    // Choose is expected to succeed for paths such as /cli that no test creates. Making the folder
    // belongs to Prepare, tried further down.
    const DataDirectory directory = DataDirectory::Choose(c.override, FakeEnvironment(c.environment));
    ASSERT_TRUE(directory.Ok()) << directory.Error();
    EXPECT_EQ(directory.Path(), c.path);
    EXPECT_EQ(directory.Source(), c.source);
    EXPECT_EQ(directory.StoreFile(), std::string(c.path) + "/prefs.sqlite");
}

// With all three variables set, a case shows which one takes precedence and not just which one is
// present.
const std::map<std::string, std::string> Everything = {
    {"CORVALEN_DATA_DIR", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};

// The command line and CORVALEN_DATA_DIR name the folder itself, while the other two get a part
// added: /corvalen after XDG_DATA_HOME, /.local/share/corvalen after HOME. The slash at the end of
// "/xdg/" must not be doubled. Empty values, and a relative XDG_DATA_HOME, fall through to the
// next setting.
INSTANTIATE_TEST_SUITE_P(
    Settings, PreferencesDataDirectoryChoiceTest,
    ::testing::Values(
        ChoiceCase{"CommandLineOverEverything", "/cli", Everything, "/cli", "--data-dir"},
        ChoiceCase{"EmptyCommandLineIsNotGiven", "", Everything, "/own", "CORVALEN_DATA_DIR"},
        ChoiceCase{"OwnVariableOverXdg", std::nullopt, Everything, "/own", "CORVALEN_DATA_DIR"},
        ChoiceCase{"XdgOverHome",
                   std::nullopt,
                   {{"CORVALEN_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/home/p"}},
                   "/xdg/corvalen",
                   "XDG_DATA_HOME"},
        ChoiceCase{"RelativeXdgIsIgnored",
                   std::nullopt,
                   {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}},
                   "/home/p/.local/share/corvalen",
                   "HOME"},
        ChoiceCase{"EmptyXdgIsIgnored",
                   std::nullopt,
                   {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                   "/home/p/.local/share/corvalen",
                   "HOME"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(PreferencesDataDirectoryTest, WithNothingSetTheErrorNamesTheFix) {
    // An empty HOME counts as none, so no setting is left to build a path from.
    const DataDirectory directory = DataDirectory::Prepare(std::nullopt, FakeEnvironment({{"HOME", ""}}));
    EXPECT_FALSE(directory.Ok());
    EXPECT_TRUE(directory.Path().empty());
    EXPECT_NE(directory.Error().find("--data-dir"), std::string::npos) << directory.Error();
}

class PreferencesDataDirectoryDiskTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    corvalen::testing::TempFolder temp_{"corvalen-datadir"};
    const std::string root_ = temp_.Path().string();
};

TEST_F(PreferencesDataDirectoryDiskTest, CreatesTheFolderAndItsParents) {
    const std::string home = root_ + "/home";
    // Not even the home folder exists yet, so Prepare has to make every level from there down to
    // corvalen.
    const DataDirectory directory = DataDirectory::Prepare(std::nullopt, FakeEnvironment({{"HOME", home}}));
    ASSERT_TRUE(directory.Ok()) << directory.Error();
    EXPECT_TRUE(fs::is_directory(home + "/.local/share/corvalen"));

    // An existing folder is fine as it is.
    const DataDirectory again = DataDirectory::Prepare(std::nullopt, FakeEnvironment({{"HOME", home}}));
    EXPECT_TRUE(again.Ok()) << again.Error();
}

TEST_F(PreferencesDataDirectoryDiskTest, AFolderThatCannotBeMadeIsReportedWithItsPathAndSource) {
    // A file where a folder must go stops every user, root included.
    const std::string blocker = root_ + "/file";
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // Prepare meets it.
    std::ofstream(blocker) << "not a folder";

    // Two ways to be blocked: a folder wanted below the file, and one wanted at the file's own
    // path, where something exists but is no folder.
    for (const std::string& wanted : {blocker + "/corvalen", blocker}) {
        const DataDirectory directory =
            DataDirectory::Prepare(std::nullopt, FakeEnvironment({{"CORVALEN_DATA_DIR", wanted}}));
        EXPECT_FALSE(directory.Ok()) << wanted;
        EXPECT_NE(directory.Error().find(wanted), std::string::npos) << directory.Error();
        EXPECT_NE(directory.Error().find("CORVALEN_DATA_DIR"), std::string::npos) << directory.Error();
        EXPECT_NE(directory.Error().find("--data-dir"), std::string::npos) << directory.Error();
    }
}

}  // namespace
}  // namespace corvalen::platform
