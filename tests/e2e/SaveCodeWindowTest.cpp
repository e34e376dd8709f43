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

#include "e2e/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::Outcome;

class SaveCodeWindowTest : public ::testing::Test {
protected:
    corvalen::testing::TempFolder temp{"corvalen-code"};
    const fs::path folder = temp.Path();
    const fs::path played = folder / "played";
    const fs::path fresh = folder / "fresh";

    // The sanitizers' options of a sanitizer build go along: the window's runs need its leak check off, as every
    // window test does (Mesa's software renderer leaves its own allocations behind).
    Outcome Corvalen(const std::string& args, std::string environment = "") const {
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) {
                environment += std::string(" ") + name + "='" + value + "'";
            }
        }
        return corvalen::testing::RunGame(folder, args, environment);
    }

    Outcome Play(const fs::path& data, const std::string& script, const std::string& extra = "--headless") const {
        const fs::path scriptFile = folder / "script.txt";
        std::ofstream(scriptFile) << script;
        return Corvalen(extra + " --seed 3 --start-time '2026-03-01 09:00:00' --data-dir '" + data.string() +
                            "' --script '" + scriptFile.string() + "'",
                        "SDL_VIDEODRIVER=offscreen");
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

    // The dumps a run printed, one a line.
    static std::vector<std::string> Lines(const std::string& out) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', from)) {
            if (out.compare(from, 2, "{\"") == 0) {
                lines.push_back(out.substr(from, end - from));
            }
            from = end + 1;
        }
        return lines;
    }

    // A dump's saved game: the balance, levels and bought stations and wagons, without what moves frame to frame.
    static std::string GameOf(const std::string& dump) {
        const auto speed = dump.find(",\"speed\"");
        const auto stations = dump.find(",\"stations\"");
        const auto windows = dump.find(",\"windows\"");
        if (speed == std::string::npos || stations == std::string::npos || windows == std::string::npos) {
            return dump;
        }
        return dump.substr(0, speed) + dump.substr(stations, windows - stations);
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
        ASSERT_EQ(Lines(shown.out).size(), 1u) << shown.out;
        const std::string there = GameOf(Lines(shown.out)[0]);
        const Outcome here = Play(fresh, "dump\n");
        ASSERT_EQ(Lines(here.out).size(), 1u) << here.out;
        EXPECT_NE(there.find("\"curLvlTicket\":2"), std::string::npos) << there;
        EXPECT_EQ(GameOf(Lines(here.out)[0]), there);
    }
}

TEST_F(SaveCodeWindowTest, WithoutAWebAddressToPhoneSaysHowToSetOne) {
    const Outcome run = Play(played, "press SettingsButton\nwait 1\npress SettingsToPhone\nframes 2\ndump\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"SettingsStatus\":\"No web address is set"), std::string::npos) << run.out;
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
    const std::vector<std::string> dumps = Lines(kept.out);
    ASSERT_EQ(dumps.size(), 3u) << kept.out;
    EXPECT_NE(dumps[0].find("\"SettingsStatus\":\"The save code ("), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("\"curLvlStation\":1"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[1].find("\"ReplaceQuestion\":\"THIS GAME\\nLEVEL 1, "), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[1].find("\"windows\":[\"ReplaceWindow\"]"), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[2].find("\"curLvlStation\":2"), std::string::npos) << dumps[2];
    EXPECT_NE(dumps[2].find("\"windows\":[]"), std::string::npos) << dumps[2];

    fs::remove_all(played);
    const Outcome replaced =
        Play(played, copy + "press SettingsPasteCode\nwait 1\npress ReplaceConfirm\nwait 1\ndump\nquit\n");
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("Imported "), std::string::npos) << replaced.err;
    ASSERT_EQ(Lines(replaced.out).size(), 2u) << replaced.out;
    EXPECT_NE(Lines(replaced.out)[1].find("\"curLvlStation\":1"), std::string::npos) << replaced.out;
    const Outcome next = Play(played, "frames 2\ndump\n");
    EXPECT_NE(next.out.find("\"curLvlStation\":1"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("\"curLvlTicket\":2"), std::string::npos) << next.out;
}

}  // namespace
