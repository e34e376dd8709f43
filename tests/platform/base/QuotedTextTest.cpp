#include "platform/base/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace corvalen::platform {
namespace {

TEST(QuotedTextTest, ForeignTextCanNeitherBreakALineNorDriveTheTerminal) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"curMoney", "\"curMoney\""},
        {"", "\"\""},
        {"a\nimported 70 saved keys", "\"a\\nimported 70 saved keys\""},
        {"\x1B[2J", "\"\\x1B[2J\""},
        {"tab\there\rcr", "\"tab\\there\\rcr\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {std::string("nul\0x", 5), "\"nul\\x00x\""},
        {"\x7F", "\"\\x7F\""},
        // Well-formed UTF-8 reads as typed: a narrow no-break space, an e with an accent.
        {"1\xE2\x80\xAF"
         "234,5 \xC3\xA9",
         "\"1\xE2\x80\xAF"
         "234,5 \xC3\xA9\""},
        // Bytes that are not UTF-8 (a stray continuation, a cut sequence, an overlong slash, a C1 control).
        {"\x80", "\"\\x80\""},
        {"\xE2\x80", "\"\\xE2\\x80\""},
        {"\xC0\xAF", "\"\\xC0\\xAF\""},
        {"\xC2\x9B"
         "2J",
         "\"\\xC2\\x9B2J\""},
        {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuotedText::Of(c.text), c.shown) << c.shown;
    }
}

TEST(QuotedTextTest, ALongTextIsCutAtACharacterAndSaysHowLongItWas) {
    EXPECT_EQ(QuotedText::Of(std::string(QuotedText::LongestShown, 'x')),
              '"' + std::string(QuotedText::LongestShown, 'x') + '"');
    std::string breaks;
    for (int i = 0; i < 32; ++i) {
        breaks += "\\n";
    }
    EXPECT_EQ(QuotedText::Of(std::string(100, '\n')), '"' + breaks + "...\" (100 bytes)");
    // 31 ASCII bytes then a two-byte letter across the cut: the letter goes whole to the cut-off part.
    const std::string text = std::string(31, 'a') + "\xC3\xA9" + std::string(40, 'b');
    EXPECT_EQ(QuotedText::Of(text), '"' + std::string(31, 'a') + "...\" (73 bytes)");
}

}  // namespace
}  // namespace corvalen::platform
