// The command line: every option, its value forms, and a clear one-line refusal for anything else.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/CommandLine.h"

namespace corvalen::app {
namespace {

// These tests feed argument lists to the parser and check either the options it fills in or the
// exact text of its refusal. This wrapper takes the list by value so that a test can write the
// arguments in braces. A parse yields one result holding the options and an error text, and a test
// checks Ok() before it relies on the options of a longer command line. The repeat and help tests
// take their list of options from the parser's own two tables, so an option added there fails them
// until it has a row and a help entry.
CommandLine::Result Parse(std::vector<std::string> args) { return CommandLine::Parse(args); }

// Flags come first and valued options after them, each in the parser's own order. The table of
// repeated options below is compared with this list position by position, so swapping the two
// inserts would fail that test.
std::vector<std::string_view> EveryOption() {
    std::vector<std::string_view> options(CommandLine::Flags.begin(), CommandLine::Flags.end());
    options.insert(options.end(), CommandLine::Valued.begin(), CommandLine::Valued.end());
    return options;
}

TEST(CommandLineTest, ReadsEveryOption) {
    // The list mixes the two ways of giving a value, as the next argument and after an equals
    // sign. The culture is written with an underscore although the refusal text lists names with a
    // hyphen; it is accepted and kept as typed.
    const auto result =
        Parse({"--headless", "--frames", "600", "--scene=Main_2", "--data-dir", "/tmp/c", "--culture", "de_DE"});
    ASSERT_TRUE(result.Ok()) << result.error;
    const Options& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    // Frames and seconds exclude each other, so giving one has to leave the other unset rather
    // than at some default number.
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_EQ(o.scene, "Main_2");
    EXPECT_EQ(o.dataDir, "/tmp/c");
    EXPECT_EQ(o.culture, "de_DE");

    // A lone dash is accepted as the value of --script, even though it begins like an option. The
    // start time holds a space, so it has to arrive as a single argument.
    const auto scripted =
        Parse({"--script", "-", "--start-time", "2026-01-02 03:04:05", "--seed", "42", "--ad-game-id", "1234567"});
    // This has to stop the test on failure, because the start time is dereferenced below and would
    // be empty after a refused parse.
    ASSERT_TRUE(scripted.Ok()) << scripted.error;
    EXPECT_EQ(scripted.options.script, "-");
    EXPECT_EQ(scripted.options.startTime->Hour(), 3);
    EXPECT_EQ(scripted.options.startTime->Second(), 5);
    EXPECT_EQ(scripted.options.seed, 42u);
    EXPECT_EQ(scripted.options.adGameId, "1234567");

    const auto seconds = Parse({"--seconds=2.5"});
    ASSERT_TRUE(seconds.Ok());
    EXPECT_DOUBLE_EQ(*seconds.options.seconds, 2.5);
    const auto screen = Parse({"--headless", "--screen", "1920x1080"});
    ASSERT_TRUE(screen.Ok()) << screen.error;
    EXPECT_EQ(screen.options.screenWidth, 1920);
    EXPECT_EQ(screen.options.screenHeight, 1080);
    // The sizes are optionals compared directly with numbers. An empty one compares unequal, so a
    // failed parse here shows up as an ordinary failure without any dereference.
    EXPECT_EQ(Parse({"--screen=540x960"}).options.screenHeight, 960);
    EXPECT_FALSE(Parse({}).options.screenWidth.has_value());
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"--version"}).options.version);
    EXPECT_TRUE(Parse({}).Ok());
}

