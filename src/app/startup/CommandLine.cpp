// Command-line parsing. Numbers are read digit by digit so the result never depends on the C locale.
#include "app/startup/CommandLine.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>
#include <string_view>

#include "app/startup/ArgumentText.h"
#include "economy/SavedStateCheck.h"
#include "platform/base/QuotedText.h"
#include "platform/locale/Culture.h"

namespace corvalen::app {

namespace {

constexpr long long MaxFrames = 1'000'000'000'000LL;
constexpr double MaxSeconds = 1.0e9;
constexpr long long MaxSeed = 999'999'999'999'999'999LL;
// A simulated year: far beyond any pacing question, short of frame counts that stop being exact.
constexpr double MaxSimulatedHours = 24.0 * 365.0;

// "YYYY-MM-DD HH:MM:SS", every field with exactly its digits.
std::optional<platform::DateTime> ParseStartTime(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    auto field = [&](std::size_t at, std::size_t length) {
        return ArgumentText::ParseWhole(text.substr(at, length), 9999);
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    return platform::DateTime::FromFields(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                                          static_cast<int>(*hour), static_cast<int>(*minute),
                                          static_cast<int>(*second));
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    Options& o = result.options;
    // The last option that only a simulation takes, to name it when there is no --simulate.
    std::string simulationOption;
    // Each option met so far, with the value it was given (none for a flag).
    std::map<std::string, std::optional<std::string>, std::less<>> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                inlineValue = std::string(arg.substr(equals + 1));
                arg = arg.substr(0, equals);
            }
        }
        const std::string name(arg == "-h" ? std::string_view("--help") : arg);
        const bool isFlag = std::find(Flags.begin(), Flags.end(), name) != Flags.end();
        if (isFlag || std::find(Valued.begin(), Valued.end(), name) != Valued.end()) {
            std::optional<std::string> thisValue = inlineValue;
            if (!isFlag && !thisValue && i + 1 < args.size()) {
                thisValue = args[i + 1];
            }
            if (const auto earlier = given.find(name); earlier != given.end()) {
                result.error = name + " is given twice";
                if (!isFlag && earlier->second && thisValue) {
                    result.error += " (" + platform::QuotedText::Of(*earlier->second) + ", then " +
                                    platform::QuotedText::Of(*thisValue) + ")";
                }
                result.error += "; give it once";
                return result;
            }
            given.emplace(name, std::move(thisValue));
        }
        auto flag = [&]() {
            if (inlineValue) {
                result.error = name + " takes no value";
                return false;
            }
            return true;
        };
        auto value = [&](std::string& out, const char* what) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                result.error = name + " needs " + what;
                return false;
            }
            return true;
        };

        std::string text;
        if (name == "--help") {
            if (!flag())
                return result;
            o.help = true;
        } else if (name == "--version") {
            if (!flag())
                return result;
            o.version = true;
        } else if (name == "--list-reminders") {
            if (!flag())
                return result;
            o.listReminders = true;
        } else if (name == "--headless") {
            if (!flag())
                return result;
            o.headless = true;
        } else if (name == "--export-code") {
            if (!flag())
                return result;
            o.exportCode = true;
        } else if (name == "--import-code") {
            if (!value(text, "a save code, or - to read it from standard input"))
                return result;
            if (text.empty()) {
                result.error =
                    "--import-code takes a save code, or - to read it from standard input, not an empty text";
                return result;
            }
            o.importCode = text;
        } else if (name == "--web-address") {
            if (!value(text, "the web version's address, such as http://192.168.1.20:8080/"))
                return result;
            if (!SavedStateCheck::IsWebAddress(text)) {
                result.error =
                    "--web-address takes the web version's address, http:// or https:// with a host and no "
                    "#, such as http://192.168.1.20:8080/ (scripts/web.sh prints it), not " +
                    platform::QuotedText::Of(text);
                return result;
            }
            o.webAddress = text;
        } else if (name == "--frames") {
            if (!value(text, "a whole number of frames, 0 or more"))
                return result;
            o.frames = ArgumentText::ParseWhole(text, MaxFrames);
            if (!o.frames) {
                result.error = "--frames takes a whole number of frames from 0 to 1000000000000, not " +
                               platform::QuotedText::Of(text);
                return result;
            }
        } else if (name == "--seconds") {
            if (!value(text, "a number of seconds, 0 or more"))
                return result;
            o.seconds = ArgumentText::ParseDecimal(text, MaxSeconds);
            if (!o.seconds) {
                result.error = "--seconds takes a number of seconds such as 90 or 2.5 (up to 1000000000), not " +
                               platform::QuotedText::Of(text);
                return result;
            }
        } else if (name == "--scene") {
            if (!value(text, "a scene name"))
                return result;
            if (text.empty()) {
                result.error = "--scene takes a scene name, not an empty text";
                return result;
            }
            o.scene = text;
        } else if (name == "--data-dir") {
            if (!value(text, "a folder"))
                return result;
            if (text.empty()) {
                result.error = "--data-dir takes a folder, not an empty text";
                return result;
            }
            o.dataDir = text;
        } else if (name == "--culture") {
            if (!value(text, "a culture name"))
                return result;
            if (platform::Culture::Find(text) == nullptr) {
                result.error = "--culture takes one of " + platform::Culture::NamesList() + ", not " +
                               platform::QuotedText::Of(text);
                return result;
            }
            o.culture = text;
        } else if (name == "--script") {
            if (!value(text, "a script file, or - for standard input"))
                return result;
            if (text.empty()) {
                result.error = "--script takes a script file, or - for standard input, not an empty text";
                return result;
            }
            o.script = text;
        } else if (name == "--start-time") {
            if (!value(text, "a local date and time, as in \"2026-01-01 12:00:00\""))
                return result;
            o.startTime = ParseStartTime(text);
            if (!o.startTime) {
                result.error = "--start-time takes a local date and time as \"YYYY-MM-DD HH:MM:SS\", not " +
                               platform::QuotedText::Of(text);
                return result;
            }
        } else if (name == "--seed") {
            if (!value(text, "a whole number"))
                return result;
            const auto seed = ArgumentText::ParseWhole(text, MaxSeed);
            if (!seed) {
                result.error =
                    "--seed takes a whole number from 0 to 999999999999999999, not " + platform::QuotedText::Of(text);
                return result;
            }
            o.seed = static_cast<std::uint64_t>(*seed);
        } else if (name == "--ad-game-id") {
            if (!value(text, "the advertising service's game identifier (digits)"))
                return result;
            if (text.empty() || text.size() > 32 || !ArgumentText::ParseWhole(text, MaxSeed)) {
                result.error = "--ad-game-id takes the advertising service's game identifier, digits only, not " +
                               platform::QuotedText::Of(text);
                return result;
            }
            o.adGameId = text;
        } else if (name == "--screenshot") {
            if (!value(text, "a PNG file to write"))
                return result;
            if (text.empty()) {
                result.error = "--screenshot takes a PNG file to write, not an empty text";
                return result;
            }
            o.screenshot = text;
        } else if (name == "--screen") {
            if (!value(text, "a size WIDTHxHEIGHT"))
                return result;
            const auto by = text.find('x');
            const auto width =
                by == std::string::npos ? std::nullopt : ArgumentText::ParseWhole(text.substr(0, by), MaxScreenSide);
            const auto height =
                by == std::string::npos ? std::nullopt : ArgumentText::ParseWhole(text.substr(by + 1), MaxScreenSide);
            if (!width || !height || *width < 1 || *height < 1) {
                result.error = "--screen takes a size in pixels as WIDTHxHEIGHT, such as 1080x2400 (each side 1 to " +
                               std::to_string(MaxScreenSide) + "), not " + platform::QuotedText::Of(text);
                return result;
            }
            o.screenWidth = static_cast<int>(*width);
            o.screenHeight = static_cast<int>(*height);
        } else if (name == "--export-save" || name == "--import-save") {
            if (!value(text, "a save file"))
                return result;
            if (text.empty()) {
                result.error = name + " takes a save file, not an empty text";
                return result;
            }
            (name == "--export-save" ? o.exportSave : o.importSave) = text;
        } else if (name == "--simulate") {
            if (!value(text, "a number of hours of game time"))
                return result;
            o.simulateHours = ArgumentText::ParseDecimal(text, MaxSimulatedHours);
            if (!o.simulateHours || *o.simulateHours <= 0.0) {
                result.error =
                    "--simulate takes the hours of game time to play, such as 4 or 0.1 (more than 0, up "
                    "to 8760), not " +
                    platform::QuotedText::Of(text);
                return result;
            }
        } else if (name == "--policy") {
            if (!value(text, "a buying policy"))
                return result;
            if (text != "cheapest" && text != "best-return" && text != "idle") {
                result.error = "--policy takes cheapest, best-return or idle, not " + platform::QuotedText::Of(text);
                return result;
            }
            o.policy = text;
            simulationOption = name;
        } else if (name == "--world") {
            if (!value(text, "a world number"))
                return result;
            if (text != "1" && text != "2") {
                result.error = "--world takes 1 or 2, not " + platform::QuotedText::Of(text);
                return result;
            }
            o.world = text == "1" ? 1 : 2;
            simulationOption = name;
        } else if (name == "--out") {
            if (!value(text, "a folder"))
                return result;
            if (text.empty()) {
                result.error = "--out takes a folder, not an empty text";
                return result;
            }
            o.out = text;
            simulationOption = name;
        } else {
            result.error =
                "unknown option " + platform::QuotedText::Of(args[i]) + " (corvalen --help lists the options)";
            return result;
        }
    }
    // The save commands and the simulation work apart from a played game: they take none of its options.
    const bool played = o.frames || o.seconds || o.scene || o.script || o.screenshot || o.startTime || o.seed ||
                        o.headless || o.adGameId || o.listReminders || o.screenWidth;
    std::vector<const char*> saveCommands;
    for (const auto& [asked, option] :
         {std::pair{o.exportSave.has_value(), "--export-save"}, std::pair{o.importSave.has_value(), "--import-save"},
          std::pair{o.exportCode, "--export-code"}, std::pair{o.importCode.has_value(), "--import-code"},
          std::pair{o.webAddress.has_value(), "--web-address"}}) {
        if (asked) {
            saveCommands.push_back(option);
        }
    }
    if (saveCommands.size() > 1) {
        result.error =
            std::string(saveCommands[0]) + " and " + saveCommands[1] + " cannot be used together; give one of them";
    } else if (saveCommands.size() == 1 && (played || o.simulateHours)) {
        result.error =
            std::string(saveCommands[0]) + " works on the saved game alone: it takes only --data-dir and --culture";
    } else if (o.simulateHours && (played || o.dataDir)) {
        result.error =
            "--simulate plays a game of its own, headless: it takes only --policy, --world, --out and "
            "--culture";
    } else if (!o.simulateHours && !simulationOption.empty()) {
        result.error = simulationOption + " is for a simulation: give --simulate HOURS too";
    } else if (o.frames && o.seconds) {
        result.error = "--frames and --seconds cannot be used together; give one of them";
    } else if (o.screenshot && o.headless) {
        result.error =
            "--screenshot draws the game, so it needs the window: leave out --headless "
            "(SDL_VIDEODRIVER=offscreen draws without a display)";
    } else if (o.screenshot && (!o.frames || *o.frames < 1)) {
        result.error = "--screenshot needs --frames N, the number of frames (1 or more) to play before the picture";
    }
    return result;
}

