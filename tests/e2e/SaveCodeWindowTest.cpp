// The save code in the real executable's settings window: TO PHONE's QR code, drawn in a window at a phone's and a
// monitor's size, is read back from the screenshot by a QR reader (Debian's zbarimg) and holds the web address with
// a code that imports the same game; COPY CODE and PASTE CODE carry a game within a run and ask before replacing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Dumps.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Dumps;
using corvalen::testing::Json;
using corvalen::testing::Outcome;
using corvalen::testing::RunOptions;

class SaveCodeWindowTest : public corvalen::testing::ExecutableFixture {
protected:
    // On an offscreen window when not headless. The runner keeps a sanitizer build's options: the window's runs
    // need its leak check off, as every window test does (Mesa's software renderer leaves its own allocations
    // behind).
    Outcome Play(const fs::path& data, const std::string& script, const std::string& how = "--headless") const {
        return ExecutableFixture::Play(data, script, how, RunOptions().WithEnvironment("SDL_VIDEODRIVER=offscreen"));
    }

    // What a QR reader finds in a picture, one code a line; empty when it finds none.
    static std::string Scanned(const fs::path& picture) {
        std::string found;
        const std::string command = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + picture.string() + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return found;
        }
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            found.append(buffer, got);
        }
        ::pclose(pipe);
        return found;
    }

    // A dump's saved game: the world, the balance, levels and bought stations and wagons, without what moves frame
    // to frame (the train's speed, the windows and texts on screen).
    static Json GameOf(const Json& dump) {
        Json game = Json::object();
        for (const char* field :
             {"CurrentIdWorld", "curMoney", "curMoneyEarn", "curLvlPlayer", "curLvlTicket", "curLvlSpeed",
              "curLvlVagon", "curLvlStation", "curDiamond", "levelUpState", "stations", "vagons"}) {
            game[field] = dump.at(field);
        }
        return game;
    }

    // A text on screen, by its label's name.
    static std::string Label(const Json& dump, const std::string& name) {
        return dump.at("labels").at(name).get<std::string>();
    }
};

constexpr const char* Address = "http://192.168.1.20:8080/";
constexpr const char* PlayedScript = "wait 3\npress TicketBuy\npress SpeedBuy\nwait 20\npress StationBuy\n";

TEST_F(SaveCodeWindowTest, ToPhonesQrCodeReadsBackAsTheAddressWithACodeOfThePlayedGame) {
    ASSERT_EQ(Play(played, std::string(PlayedScript) + "quit\n").exitCode, 0);
    ASSERT_EQ(Corvalen(std::string("--web-address ") + Address + " --data-dir '" + played.string() + "'").exitCode, 0);
    // A phone's screen upright and a monitor on its side: the code is read whole at both.
    for (const std::string screen : {"540x960", "1280x720"}) {
        SCOPED_TRACE(screen);
        const fs::path picture = folder / ("phone-" + screen + ".png");
        const Outcome shown = Play(played, "press SettingsButton\nwait 1\npress SettingsToPhone\ndump\nwait 1\n",
                                   "--frames 150 --screen " + screen + " --screenshot '" + picture.string() + "'");
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        const std::string scanned = Scanned(picture);
        ASSERT_EQ(std::count(scanned.begin(), scanned.end(), '\n'), 1) << scanned;
        const std::string prefix = std::string(Address) + "#save=";
        ASSERT_EQ(scanned.rfind(prefix, 0), 0u) << scanned;
        const std::string code = scanned.substr(prefix.size(), scanned.size() - prefix.size() - 1);

        // The scanned code imports the very game the window showed.
        fs::remove_all(fresh);
        const Outcome imported = Corvalen("--import-code '" + code + "' --data-dir '" + fresh.string() + "'");
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        // The game as the window showed it, dumped in the frame the code was made, against the imported one.
        ASSERT_EQ(Dumps(shown.out).size(), 1u) << shown.out;
        const Json there = GameOf(Dumps(shown.out)[0]);
        const Outcome here = Play(fresh, "dump\n");
        ASSERT_EQ(Dumps(here.out).size(), 1u) << here.out;
        EXPECT_EQ(there.at("curLvlTicket"), 2) << there;
        EXPECT_EQ(GameOf(Dumps(here.out)[0]), there);
    }
}

TEST_F(SaveCodeWindowTest, WithoutAWebAddressToPhoneSaysHowToSetOne) {
    const Outcome run = Play(played, "press SettingsButton\nwait 1\npress SettingsToPhone\nframes 2\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 1u) << run.out;
    EXPECT_EQ(Label(dumps[0], "SettingsStatus").rfind("No web address is set", 0), 0u) << dumps[0];
    EXPECT_EQ(run.out.find("ToPhoneWindow"), std::string::npos) << run.out;
}

TEST_F(SaveCodeWindowTest, APastedCodeAsksFirstAndReplacesTheGameOnlyOnReplace) {
    // Copied before the second station is bought, pasted after: KEEP leaves the later game, REPLACE brings back
    // the copied one.
    const std::string copy =
        "wait 3\npress TicketBuy\npress SpeedBuy\npress SettingsButton\nwait 1\npress SettingsCopyCode\nframes 1\n"
        "dump\npress SettingsClose\nwait 20\npress StationBuy\npress SettingsButton\nwait 1\n";
    const Outcome kept =
        Play(played, copy + "press SettingsPasteCode\nwait 1\ndump\npress ReplaceKeep\nwait 1\ndump\nquit\n");
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    const std::vector<Json> dumps = Dumps(kept.out);
    ASSERT_EQ(dumps.size(), 3u) << kept.out;
    EXPECT_EQ(Label(dumps[0], "SettingsStatus").rfind("The save code (", 0), 0u) << dumps[0];
    EXPECT_EQ(dumps[0].at("curLvlStation"), 1) << dumps[0];
    EXPECT_EQ(Label(dumps[1], "ReplaceQuestion").rfind("THIS GAME\nLEVEL 1, ", 0), 0u) << dumps[1];
    EXPECT_EQ(dumps[1].at("windows"), Json::array({"ReplaceWindow"})) << dumps[1];
    EXPECT_EQ(dumps[2].at("curLvlStation"), 2) << dumps[2];
    EXPECT_EQ(dumps[2].at("windows"), Json::array()) << dumps[2];

    fs::remove_all(played);
    const Outcome replaced =
        Play(played, copy + "press SettingsPasteCode\nwait 1\npress ReplaceConfirm\nwait 1\ndump\nquit\n");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("Imported "), std::string::npos) << replaced.err;
    ASSERT_EQ(Dumps(replaced.out).size(), 2u) << replaced.out;
    EXPECT_EQ(Dumps(replaced.out)[1].at("curLvlStation"), 1) << replaced.out;
    const Outcome next = Play(played, "frames 2\ndump\n");
    ASSERT_EQ(Dumps(next.out).size(), 1u) << next.out;
    EXPECT_EQ(Dumps(next.out)[0].at("curLvlStation"), 1) << next.out;
    EXPECT_EQ(Dumps(next.out)[0].at("curLvlTicket"), 2) << next.out;
}

}  // namespace
