// The export file's text: what is written reads back exactly, and a foreign, cut short, newer or edited file
// is refused with its reason.
#include "app/saves/SaveFile.h"
#include "support/FloatBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace corvalen::app {
namespace {

using Entry = SaveFile::Entry;

using testing::Bits;
using testing::FromBits;

// Values that a careless round trip would change: a text with quotes, a line break, a backslash,
// UTF-8 and a control character; 0.1, which has no exact binary form; a negative zero; a NaN with
// extra bits set; the smallest float above zero; and the lowest integer. The keys are deliberately
// not in order, so that the writer has to sort them.
std::vector<Entry> Sample() {
    return {
        {"curMoney", std::string("1234.5")},
        {"curLvlPlayer", std::int32_t{7}},
        {"MaximumTimeOffline", 3600.0f},
        {"TimeWhenGameClose", std::string("1/2/2026 \"12:00:00\"\n\\ \xc3\xa9 \x01")},
        {"odd float", 0.1f},
        {"negative zero", -0.0f},
        {"no number", FromBits(0x7fc01234u)},
        {"tiny", FromBits(1u)},
        {"lowest", std::int32_t{INT32_MIN}},
    };
}

// Only the written side is sorted. The read entries are taken as they come, so this also demands
// that the reader returns them in key order. Keys compare by byte, which puts capitals before
// small letters.
void ExpectSame(const std::vector<Entry>& read, std::vector<Entry> written) {
    std::sort(written.begin(), written.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // The sizes must match before the loop indexes both lists. An assertion in a helper leaves
    // only the helper, so the calling test goes on after it.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].key, written[i].key);
        // The kinds are compared first, because std::get on the other kind would throw and end the
        // test without naming the key.
        ASSERT_EQ(read[i].value.index(), written[i].value.index()) << read[i].key;
        if (const auto* real = std::get_if<float>(&written[i].value)) {
            // By bits, since a NaN would be unequal to itself and a lost sign on zero would go
            // unnoticed.
            EXPECT_EQ(Bits(std::get<float>(read[i].value)), Bits(*real)) << read[i].key;
        } else {
            EXPECT_EQ(read[i].value, written[i].value) << read[i].key;
        }
    }
}

// A good file's text with its first `from` replaced by `to`; a `from` it does not hold fails the test.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is changed, so `from` has to be long enough to hit the intended place.
    // When it is not found the text is returned unchanged, which keeps std::string::replace from
    // throwing on npos.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A file the reader must refuse, and the words its reason holds.
struct Refusal {
    std::string name;
    std::string text;
    std::string reason;
};

// A refusal has three parts: the result is not Ok, its error holds the expected words, and it has
// no entries, so a caller cannot pick up half a save.
void ExpectRefused(const std::vector<Refusal>& refusals) {
    for (const Refusal& c : refusals) {
        const SaveFile::Parsed parsed = SaveFile::Read(c.text);
        EXPECT_FALSE(parsed.Ok()) << c.name;
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.name << ": " << parsed.error;
        EXPECT_TRUE(parsed.entries.empty()) << c.name;
    }
}

TEST(SaveFileTest, EveryKindReadsBackExactlyAsWritten) {
    const std::string text = SaveFile::Write(Sample());
    const SaveFile::Parsed parsed = SaveFile::Read(text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error << "\n" << text;
    ExpectSame(parsed.entries, Sample());
    // Written in key order, so the same save always gives the same file.
    EXPECT_LT(text.find("\"MaximumTimeOffline\""), text.find("\"curLvlPlayer\""));
    // A float with a whole value is written without a decimal point, so the member's name and not
    // the number's form tells it from an integer.
    EXPECT_NE(text.find("\"float\": 3600"), std::string::npos) << text;
}

TEST(SaveFileTest, AnEmptyStoreIsAValidSave) {
    // No entries is a valid result here, so Ok() and not the number of entries tells a good file
    // from a refused one.
    const SaveFile::Parsed parsed = SaveFile::Read(SaveFile::Write({}));
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_TRUE(parsed.entries.empty());
}

TEST(SaveFileTest, EveryCutShortCopyIsRefused) {
    const std::string text = SaveFile::Write(Sample());
    // The last byte is the closing line break, which JSON does not need.
    const std::size_t complete = text.find_last_of('}') + 1;
    // Runs from the empty text to the one that lacks only the closing brace. The reason is not
    // checked at each length, only that nothing is accepted; the cut in the middle stands for the
    // message.
    for (std::size_t length = 0; length < complete; ++length) {
        const SaveFile::Parsed parsed = SaveFile::Read(text.substr(0, length));
        EXPECT_FALSE(parsed.Ok()) << "cut at " << length;
        EXPECT_TRUE(parsed.entries.empty());
    }
    EXPECT_NE(SaveFile::Read(text.substr(0, text.size() / 2)).error.find("is cut short"), std::string::npos);
}

TEST(SaveFileTest, ForeignNewerAndEditedFilesAreRefusedWithTheirReason) {
    const std::string good = SaveFile::Write(Sample());
    const auto replaced = [&good](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    // Each row changes a fresh copy of the good file and leaves its checksum as it was. The rows
    // also fix which reason wins: a key held twice and an integer of 2147483648, one above the
    // largest, no longer fit the checksum either, but have to be reported for what they are. The
    // newer format needs its own message, as the checksum is taken over the entries and not over
    // the format.
    ExpectRefused({
        {"a picture", std::string("\x89PNG\r\n\x1a\n", 8) + "data", "is not a Corvalen save"},
        {"another game's JSON", R"({"game": "Elsewhere", "format": 1, "keys": [], "checksum": "crc32:0"})",
         "is not a Corvalen save"},
        {"a JSON list", "[1, 2, 3]", "is not a Corvalen save"},
        {"a newer format", replaced("\"format\": 1", "\"format\": 2"), "newer version of Corvalen (save format 2"},
        {"an edited level", replaced("\"integer\": 7", "\"integer\": 8"), "was changed after it was exported"},
        {"an edited text", replaced("1234.5", "9234.5"), "was changed after it was exported"},
        {"a renamed key", replaced("\"curLvlPlayer\"", "\"curLvlPlayes\""), "was changed after it was exported"},
        {"a changed kind", replaced("\"integer\": 7", "\"float\": 7"), "was changed after it was exported"},
        {"a key twice", replaced("\"key\": \"curMoney\"", "\"key\": \"curLvlPlayer\""), "holds the key"},
        {"an integer out of range", replaced("\"integer\": 7", "\"integer\": 2147483648"), "not a whole number"},
        {"no checksum", replaced("\"checksum\"", "\"checksun\""), "has no \"checksum\""},
        {"trailing bytes", good + "{}", "has more after its end"},
    });
}

TEST(SaveFileTest, DuplicateMembersAndNumbersNotInJsonsOwnFormAreRefused) {
    const std::string good = SaveFile::Write(Sample());
    const auto replaced = [&good](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    // Cuts out the whole member, from its name to the quote that ends its value, which is the last
    // quote in the file. The row below can then repeat it exactly.
    const std::string checksum =
        good.substr(good.find("\"checksum\""), good.find_last_of('"') + 1 - good.find("\"checksum\""));
    // Many of these rows keep the value the same, so the checksum could not catch them: 007 is 7,
    // .1 is 0.1, and 0xE10 is 3600. A second member is refused even when it equals the first. The
    // nested list is properly closed, so its depth is its only fault as JSON.
    ExpectRefused({
        {"the game twice", replaced("\"format\": 1,", "\"game\": \"Corvalen\", \"format\": 1,"),
         "holds the member \"game\" twice in one object"},
        {"the format twice", replaced("\"format\": 1,", "\"format\": 1, \"format\": 1,"),
         "holds the member \"format\" twice"},
        {"the keys twice", replaced("\"keys\": [", "\"keys\": [], \"keys\": ["), "holds the member \"keys\" twice"},
        {"the checksum twice", replaced(checksum, checksum + ", " + checksum), "holds the member \"checksum\" twice"},
        {"a key's name twice in an entry",
         replaced("{\"key\": \"curMoney\",", "{\"key\": \"x\", \"key\": \"curMoney\","),
         "holds the member \"key\" twice"},
        {"a format of 01", replaced("\"format\": 1", "\"format\": 01"), "is not JSON (at byte"},
        {"a format of 1.", replaced("\"format\": 1", "\"format\": 1."), "is not JSON"},
        {"a format of +1", replaced("\"format\": 1", "\"format\": +1"), "is not JSON"},
        {"a level of 007", replaced("\"integer\": 7", "\"integer\": 007"), "is not JSON"},
        {"a level of -07", replaced("\"integer\": 7", "\"integer\": -07"), "is not JSON"},
        {"a float of .1", replaced("\"float\": 0.1", "\"float\": .1"), "is not JSON"},
        {"a float in hexadecimal", replaced("\"float\": 3600", "\"float\": 0xE10"), "is not JSON"},
        {"a float of NaN", replaced("\"float\": 3600", "\"float\": NaN"), "is not JSON"},
        {"a byte-order mark", "\xEF\xBB\xBF" + good, "is not JSON (at byte 1)"},
        {"an unknown escape", replaced("1234.5", "1234\\x5"), "is not JSON"},
        {"a text that is not UTF-8", replaced("1234.5", "1234\xff"), "is not JSON"},
        {"a raw line break in a text", replaced("1234.5", "1234\n5"), "is not JSON"},
        {"a lone surrogate", replaced("1234.5", "\\ud800"), "is not JSON"},
        {"a comment", replaced("\"keys\"", "/* keys */ \"keys\""), "is not JSON"},
        {"a list nested past a save's depth",
         replaced("\"keys\": [", "\"extra\": " + std::string(20, '[') + std::string(20, ']') + ", \"keys\": ["),
         "nests deeper than a save does"},
    });
    // A number in JSON's form that is no whole number is the save's own refusal, not the grammar's.
    EXPECT_EQ(SaveFile::Read(replaced("\"format\": 1", "\"format\": 1E0")).error, "has no valid \"format\" number");
    // The unedited file still reads, so the refusals above come from the edits and not from the
    // sample.
    EXPECT_TRUE(SaveFile::Read(good).Ok());
}

TEST(SaveFileTest, AFileAsEarlierBuildsWroteItStillReads) {
    // Written by the build before the reader moved to the JSON library: floats by their bits or their shortest
    // decimal, escapes, a text in UTF-8, a negative zero.
    const std::string text =
        "{\n"
        "  \"game\": \"Corvalen\",\n"
        "  \"format\": 1,\n"
        "  \"keys\": [\n"
        "    {\"key\": \"MaximumTimeOffline\", \"float\": 3600},\n"
        "    {\"key\": \"curLvlPlayer\", \"integer\": 7},\n"
        "    {\"key\": \"curMoney\", \"text\": \"1234.5\"},\n"
        "    {\"key\": \"lowest\", \"integer\": -2147483648},\n"
        "    {\"key\": \"nan\", \"float\": \"bits:7fc00000\"},\n"
        "    {\"key\": \"negative zero\", \"float\": \"bits:80000000\"},\n"
        "    {\"key\": \"odd\", \"float\": 0.1},\n"
        "    {\"key\": \"x\", \"text\": \"a\\\"\\\\\\n\\u0001\xc3\xa9\"}\n"
        "  ],\n"
        "  \"checksum\": \"crc32:" +
        [] {
            // These have to match the lines of the text above one for one, in the same order. An
            // entry changed in only one of the two places gives a checksum that does not fit, and
            // the read fails.
            const std::vector<Entry> entries = {{"MaximumTimeOffline", 3600.0f},
                                                {"curLvlPlayer", std::int32_t{7}},
                                                {"curMoney", std::string("1234.5")},
                                                {"lowest", std::int32_t{INT32_MIN}},
                                                {"nan", FromBits(0x7fc00000u)},
                                                {"negative zero", -0.0f},
                                                {"odd", 0.1f},
                                                {"x", std::string("a\"\\\n\x01\xc3\xa9")}};
            // Eight hexadecimal digits and the closing zero. The format pads with zeros, so a sum
            // of 0x1a becomes 0000001a and the length stays the same.
            char hex[9];
            std::snprintf(hex, sizeof hex, "%08x", SaveFile::Checksum(entries));
            return std::string(hex);
        }() +
        "\"\n}\n";
    const SaveFile::Parsed parsed = SaveFile::Read(text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // Asserted before the entries are used by index. The indexes follow the key order of the text:
    // 3 is "lowest", 4 "nan", 5 "negative zero", 6 "odd" and 7 "x".
    ASSERT_EQ(parsed.entries.size(), 8u);
    EXPECT_EQ(Bits(std::get<float>(parsed.entries[0].value)), Bits(3600.0f));
    EXPECT_EQ(std::get<std::int32_t>(parsed.entries[3].value), INT32_MIN);
    EXPECT_EQ(Bits(std::get<float>(parsed.entries[4].value)), 0x7fc00000u);
    EXPECT_EQ(Bits(std::get<float>(parsed.entries[5].value)), 0x80000000u);
    EXPECT_EQ(Bits(std::get<float>(parsed.entries[6].value)), Bits(0.1f));
    EXPECT_EQ(std::get<std::string>(parsed.entries[7].value), "a\"\\\n\x01\xc3\xa9");
    EXPECT_EQ(SaveFile::Write(parsed.entries), text);  // and this build writes it byte for byte the same
}

TEST(SaveFileTest, TheChecksumFollowsEveryPartOfAnEntry) {
    const std::vector<Entry> base{{"a", std::int32_t{1}}, {"b", std::string("x")}};
    const std::uint32_t sum = SaveFile::Checksum(base);
    // Each list differs from the base in one respect: an integer, a kind with the same number, a
    // text, a key, an entry less, and an entry more. The added entry has an empty text, so its key
    // and kind have to count even without any content.
    const std::vector<std::vector<Entry>> changed{
        {{"a", std::int32_t{2}}, {"b", std::string("x")}},
        {{"a", 1.0f}, {"b", std::string("x")}},
        {{"a", std::int32_t{1}}, {"b", std::string("y")}},
        {{"c", std::int32_t{1}}, {"b", std::string("x")}},
        {{"a", std::int32_t{1}}},
        {{"a", std::int32_t{1}}, {"b", std::string("x")}, {"c", std::string()}},
    };
    for (const auto& entries : changed) {
        EXPECT_NE(SaveFile::Checksum(entries), sum);
    }
    // The same entries give the same sum again, so the function keeps nothing from the calls in
    // between.
    EXPECT_EQ(SaveFile::Checksum(base), sum);
}

}  // namespace
}  // namespace corvalen::app