std::string CommandLine::HelpText() {
    return "Usage: corvalen [--headless] [--frames N | --seconds S] [--scene NAME] [--data-dir DIR]\n"
           "                [--culture NAME] [--script FILE] [--start-time TIME] [--seed N]\n"
           "                [--ad-game-id ID] [--screenshot FILE] [--screen WxH] [--list-reminders]\n"
           "                [--help] [--version]\n"
           "       corvalen --export-save FILE | --import-save FILE [--data-dir DIR]\n"
           "       corvalen --export-code | --import-code CODE|- [--data-dir DIR]\n"
           "       corvalen --web-address URL [--data-dir DIR]\n"
           "       corvalen --simulate HOURS [--policy cheapest|best-return|idle] [--world 1|2]\n"
           "                [--out DIR]\n"
           "\n"
           "  --headless       run without a window or sound (the window is the default)\n"
           "  --frames N       run N frames of 1/60 s, then quit (saving as a quitting game does)\n"
           "  --seconds S      run S seconds of game time, then quit\n"
           "  --scene NAME     start the scene NAME instead of the first scene\n"
           "  --data-dir DIR   keep the saved game in DIR (default: $CORVALEN_DATA_DIR, else\n"
           "                   $XDG_DATA_HOME/corvalen, else ~/.local/share/corvalen)\n"
           "  --culture NAME   write and read saved numbers and dates as NAME does: " +
           platform::Culture::NamesList() +
           "\n"
           "                   (default: from LC_ALL, LC_NUMERIC, LC_TIME or LANG)\n"
           "  --script FILE    play the commands of FILE (- for standard input), one a line:\n"
           "                   wait SECONDS, frames N, key NAME, tap X Y, press CONTROL, joystick X Y,\n"
           "                   pause, resume, focus lost, focus gained, quit, video finished|skipped|failed,\n"
           "                   dump (prints the game state as one JSON line)\n"
           "  --start-time T   set the local clock to T (\"YYYY-MM-DD HH:MM:SS\") at start; it then follows\n"
           "                   game time, so runs are repeatable\n"
           "  --seed N         seed the random source, so runs are repeatable\n"
           "  --ad-game-id ID  the advertising service's game identifier (default: $CORVALEN_AD_GAME_ID,\n"
           "                   else a placeholder; the desktop's stand-in service sends nothing anywhere)\n"
           "  --screenshot F   play --frames N frames of 1/60 s (after --script, if given), then write\n"
           "                   the last one to the PNG file F; with SDL_VIDEODRIVER=offscreen no display\n"
           "                   is needed\n"
           "  --screen WxH     the screen's size in pixels, such as 1080x2400 or 1920x1080: of a headless\n"
           "                   run (default 1080x1920), or the window's first size (default 540x960)\n"
           "  --list-reminders show the return reminders pending since the game was last left\n"
           "  --export-save F  write every key of the saved game (both worlds) to the file F, a small\n"
           "                   versioned and checksummed JSON text; works while no game plays on the folder\n"
           "  --import-save F  check the save file F, keep the saved game as a dated backup beside it, then\n"
           "                   replace it with F's keys in one step; a foreign, cut short or changed file\n"
           "                   is refused and the saved game is left as it was\n"
           "  --export-code    print the saved game as one short save code (letters, digits, - and _),\n"
           "                   to paste into the game on another device or open there as ADDRESS#save=CODE\n"
           "  --import-code C  check the save code C (- reads it from standard input) and import it as\n"
           "                   --import-save does; a changed or cut code is refused\n"
           "  --web-address U  keep U (http:// or https://, such as http://192.168.1.20:8080/, which\n"
           "                   scripts/web.sh serve prints) as the web version's address: the settings\n"
           "                   window's TO PHONE shows U#save=CODE as a QR code for a phone to open\n"
           "  --simulate H     play a fresh game (never the saved one) headless at full speed for H hours\n"
           "                   of game time and write DIR/run.csv (one row a minute), DIR/milestones.csv\n"
           "                   and DIR/purchases.script (the run as a play script for --script)\n"
           "  --policy P       the simulation's buying: cheapest (the cheapest affordable upgrade),\n"
           "                   best-return (the most added income per coin), idle (nothing); every\n"
           "                   policy collects each level-up (default cheapest)\n"
           "  --world W        1 plays world 1; 2 plays world 1 until world 2 opens, then world 2\n"
           "  --out DIR        the simulation's folder (default: simulation)\n"
           "  --help           show this help\n"
           "  --version        show the version\n"
           "\n"
           "Without --frames or --seconds the game runs until its window is closed (or Ctrl+C), then saves.\n"
           "The window opens at 540 x 960 and can be resized; F11 switches full screen on and off.\n";
}

std::string CommandLine::VersionText() { return "corvalen 0.1.0"; }

}  // namespace corvalen::app
