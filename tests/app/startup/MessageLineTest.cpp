// A terminal line keeps the message's own words and quotes as written and escapes whatever would break the line or
// drive the terminal; a path is quoted whole, however long.
#include "app/startup/MessageLine.h"

#include <gtest/gtest.h>

#include <string>

namespace corvalen::app {
namespace {

TEST(MessageLineTest, OnlyWhatWouldNotPrintAsItselfIsEscaped) {
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"cannot import: the file \"a.json\" is cut short", "cannot import: the file \"a.json\" is cut short"},
        {"a\\b", "a\\b"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"clear \x1B[2J here\x07", "clear \\x1B[2J here\\x07"},
        {std::string("nul \0 byte", 10), "nul \\x00 byte"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e 1\xE2\x80\xAF"
         "234,5 \xE2\x82\xAC",
         "Gr\xC3\xB6\xC3\x9F"
         "e 1\xE2\x80\xAF"
         "234,5 \xE2\x82\xAC"},
        {"cut \xE2\x82 and stray \xFF", "cut \\xE2\\x82 and stray \\xFF"},
        {"next line \xC2\x85 (a C1 control)", "next line \\xC2\\x85 (a C1 control)"},
        {"delete \x7F", "delete \\x7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageLine::Of(c.text), c.line);
    }
}

TEST(MessageLineTest, APathIsQuotedWholeAndEscaped) {
    EXPECT_EQ(MessageLine::Path("/tmp/a\nb \"c\""), "\"/tmp/a\\nb \\\"c\\\"\"");
    const std::string deep = "/home/player/" + std::string(300, 'd') + "/prefs.sqlite.before-import-20260101-080000";
    EXPECT_EQ(MessageLine::Path(deep), "\"" + deep + "\"");
}

}  // namespace
}  // namespace corvalen::app