TEST(CommandLineTest, ReadsTheSaveCommandsAndTheSimulation) {
    // A save command tolerates just two companions, --data-dir and --culture. The export uses the
    // first and the import the second, so together they cover what the refusal test below says is
    // allowed.
    const auto exported = Parse({"--export-save", "save.json", "--data-dir", "/tmp/c"});
    ASSERT_TRUE(exported.Ok()) << exported.error;
    EXPECT_EQ(exported.options.exportSave, "save.json");
    EXPECT_FALSE(exported.options.importSave.has_value());
    const auto imported = Parse({"--import-save=in.json", "--culture", "de-DE"});
    ASSERT_TRUE(imported.Ok()) << imported.error;
    EXPECT_EQ(imported.options.importSave, "in.json");

    const auto simulated = Parse({"--simulate", "0.1", "--policy", "best-return", "--world", "2", "--out", "runs"});
    ASSERT_TRUE(simulated.Ok()) << simulated.error;
    EXPECT_DOUBLE_EQ(*simulated.options.simulateHours, 0.1);
    EXPECT_EQ(simulated.options.policy, "best-return");
    EXPECT_EQ(simulated.options.world, 2);
    EXPECT_EQ(simulated.options.out, "runs");
    // With only the hours given, the other simulation settings still hold usable values: cheapest,
    // world 1 and the folder "simulation". A caller need not test whether they were given.
    const auto defaults = Parse({"--simulate=4"});
    ASSERT_TRUE(defaults.Ok()) << defaults.error;
    EXPECT_EQ(defaults.options.policy, "cheapest");
    EXPECT_EQ(defaults.options.world, 1);
    EXPECT_EQ(defaults.options.out, "simulation");
}

TEST(CommandLineTest, RefusesWithALineNamingTheOptionAndWhatItTakes) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // The wording depends on what went wrong. A missing value gives "needs", an empty one "not an
    // empty text", and a bad one is quoted back. "-5" after --frames is read as its value and
    // fails the range, not as an unknown option. "1e3" is refused although 1000 is within the
    // limit, because exponents are not accepted, and 30 February shows that the date is checked
    // against the calendar.
    const Case cases[] = {
        {{"--fast"}, "unknown option \"--fast\" (corvalen --help lists the options)"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames from 0 to 1000000000000, not \"ten\""},
        {{"--frames", "-5"}, "--frames takes a whole number of frames from 0 to 1000000000000, not \"-5\""},
        {{"--frames"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--seconds", "1e3"}, "--seconds takes a number of seconds such as 90 or 2.5 (up to 1000000000), not \"1e3\""},
        {{"--seconds", "."}, "--seconds takes a number of seconds such as 90 or 2.5 (up to 1000000000), not \".\""},
        {{"--culture", "xx-YY"},
         "--culture takes one of invariant, en-US, en-GB, de-DE, fr-FR, ru-RU, ja-JP, not \"xx-YY\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scene", ""}, "--scene takes a scene name, not an empty text"},
        {{"--data-dir="}, "--data-dir takes a folder, not an empty text"},
        {{"--frames", "1", "--seconds", "1"}, "--frames and --seconds cannot be used together; give one of them"},
        {{"--start-time", "2026-02-30 10:00:00"},
         "--start-time takes a local date and time as \"YYYY-MM-DD HH:MM:SS\", not \"2026-02-30 10:00:00\""},
        {{"--start-time", "2026-01-01T10:00:00"},
         "--start-time takes a local date and time as \"YYYY-MM-DD HH:MM:SS\", not \"2026-01-01T10:00:00\""},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 999999999999999999, not \"-1\""},
        {{"--ad-game-id", "abc'; rm"},
         "--ad-game-id takes the advertising service's game identifier, digits only, not \"abc'; rm\""},
        {{"--script"}, "--script needs a script file, or - for standard input"},
        {{"--list-reminders=now"}, "--list-reminders takes no value"},
        {{"--export-save", ""}, "--export-save takes a save file, not an empty text"},
        {{"--import-save"}, "--import-save needs a save file"},
        {{"--export-save", "a", "--import-save", "b"},
         "--export-save and --import-save cannot be used together; give one of them"},
        {{"--import-code", ""},
         "--import-code takes a save code, or - to read it from standard input, not an empty text"},
        {{"--import-code"}, "--import-code needs a save code, or - to read it from standard input"},
        {{"--export-code=x"}, "--export-code takes no value"},
        {{"--web-address", "ftp://host/"},
         "--web-address takes the web version's address, http:// or https:// with a host and no #, such as "
         "http://192.168.1.20:8080/ (scripts/web.sh prints it), not \"ftp://host/\""},
        {{"--web-address", "http://host/#save=x"},
         "--web-address takes the web version's address, http:// or https:// with a host and no #, such as "
         "http://192.168.1.20:8080/ (scripts/web.sh prints it), not \"http://host/#save=x\""},
        {{"--export-code", "--import-code", "AQE"},
         "--export-code and --import-code cannot be used together; give one of them"},
        {{"--import-save", "a", "--export-code"},
         "--import-save and --export-code cannot be used together; give one of them"},
        {{"--export-code", "--headless"},
         "--export-code works on the saved game alone: it takes only --data-dir and --culture"},
        {{"--import-save", "a", "--frames", "10"},
         "--import-save works on the saved game alone: it takes only --data-dir and --culture"},
        {{"--simulate", "0"},
         "--simulate takes the hours of game time to play, such as 4 or 0.1 (more than 0, up "
         "to 8760), not \"0\""},
        {{"--simulate", "9000"},
         "--simulate takes the hours of game time to play, such as 4 or 0.1 (more than 0, up "
         "to 8760), not \"9000\""},
        {{"--simulate", "1", "--policy", "greedy"}, "--policy takes cheapest, best-return or idle, not \"greedy\""},
        {{"--simulate", "1", "--world", "3"}, "--world takes 1 or 2, not \"3\""},
        {{"--policy", "idle"}, "--policy is for a simulation: give --simulate HOURS too"},
        {{"--screen", "1080"},
         "--screen takes a size in pixels as WIDTHxHEIGHT, such as 1080x2400 (each side 1 to "
         "16384), not \"1080\""},
        {{"--screen", "0x960"},
         "--screen takes a size in pixels as WIDTHxHEIGHT, such as 1080x2400 (each side 1 to "
         "16384), not \"0x960\""},
        {{"--screen", "20000x960"},
         "--screen takes a size in pixels as WIDTHxHEIGHT, such as 1080x2400 (each side 1 "
         "to 16384), not \"20000x960\""},
        {{"--screen"}, "--screen needs a size WIDTHxHEIGHT"},
        {{"--screen", "540x960", "--export-save", "x"},
         "--export-save works on the saved game alone: it takes only --data-dir and --culture"},
        {{"--simulate", "1", "--script", "x"},
         "--simulate plays a game of its own, headless: it takes only --policy, --world, --out and --culture"},
        {{"--simulate", "1", "--data-dir", "x"},
         "--simulate plays a game of its own, headless: it takes only --policy, --world, --out and --culture"},
    };
    // The whole message is compared, so a change of wording or of a limit in the parser has to be
    // repeated in the table. The checks do not stop the loop, so one bad case does not hide the
    // rest. Every case needs at least one argument, since front() on an empty list is undefined.
    for (const Case& c : cases) {
        const auto result = CommandLine::Parse(c.args);
        EXPECT_FALSE(result.Ok()) << c.args.front();
        EXPECT_EQ(result.error, c.expected);
    }
}

