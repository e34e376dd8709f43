// The embedded faces are cut at build time to the characters the glyph atlas bakes. Every text the game can show
// comes from a string literal of its sources or from a culture's separators, so every character of those must have
// a glyph in both cut faces: a character the cut dropped would be drawn as a question mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/locale/Culture.h"
#include "platform/gles/EmbeddedFonts.h"
#include "platform/gles/GlyphAtlas.h"
#include "support/BakedAtlasTest.h"

namespace corvalen::platform {
namespace {

// Characters of literals the game reads or writes but never draws: the byte-order mark a save file may begin with,
// the infinity sign a saved number may be written with, and the Japanese clock's half-day names, which only go into
// the stored close time.
const std::set<char32_t> NeverShown = {U'\uFEFF', U'\u221E', U'\u5348', U'\u524D', U'\u5F8C'};

// The code points of UTF-8 bytes; a byte that starts no valid sequence stands for itself, so it is reported.
std::vector<char32_t> CodePoints(const std::string& bytes) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) {
            points.push_back(lead);
            ++i;
            continue;
        }
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

int HexValue(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The bytes of every string literal of a C++ source, escapes resolved; comments and character literals are passed
// over.
std::vector<std::string> StringLiterals(const std::string& source) {
    std::vector<std::string> literals;
    std::size_t i = 0;
    const std::size_t n = source.size();
    while (i < n) {
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            i = i == std::string::npos ? n : i;
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            i = i == std::string::npos ? n : i + 2;
        } else if (source[i] == '\'') {
            // A character literal, or a digit separator (1'000), which is followed by a digit, not a closing quote.
            std::size_t j = i + 1;
            while (j < n && source[j] != '\'' && source[j] != '\n') {
                j += source[j] == '\\' ? 2 : 1;
            }
            i = j < n && source[j] == '\'' ? j + 1 : i + 1;
        } else if (source[i] == 'R' && i + 1 < n && source[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(source[i - 1])) || source[i - 1] == '_'))) {
            const std::size_t open = source.find('(', i + 2);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(close, open);
            literals.push_back(source.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (source[i] == '"') {
            std::string bytes;
            std::size_t j = i + 1;
            while (j < n && source[j] != '"') {
                if (source[j] != '\\') {
                    bytes += source[j++];
                    continue;
                }
                const char e = source[j + 1];
                j += 2;
                if (e == 'x') {
                    int value = 0;
                    while (j < n && HexValue(source[j]) >= 0) {
                        value = value * 16 + HexValue(source[j++]);
                    }
                    bytes += static_cast<char>(value);
                } else if (e == 'u' || e == 'U') {
                    const int digits = e == 'u' ? 4 : 8;
                    char32_t point = 0;
                    for (int k = 0; k < digits; ++k) {
                        point = point * 16 + static_cast<char32_t>(HexValue(source[j++]));
                    }
                    AppendUtf8(bytes, point);
                } else if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    for (int k = 0; k < 2 && j < n && source[j] >= '0' && source[j] <= '7'; ++k) {
                        value = value * 8 + (source[j++] - '0');
                    }
                    bytes += static_cast<char>(value);
                } else {
                    bytes += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                }
            }
            literals.push_back(bytes);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return literals;
}

class EmbeddedFontsTest : public testing::BakedAtlasTest {
protected:
    // Whether both faces draw the character as itself.
    static bool Drawn(char32_t c) { return atlas->Has(FontFace::Regular, c) && atlas->Has(FontFace::Bold, c); }
};

TEST_F(EmbeddedFontsTest, EveryCharacterOfTheGamesTextsHasAGlyphInBothCutFaces) {
    std::size_t files = 0;
    std::size_t literals = 0;
    std::set<char32_t> seen;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CORVALEN_SOURCE_DIR)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string& literal : StringLiterals(source)) {
            ++literals;
            for (const char32_t c : CodePoints(literal)) {
                if (c < 0x20 || c == 0x7F || NeverShown.count(c) != 0) {
                    continue;  // control characters break lines or are written to files, never drawn
                }
                seen.insert(c);
                EXPECT_TRUE(Drawn(c)) << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << " in \""
                                      << literal << "\" of " << entry.path().string()
                                      << " has no glyph in the embedded faces: add it to CORVALEN_FONT_CHARACTERS "
                                         "(src/CMakeLists.txt) and GlyphAtlas::Characters";
            }
        }
    }
    // The scan read the game: its hundreds of files, the suffixes of large numbers and the fare label's "+$".
    EXPECT_GT(files, 100u);
    EXPECT_GT(literals, 1000u);
    for (const char32_t c : {U'K', U'M', U'B', U'T', U'Q', U'a', U'i', U'S', U'x', U'+', U'$', U'\u00A0', U'\u202F'}) {
        EXPECT_EQ(seen.count(c), 1u) << static_cast<unsigned>(c);
    }
}

TEST_F(EmbeddedFontsTest, EveryCulturesSeparatorsAndDigitsHaveAGlyphInBothCutFaces) {
    for (const std::string_view name : Culture::Names()) {
        const Culture* culture = Culture::Find(name);
        ASSERT_NE(culture, nullptr) << name;
        for (const std::string& text :
             {culture->decimalSeparator, culture->groupSeparator, culture->negativeSign, std::string("0123456789")}) {
            for (const char32_t c : CodePoints(text)) {
                EXPECT_TRUE(Drawn(c)) << name << ": U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
}

TEST(EmbeddedFontsCutTest, EachFaceKeepsOnlyAFewHundredGlyphs) {
    // The whole faces are about 740 KB each; the few hundred glyphs the atlas bakes take a few tens of KB.
    EXPECT_LT(EmbeddedFonts::Regular().size, 64u * 1024u);
    EXPECT_LT(EmbeddedFonts::Bold().size, 64u * 1024u);
}

}  // namespace
}  // namespace corvalen::platform
