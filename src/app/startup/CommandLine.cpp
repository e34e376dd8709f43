// Command-line parsing. Numbers are read digit by digit so the result never depends on the C locale.
#include "app/startup/CommandLine.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>
#include <string_view>

#include "app/startup/ArgumentText.h"
#include "economy/SavedStateCheck.h"
#include "platform/base/QuotedText.h"
#include "platform/locale/Culture.h"
#include "progress/WorldTable.h"

namespace corvalen::app {

namespace {

// The refusals in ReadFrames, ReadSeconds, ReadSeed and ReadSimulatedHours spell these limits out
// by hand, so a limit changed here has to be changed in its message too.
constexpr long long MaxFrames = 1'000'000'000'000LL;
constexpr double MaxSeconds = 1.0e9;
// Eighteen nines is also the longest number ParseWhole reads, so raising this alone would let no
// larger seed through.
constexpr long long MaxSeed = 999'999'999'999'999'999LL;
// A simulated year: far beyond any pacing question, short of frame counts that stop being exact.
constexpr double MaxSimulatedHours = 24.0 * 365.0;

// "YYYY-MM-DD HH:MM:SS", every field with exactly its digits.
std::optional<platform::DateTime> ParseStartTime(std::string_view text) {
    // The length is tested first, which makes the fixed positions after it valid to index and
    // every substr below stay inside the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    // ParseWhole takes digits only, so a field padded with a space or carrying a sign is refused.
    // The bound of 9999 is the most four digits can hold, so it never turns away a year.
    auto field = [&](std::size_t at, std::size_t length) {
        return ArgumentText::ParseWhole(text.substr(at, length), 9999);
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    // Only digits have been checked so far: month 13 or hour 99 gets this far and is left to
    // FromFields. The casts lose nothing, as no field is above 9999.
    return platform::DateTime::FromFields(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                                          static_cast<int>(*hour), static_cast<int>(*minute),
                                          static_cast<int>(*second));
}

// Builds the sentence the readers return when they refuse a value, such as "--policy takes
// cheapest, best-return or idle, not" followed by the quoted text. It is never empty, which
// matters because Parse takes an empty string to mean the value was accepted.
std::string Refusal(std::string_view name, std::string_view takes, const std::string& text) {
    return std::string(name) + " takes " + std::string(takes) + ", not " + platform::QuotedText::Of(text);
}

// One option of the command line: its name, and for one that takes a value, what the value is and how it is read.
struct OptionRow {
    // Both the key that Find compares and the start of the error messages. It views a string
    // literal in Rows, so it stays valid for the whole run.
    std::string_view name;
    // The field a flag sets; a flag takes no value.
    bool Options::*flag = nullptr;
    // What the value is, for "--frames needs a whole number of frames, 0 or more".
    std::string_view needs;
    // Reads the value into the options: the refusal naming what the option takes, or empty when it is taken.
    std::string (*read)(const OptionRow& row, const std::string& text, Options& options) = nullptr;
    // Only a simulation takes it.
    bool simulation = false;
};

// A text option that must not be empty: it takes what it needs.
template <auto Field>
std::string NotEmpty(const OptionRow& row, const std::string& text, Options& options) {
    // "--scene=" arrives here as a value that is present but empty, so it gets this message. A
    // "--scene" with nothing after it is stopped earlier, in Parse, with the row's needs text.
    if (text.empty()) {
        return std::string(row.name) + " takes " + std::string(row.needs) + ", not an empty text";
    }
    // Field is a pointer to a member fixed at compile time, so each option in Rows gets its own
    // function with the signature read expects. The assignment works for the optional fields and
    // for the plain string out alike.
    options.*Field = text;
    return {};
}

// The parsed optional is stored as it is, so a refused text leaves frames empty and that emptiness
// picks the message. Zero is accepted and counts as given, because the test is for a value being
// present, not for it being nonzero.
std::string ReadFrames(const OptionRow& row, const std::string& text, Options& options) {
    options.frames = ArgumentText::ParseWhole(text, MaxFrames);
    return options.frames ? "" : Refusal(row.name, "a whole number of frames from 0 to 1000000000000", text);
}

// Uses ParseDecimal without allowNegative, so "-1" is refused while "90." and ".5" are read.
std::string ReadSeconds(const OptionRow& row, const std::string& text, Options& options) {
    options.seconds = ArgumentText::ParseDecimal(text, MaxSeconds);
    return options.seconds ? "" : Refusal(row.name, "a number of seconds such as 90 or 2.5 (up to 1000000000)", text);
}

std::string ReadCulture(const OptionRow& row, const std::string& text, Options& options) {
    // The lookup only proves that the name is known. The name itself is what goes into the
    // options, not the culture found.
    if (platform::Culture::Find(text) == nullptr) {
        return Refusal(row.name, "one of " + platform::Culture::NamesList(), text);
    }
    options.culture = text;
    return {};
}

std::string ReadStartTime(const OptionRow& row, const std::string& text, Options& options) {
    options.startTime = ParseStartTime(text);
    return options.startTime ? "" : Refusal(row.name, "a local date and time as \"YYYY-MM-DD HH:MM:SS\"", text);
}

std::string ReadSeed(const OptionRow& row, const std::string& text, Options& options) {
    const auto seed = ArgumentText::ParseWhole(text, MaxSeed);
    if (!seed) {
        return Refusal(row.name, "a whole number from 0 to 999999999999999999", text);
    }
    // ParseWhole never yields a negative number, so the change to unsigned keeps the value
    // exactly.
    options.seed = static_cast<std::uint64_t>(*seed);
    return {};
}

std::string ReadAdGameId(const OptionRow& row, const std::string& text, Options& options) {
    if (text.empty() || text.size() > 32 || !ArgumentText::ParseWhole(text, MaxSeed)) {
        return Refusal(row.name, "the advertising service's game identifier, digits only", text);
    }
    // The text is kept rather than the number read from it, so an identifier such as "007" keeps
    // its leading zeros.
    options.adGameId = text;
    return {};
}

std::string ReadScreen(const OptionRow& row, const std::string& text, Options& options) {
    // Splits at the first small "x". "1080x" leaves an empty height and "1x2x3" leaves "2x3", and
    // ParseWhole refuses both; "1080X2400" has no separator at all and is refused as well.
    const auto by = text.find('x');
    const auto width = by == std::string::npos
                           ? std::nullopt
                           : ArgumentText::ParseWhole(text.substr(0, by), CommandLine::MaxScreenSide);
    const auto height = by == std::string::npos
                            ? std::nullopt
                            : ArgumentText::ParseWhole(text.substr(by + 1), CommandLine::MaxScreenSide);
    // ParseWhole accepts 0, so the lower bound needs its own test. The null checks come first,
    // since reading an empty optional would be undefined.
    if (!width || !height || *width < 1 || *height < 1) {
        return Refusal(row.name,
                       "a size in pixels as WIDTHxHEIGHT, such as 1080x2400 (each side 1 to " +
                           std::to_string(CommandLine::MaxScreenSide) + ")",
                       text);
    }
    // Both sides are set together or not at all, and Conflicts relies on this when it looks at
    // screenWidth alone. MaxScreenSide keeps the casts within an int.
    options.screenWidth = static_cast<int>(*width);
    options.screenHeight = static_cast<int>(*height);
    return {};
}

std::string ReadWebAddress(const OptionRow& row, const std::string& text, Options& options) {
    if (!SavedStateCheck::IsWebAddress(text)) {
        return Refusal(row.name,
                       "the web version's address, http:// or https:// with a host and no #, such as "
                       "http://192.168.1.20:8080/ (scripts/web.sh prints it)",
                       text);
    }
    options.webAddress = text;
    return {};
}

std::string ReadSimulatedHours(const OptionRow& row, const std::string& text, Options& options) {
    options.simulateHours = ArgumentText::ParseDecimal(text, MaxSimulatedHours);
    // Zero passes ParseDecimal and is refused here, with simulateHours already set to 0. Options
    // are therefore meaningful only when the result is Ok().
    if (!options.simulateHours || *options.simulateHours <= 0.0) {
        return Refusal(row.name, "the hours of game time to play, such as 4 or 0.1 (more than 0, up to 8760)", text);
    }
    return {};
}

std::string ReadPolicy(const OptionRow& row, const std::string& text, Options& options) {
    // The policy names are written here, in the refusal below and twice in HelpText, so a new
    // policy has to be added in all of these places.
    if (text != "cheapest" && text != "best-return" && text != "idle") {
        return Refusal(row.name, "cheapest, best-return or idle", text);
    }
    options.policy = text;
    return {};
}

// A world number of the world table, written as the table writes it ("1", not "01").
std::string ReadWorld(const OptionRow& row, const std::string& text, Options& options) {
    // Collects the ids while searching, so that a text matching no row can be answered with the
    // full list without a second pass over the table.
    std::string numbers;
    for (std::size_t i = 0; i < WorldTable::Rows.size(); ++i) {
        const std::string number = std::to_string(WorldTable::Rows[i].id);
        if (text == number) {
            options.world = WorldTable::Rows[i].id;
            return {};
        }
        // The separator depends on the position: none before the first id, " or " before the last
        // and ", " between. Ids 1, 2 and 3 would read "1, 2 or 3".
        numbers += (i == 0 ? "" : i + 1 == WorldTable::Rows.size() ? " or " : ", ") + number;
    }
    return Refusal(row.name, numbers, text);
}

// Builds a row with no reader and no needs text. A non-null flag pointer is how Parse tells a flag
// from an option with a value.
constexpr OptionRow Flag(std::string_view name, bool Options::*field) { return {name, field, {}, nullptr, false}; }

// Every option, in the order of CommandLine::Flags and then CommandLine::Valued.
constexpr OptionRow Rows[] = {
    Flag("--help", &Options::help),
    Flag("--version", &Options::version),
    Flag("--list-reminders", &Options::listReminders),
    Flag("--headless", &Options::headless),
    Flag("--export-code", &Options::exportCode),
    {"--frames", nullptr, "a whole number of frames, 0 or more", ReadFrames},
    {"--seconds", nullptr, "a number of seconds, 0 or more", ReadSeconds},
    {"--scene", nullptr, "a scene name", NotEmpty<&Options::scene>},
    {"--data-dir", nullptr, "a folder", NotEmpty<&Options::dataDir>},
    {"--culture", nullptr, "a culture name", ReadCulture},
    {"--script", nullptr, "a script file, or - for standard input", NotEmpty<&Options::script>},
    {"--start-time", nullptr, "a local date and time, as in \"2026-01-01 12:00:00\"", ReadStartTime},
    {"--seed", nullptr, "a whole number", ReadSeed},
    {"--ad-game-id", nullptr, "the advertising service's game identifier (digits)", ReadAdGameId},
    {"--screenshot", nullptr, "a PNG file to write", NotEmpty<&Options::screenshot>},
    {"--screen", nullptr, "a size WIDTHxHEIGHT", ReadScreen},
    {"--export-save", nullptr, "a save file", NotEmpty<&Options::exportSave>},
    {"--import-save", nullptr, "a save file", NotEmpty<&Options::importSave>},
    {"--simulate", nullptr, "a number of hours of game time", ReadSimulatedHours},
    {"--policy", nullptr, "a buying policy", ReadPolicy, true},
    {"--world", nullptr, "a world number", ReadWorld, true},
    {"--out", nullptr, "a folder", NotEmpty<&Options::out>, true},
    {"--import-code", nullptr, "a save code, or - to read it from standard input", NotEmpty<&Options::importCode>},
    {"--web-address", nullptr, "the web version's address, such as http://192.168.1.20:8080/", ReadWebAddress},
};

// Walks both lists of the header against Rows at compile time. If Rows has too few entries,
// reading past its end is not allowed in a constant expression, so that fails the build as well.
constexpr bool RowsFollowTheLists() {
    std::size_t at = 0;
    for (const std::string_view name : CommandLine::Flags) {
        // A flag row without its field would be taken by Parse for an option with a value, and its
        // null reader would be called.
        if (Rows[at].name != name || Rows[at].flag == nullptr) {
            return false;
        }
        ++at;
    }
    for (const std::string_view name : CommandLine::Valued) {
        if (Rows[at].name != name || Rows[at].read == nullptr) {
            return false;
        }
        ++at;
    }
    // Catches rows left over after both lists are used up: 5 flags and 19 valued options must
    // account for exactly 24 rows.
    return at == std::size(Rows);
}
static_assert(RowsFollowTheLists(), "each option has one row, in the order of CommandLine::Flags and Valued");

// Compares whole names, so a shortened "--frame" is unknown rather than a guess at "--frames". The
// pointer leads into the constant table and stays valid; null means no such option.
const OptionRow* Find(std::string_view name) {
    for (const OptionRow& row : Rows) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// One word of the command line split into the option's name (-h is --help) and the value after its "=".
struct Word {
    std::string name;
    // Absent and empty differ: "--out" leaves this unset, so Parse looks to the next word, while
    // "--out=" sets it to an empty text and the next word is left alone.
    std::optional<std::string> inlineValue;

    explicit Word(std::string_view arg) {
        // rfind with position 0 asks only whether the word starts with "--". Other words are not
        // split, so "-h=1" stays whole and is reported as unknown.
        if (arg.rfind("--", 0) == 0) {
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                inlineValue = std::string(arg.substr(equals + 1));
                arg = arg.substr(0, equals);
            }
        }
        // Because -h becomes --help here, giving both counts as giving the same option twice.
        name = arg == "-h" ? std::string_view("--help") : arg;
    }
};

// Shows the two values only when both exist. "--seed 1 --seed 2" names 1 and 2, while a repeated
// flag, or a second "--seed" that ends the line, gets the short sentence.
std::string GivenTwice(std::string_view name, const std::optional<std::string>& earlier,
                       const std::optional<std::string>& now) {
    std::string error = std::string(name) + " is given twice";
    if (earlier && now) {
        error += " (" + platform::QuotedText::Of(*earlier) + ", then " + platform::QuotedText::Of(*now) + ")";
    }
    return error + "; give it once";
}

// The options that cannot go together, once every word has been read; empty when they all can.
std::string Conflicts(const Options& o, const std::string& simulationOption) {
    // The save commands and the simulation work apart from a played game: they take none of its options.
    const bool played = o.frames || o.seconds || o.scene || o.script || o.screenshot || o.startTime || o.seed ||
                        o.headless || o.adGameId || o.listReminders || o.screenWidth;
    // Filled in the order listed here, not the order typed, so "--import-save a --export-save b"
    // is reported as "--export-save and --import-save". Only the first two are named when more are
    // given.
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
        return std::string(saveCommands[0]) + " and " + saveCommands[1] + " cannot be used together; give one of them";
    }
    // played leaves out dataDir and culture, the two options a save command does take.
    if (saveCommands.size() == 1 && (played || o.simulateHours)) {
        return std::string(saveCommands[0]) + " works on the saved game alone: it takes only --data-dir and --culture";
    }
    // dataDir is tested on its own because played does not cover it: save commands accept a data
    // folder, a simulation does not.
    if (o.simulateHours && (played || o.dataDir)) {
        return "--simulate plays a game of its own, headless: it takes only --policy, --world, --out and --culture";
    }
    // policy, world and out have defaults, so Options cannot show whether they were typed. Parse
    // passes the name of the last one it met for this test.
    if (!o.simulateHours && !simulationOption.empty()) {
        return simulationOption + " is for a simulation: give --simulate HOURS too";
    }
    // These test that a value is present, so "--frames 0 --seconds 5" is a conflict too.
    if (o.frames && o.seconds) {
        return "--frames and --seconds cannot be used together; give one of them";
    }
    if (o.screenshot && o.headless) {
        return "--screenshot draws the game, so it needs the window: leave out --headless "
               "(SDL_VIDEODRIVER=offscreen draws without a display)";
    }
    // ReadFrames accepts 0, but then there would be no last frame to write. "--screenshot" with
    // "--seconds" also ends up here, since frames is missing.
    if (o.screenshot && (!o.frames || *o.frames < 1)) {
        return "--screenshot needs --frames N, the number of frames (1 or more) to play before the picture";
    }
    return {};
}

}  // namespace

// Goes through the words once: each is split by Word, looked up in Rows, given its value, checked
// for repetition and then stored as a flag or through the row's reader. The first error ends the
// parse, with the options read so far still in the result, so callers need to test Ok() before
// using them.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    // The last option that only a simulation takes, to name it when there is no --simulate.
    std::string simulationOption;
    // Each option met so far, with the value it was given (none for a flag).
    std::map<std::string, std::optional<std::string>, std::less<>> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Word word(args[i]);
        const OptionRow* row = Find(word.name);
        if (row == nullptr) {
            result.error =
                "unknown option " + platform::QuotedText::Of(args[i]) + " (corvalen --help lists the options)";
            return result;
        }
        std::optional<std::string> value = word.inlineValue;
        // The next word is taken whatever it looks like, which is how "--script -" works; it also
        // means "--scene --seed" asks for a scene named "--seed". Moving i on keeps the loop from
        // reading the value as an option.
        if (row->flag == nullptr && !value && i + 1 < args.size()) {
            value = args[++i];
        }
        // Comes before the checks on the value, so "--seed 1 --seed" is reported as given twice
        // rather than as lacking a value.
        if (const auto earlier = given.find(word.name); earlier != given.end()) {
            result.error = GivenTwice(word.name, row->flag == nullptr ? earlier->second : std::nullopt, value);
            return result;
        }
        given.emplace(word.name, value);
        if (row->flag != nullptr) {
            // A flag can only have a value through "=", as in "--headless=1". In "--headless 1"
            // the 1 is a word of its own and is refused as an unknown option on the next turn.
            if (value) {
                result.error = word.name + " takes no value";
                return result;
            }
            // The arrow binds tighter than the member pointer access, so this picks the row's
            // field first and then sets it in the options.
            result.options.*row->flag = true;
            // Flag rows have no reader, so they must not reach the call below.
            continue;
        }
        // Happens only when the option is the last word and has no "=".
        if (!value) {
            result.error = word.name + " needs " + std::string(row->needs);
            return result;
        }
        // The reader's answer becomes the error directly, and empty means the value was taken. The
        // row goes along so that a shared reader such as NotEmpty can name its option.
        result.error = row->read(*row, *value, result.options);
        if (!result.Ok()) {
            return result;
        }
        if (row->simulation) {
            simulationOption = word.name;
        }
    }
    // Waits until every word has been read, so the order in which options are typed makes no
    // difference to what conflicts.
    result.error = Conflicts(result.options, simulationOption);
    return result;
}

// Only the list of culture names is filled in at run time. The compile-time check on Rows does not
// reach this text, so a new option, or a changed default in Options such as "cheapest" or
// "simulation", has to be written here by hand.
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
