// Play scripts: every command's form, comments, and refusals that name the line.
#include <gtest/gtest.h>

#include "app/script/Script.h"

#include <string>

namespace corvalen::app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, ReadsEveryCommand) {
    // The commands stand in the same order as the kinds below, and the indexes in the later checks
    // count them from 0 without the comment and the blank line. The last line has no line break,
    // so the end of the text must end a command too.
    const auto parsed = Script::Parse(
        "# a comment\n\nwait 2.5\nframes 10\nkey space\ntap 540 960.5\npress Ticket Buy\njoystick -0.5 1\n"
        "pause\nresume\nfocus lost\nfocus gained\nvideo skipped\ndump\nquit");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const std::vector<Kind> kinds = {Kind::Wait,     Kind::Frames, Kind::Key,    Kind::Tap,       Kind::Press,
                                     Kind::Joystick, Kind::Pause,  Kind::Resume, Kind::FocusLost, Kind::FocusGained,
                                     Kind::Video,    Kind::Dump,   Kind::Quit};
    // Must stop the test on a mismatch, because the loop and the checks after it index into the
    // commands.
    ASSERT_EQ(parsed.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(parsed.commands[i].kind, kinds[i]) << i;
    }
    EXPECT_EQ(parsed.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, 2.5);
    EXPECT_EQ(parsed.commands[1].frames, 10);
    // The script spells it "space" in lower case, while the refusal for an unknown key lists
    // "Space".
    EXPECT_EQ(parsed.commands[2].key, platform::Key::Space);
    EXPECT_DOUBLE_EQ(parsed.commands[3].y, 960.5);
    // The name is the rest of the line, inner space included, not just the next word.
    EXPECT_EQ(parsed.commands[4].text, "Ticket Buy");
    EXPECT_DOUBLE_EQ(parsed.commands[5].x, -0.5);
    EXPECT_EQ(parsed.commands[10].text, "skipped");
}

TEST(ScriptTest, ABadLineIsNamedAndNothingIsKept) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\njump 2", "line 2: unknown command \"jump\"; the commands are: "},
        {"wait -1", "line 1: \"wait\" takes a number of seconds from 0 to 10000000, not \"-1\""},
        {"frames", "line 1: \"frames\" takes a whole number of frames, as in \"frames 60\""},
        {"key Enter",
         "line 1: unknown key \"Enter\"; the keys are A to Z, 0 to 9, Space, Left, Right, Up, Down, Escape and F11"},
        {"joystick 2 0", "line 1: \"joystick\" takes two numbers from -1 to 1, as in \"joystick 0.5 -1\""},
        {"focus now", "line 1: \"focus\" takes \"lost\" or \"gained\""},
        {"video maybe", "line 1: \"video\" takes \"finished\", \"skipped\" or \"failed\""},
        {"dump now", "line 1: \"dump\" takes nothing"},
    };
    for (const Case& c : cases) {
        const auto parsed = Script::Parse(c.script);
        EXPECT_FALSE(parsed.Ok()) << c.script;
        // rfind with position 0 can match only at the start, so this is a prefix test. The
        // expected text may therefore stop early, as the first case does before the list of
        // commands.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(ScriptTest, AForeignLineIsQuotedAndEveryRefusalIsOneLine) {
    // These are std::string rather than const char* because one script contains a zero byte, which
    // would end a C string early.
    struct Case {
        std::string script;
        std::string error;
    };
    // The explicit length of 19 carries the first script past its zero byte up to the final "1".
    // The carriage return before the line break does not appear in the quoted text. In the last
    // case 4 + 100 bytes make 104, of which the first 4 + 28 = 32 are quoted before the dots.
    const Case cases[] = {
        // A binary file's first line: every byte that would not print as itself is escaped.
        {std::string("\x89PNG\x1A\x00\x1B[2J\xFF\r\nwait 1", 19),
         "line 1: unknown command \"\\x89PNG\\x1A\\x00\\x1B[2J\\xFF\"; the commands are: "},
        {"wait \x1B[2J", "line 1: \"wait\" takes a number of seconds from 0 to 10000000, not \"\\x1B[2J\""},
        {"frames 1\x07", "line 1: \"frames\" takes a whole number of frames from 0 to 1000000000, not \"1\\x07\""},
        {"key \x1B", "line 1: unknown key \"\\x1B\"; the keys are "},
        {"jump" + std::string(100, 'p'), "line 1: unknown command \"jump" + std::string(28, 'p') + "...\" (104 bytes)"},
    };
    for (const Case& c : cases) {
        const auto parsed = Script::Parse(c.script);
        // Prints the expected error instead of the script, which keeps the script's raw control
        // bytes out of the test output.
        EXPECT_FALSE(parsed.Ok()) << c.error;
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
        // Accepts printable ASCII alone, so a line break fails as well as an escape byte. Bytes
        // from 0x80 up fail the first bound where char is signed and the second where it is
        // unsigned.
        for (const char byte : parsed.error) {
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << parsed.error;
        }
    }
    // The list of commands an unknown one is answered with is one line too.
    EXPECT_EQ(std::string(Script::Summary()).find('\n'), std::string::npos);
}

}  // namespace
}  // namespace corvalen::app