TEST(CommandLineTest, EveryOptionGivenTwiceIsRefusedNamingIt) {
    // Two values each option takes (none for a flag), and the second as the refusal shows it: quoted, with a
    // line break escaped so that a value cannot forge a second line.
    struct Case {
        std::string_view option;
        // An empty text here marks the option as a flag, so a row for a valued option must have a
        // first value that is not empty.
        std::string first;
        std::string second;
        std::string secondShown;
    };
    const Case cases[] = {
        {"--help", "", "", ""},
        {"--version", "", "", ""},
        {"--list-reminders", "", "", ""},
        {"--headless", "", "", ""},
        {"--export-code", "", "", ""},
        {"--frames", "10", "20", "\"20\""},
        {"--seconds", "1", "2.5", "\"2.5\""},
        {"--scene", "Main", "Main_2", "\"Main_2\""},
        {"--data-dir", "/tmp/a", "/tmp/b", "\"/tmp/b\""},
        {"--culture", "de-DE", "fr-FR", "\"fr-FR\""},
        {"--script", "a.script", "-", "\"-\""},
        {"--start-time", "2026-01-01 08:00:00", "2026-01-02 08:00:00", "\"2026-01-02 08:00:00\""},
        {"--seed", "1", "2", "\"2\""},
        {"--ad-game-id", "123", "456", "\"456\""},
        {"--screenshot", "a.png", "b.png", "\"b.png\""},
        {"--screen", "540x960", "1080x1920", "\"1080x1920\""},
        {"--export-save", "a.json", "b.json", "\"b.json\""},
        {"--import-save", "a.json", "b.json", "\"b.json\""},
        {"--simulate", "1", "2", "\"2\""},
        {"--policy", "idle", "cheapest", "\"cheapest\""},
        {"--world", "1", "2", "\"2\""},
        {"--out", "runs/a", "runs/b\ncorvalen: forged", "\"runs/b\\ncorvalen: forged\""},
        {"--import-code", "AQE", "-", "\"-\""},
        {"--web-address", "http://a/", "http://b/", "\"http://b/\""},
    };
    // The table covers every option the parser knows, in the order it lists them.
    const std::vector<std::string_view> known = EveryOption();
    // This must stop the test when the sizes differ: the loop below indexes the table by the
    // parser's count and would read past its end if a row were lacking.
    ASSERT_EQ(std::size(cases), known.size());
    for (std::size_t i = 0; i < known.size(); ++i) {
        EXPECT_EQ(cases[i].option, known[i]);
    }

    for (const Case& c : cases) {
        const std::string option(c.option);
        const bool flag = c.first.empty();
        // Another option between the two: the refusal is not about neighbours.
        const std::vector<std::string> other = option == "--culture"
                                                   ? std::vector<std::string>{"--seed", "7"}
                                                   : std::vector<std::string>{"--culture", "invariant"};
        std::vector<std::vector<std::string>> twice;
        if (flag) {
            twice = {{option, option}, {option, other[0], other[1], option}};
        } else {
            // A repeat is recognised by the option's name, whichever form each value takes:
            // "--frames 10 --frames 20", "--frames=10 --frames 20" and "--frames 10 --culture
            // invariant --frames=20" must all give the same message. The --policy row also shows
            // that a repeat is reported ahead of the missing --simulate.
            twice = {{option, c.first, option, c.second},
                     {option + "=" + c.first, option, c.second},
                     {option, c.first, other[0], other[1], option + "=" + c.second}};
        }
        // For --frames this builds: --frames is given twice ("10", then "20"); give it once. A
        // flag drops the part in brackets. The first value goes in unescaped, so the table must
        // not use one that the parser would escape.
        const std::string expected = option + " is given twice" +
                                     (flag ? "" : " (\"" + c.first + "\", then " + c.secondShown + ")") +
                                     "; give it once";
        for (const auto& args : twice) {
            const auto result = Parse(args);
            EXPECT_FALSE(result.Ok()) << option;
            EXPECT_EQ(result.error, expected) << option;
            EXPECT_EQ(result.error.find('\n'), std::string::npos) << option;
        }
    }
    // -h is --help by another name; a repeat whose value is missing is still a repeat.
    EXPECT_EQ(Parse({"-h", "--help"}).error, "--help is given twice; give it once");
    // With no second value to show, the message leaves out both values and reads like that of a
    // flag. The repeat is also reported in place of "--out needs" a value.
    EXPECT_EQ(Parse({"--out", "a", "--out"}).error, "--out is given twice; give it once");
    // Giving the same value again is refused too; the parser does not treat an identical repeat as
    // harmless.
    EXPECT_EQ(Parse({"--simulate", "1", "--out", "a", "--policy", "idle", "--out", "a"}).error,
              "--out is given twice (\"a\", then \"a\"); give it once");
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = CommandLine::HelpText();
    for (const std::string_view option : EveryOption()) {
        // The spaces around the name make this match a whole entry. Without the one at the end,
        // "--screen" would be found inside "--screenshot" and its own missing entry would go
        // unnoticed. The help text must therefore indent each option by at least two spaces and
        // follow it with a space, even for a flag.
        EXPECT_NE(help.find("  " + std::string(option) + " "), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace corvalen::app
