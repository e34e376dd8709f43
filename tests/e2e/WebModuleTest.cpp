// The web build's node module against this build's program: for the same script, seed and start time both print
// the same lines, character for character, exit the same way, and each carries on from the store the other saved.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Outcome;
using corvalen::testing::RunOptions;

// One scripted game; seed and culture are the same for all of them and are set in Play.
struct Case {
    const char* name;
    const char* scene;  // empty for the game's own start
    const char* startTime;
    std::string script;
};

std::string Climb(int levels) {
    std::string climb;
    for (int i = 0; i < levels; ++i) {
        climb +=
            "key Space\nkey Space\nkey Space\nkey Space\nkey Space\nwait 0.2\npress LevelUpButton\nwait 0.4\n"
            "press Collect\nwait 0.4\n";
    }
    return climb;
}

// Dumps once at the start and once after each round, so a difference shows up near the purchase
// that caused it. Shopping(20) waits 20 times 40 seconds, which is 800 seconds of play, and prints
// 21 dumps.
std::string Shopping(int rounds) {
    std::string script = "dump\n";
    for (int i = 0; i < rounds; ++i) {
        script += "wait 40\npress TicketBuy\npress SpeedBuy\npress VagonBuy\npress StationBuy\ntap 540 700\ndump\n";
    }
    return script;
}

// The list is built on the first call and lives until the program ends, so references to its cases
// stay valid. A script that is meant to fail still needs a dump before its bad line, because the
// first test requires some native output.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"a first quarter of an hour of buying", "", "2026-03-01 09:00:00", Shopping(20)},
        {"leaving and coming back", "", "2026-03-01 23:59:30",
         "wait 20\ndump\nfocus lost\npause\ndump\nresume\nfocus gained\nwait 45\ndump\npress TimeTravelButton\n"
         "wait 1\ndump\npress TimeTravelClose\nwait 1\ndump\npress SpeedX2Button\nwait 1\npress SpeedX2Video\n"
         "wait 1\nvideo finished\nwait 5\ndump\n"},
        {"the second world", "", "2026-03-01 09:00:00",
         Climb(24) + "dump\npress World2Button\nframes 3\nwait 30\ndump\npress TicketBuy\nwait 30\ndump\n"},
        {"the staging scene", "Main_for_kreo", "2026-03-01 09:00:00",
         "dump\nkey K\nwait 1\ndump\nkey Q\nkey E\nkey C\nwait 2\ndump\njoystick 0.5 -0.25\nwait 1\ndump\n"
         "press OpenKreoPanel\nwait 1\npress UpgradeStation\npress UpgradeVagon\nwait 1\ndump\n"},
        {"a line that cannot be carried out", "", "2026-03-01 09:00:00", "wait 1\ndump\npress NoSuchControl\n"},
    };
    return cases;
}

class WebModuleTest : public corvalen::testing::ExecutableFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        if (const std::string missing = corvalen::testing::WebBuildMissing(CORVALEN_WEB_NODE_MODULE, "node module");
            !missing.empty()) {
            GTEST_SKIP() << missing;
        }
        // A module older than the sources plays an older game: comparing it would only report the change.
        const auto built = fs::last_write_time(CORVALEN_WEB_NODE_MODULE);
        for (const auto& entry : fs::recursive_directory_iterator(CORVALEN_SOURCE_DIR)) {
            if (entry.is_regular_file() && entry.last_write_time() > built) {
                GTEST_SKIP() << "the web build's node module is older than " << entry.path().string()
                             << ": build it again with scripts/web.sh build (CI builds it before these tests)";
            }
        }
    }

    // Runs the program (the native one, or node with the web module) on a data folder of its own.
    Outcome Play(bool web, const Case& game, const std::string& script, const std::string& data) {
        const fs::path file = folder / (data + ".script");
        std::ofstream(file) << script;
        return corvalen::testing::RunGame(
            folder,
            "--headless --seed 7 --culture en-US --data-dir '" + (folder / data).string() + "' --start-time '" +
                game.startTime + "' --script '" + file.string() + "'" +
                (*game.scene != '\0' ? std::string(" --scene ") + game.scene : ""),
            RunOptions()
                .WithProgram(web ? RunOptions::WebModuleProgram(CORVALEN_WEB_NODE_MODULE) : RunOptions::GameProgram())
                .WithName(data));
    }
};

TEST_P(WebModuleTest, PrintsWhatTheNativeProgramPrints) {
    const Case& game = Cases()[GetParam()];
    const Outcome native = Play(false, game, game.script, "native");
    const Outcome web = Play(true, game, game.script, "web");
    // Two programs that both print nothing would compare as equal, so silence has to fail first.
    ASSERT_FALSE(native.out.empty()) << game.name << ": the native program printed nothing\n" << native.err;
    EXPECT_EQ(web.exitCode, native.exitCode) << game.name << "\nweb:\n" << web.err << "\nnative:\n" << native.err;
    EXPECT_EQ(web.out, native.out) << game.name;
}

TEST_P(WebModuleTest, EachCarriesOnFromTheOtherOnesSave) {
    const Case& game = Cases()[GetParam()];
    if (*game.scene != '\0') {
        GTEST_SKIP() << "the staging scene plays on a scratch store and saves nothing";
    }
    // Play passes the case's start time again, so the continued game starts at the same clock time
    // as the run that saved it.
    const std::string later = "wait 5\ndump\n";
    // Each program saves a game (or, for a script that fails, leaves it as it was), then both carry on from each.
    const Outcome savedNative = Play(false, game, game.script + "quit\n", "saved-native");
    // The added quit ends the script by leaving the game properly, so there is a save to continue
    // from.
    const Outcome savedWeb = Play(true, game, game.script + "quit\n", "saved-web");
    ASSERT_EQ(savedWeb.exitCode, savedNative.exitCode) << savedWeb.err;
    // Every carrying on gets a copy of its saved game, so none starts from another one's.
    fs::copy(folder / "saved-native", folder / "native-then-native", fs::copy_options::recursive);
    // The native save is continued twice, and the first run would change it for the second; hence
    // two copies, both made before either run.
    fs::copy(folder / "saved-native", folder / "native-then-web", fs::copy_options::recursive);
    // The web save is continued only once, so this run plays directly in its folder. Another run
    // on it would start from what this one leaves behind.
    const Outcome nativeOnWeb = Play(false, game, later, "saved-web");
    const Outcome webOnNative = Play(true, game, later, "native-then-web");
    const Outcome nativeOnNative = Play(false, game, later, "native-then-native");
    ASSERT_FALSE(nativeOnNative.out.empty()) << nativeOnNative.err;
    EXPECT_EQ(nativeOnWeb.exitCode, nativeOnNative.exitCode) << nativeOnWeb.err;
    // The native program continuing its own save is the yardstick. Equal output here means the web
    // program's store reads back like a native one.
    EXPECT_EQ(nativeOnWeb.out, nativeOnNative.out);
    EXPECT_EQ(webOnNative.out, nativeOnNative.out) << webOnNative.err;
}

// The range excludes its end, so five cases give the indexes 0 to 4, and a case added to the list
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Scripts, WebModuleTest, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             for (const char c : std::string(Cases()[info.param].name)) {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names, so "the second world" becomes "the_second_world".
                                 // Names must still differ after this replacement. The cast is
                                 // needed because isalnum is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
