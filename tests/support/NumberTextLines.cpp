/*
 * Answers one question line at a time by splitting it at spaces, decoding the operands strictly
 * and handing them to the game's own number code. Doubles travel as their bit patterns and texts
 * as hexadecimal bytes, so neither spaces in a text nor the rounding of a printed number can blur
 * a comparison. A malformed operand falls through to the same answer as an unknown word. The
 * helpers keep no state, so lines may be asked in any order.
 */
#include "support/NumberTextLines.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "economy/text/DecimalToDouble.h"
#include "economy/text/NumberText.h"
#include "platform/base/TextTools.h"
#include "platform/locale/Culture.h"
#include "support/FloatBits.h"

namespace corvalen::testing {

namespace {

// The words are views into the line and last only as long as it does. Two spaces in a row give an
// empty word, but a space at the very end gives none: "parse X " yields just "parse" and "X".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        words.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return words;
}

// Empty input gives an empty string, not a refusal; an odd length or a character that is no
// hexadecimal digit refuses the whole text. "2c" gives 2 * 16 + 12 = 44, a comma.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = platform::TextTools::HexDigit(hex[i]);
        const int low = platform::TextTools::HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::optional<std::uint64_t> FromHexBits(std::string_view hex) {
    const std::optional<std::string> bytes = FromHex(hex);
    if (!bytes || bytes->size() != 8) {
        return std::nullopt;
    }
    std::uint64_t bits = 0;
    for (const char byte : *bytes) {
        // The highest byte comes first. Without the unsigned cast, a byte of 0x80 or more could be
        // sign-extended where char is signed and overwrite the bits already gathered.
        bits = (bits << 8) | static_cast<unsigned char>(byte);
    }
    return bits;
}

std::optional<std::int64_t> Integer(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    text.remove_prefix(negative ? 1 : 0);
    // Eighteen digits stay below 10^18, which an int64 holds, so the loop cannot overflow. A lone
    // "-" is empty by now and is refused.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace

std::string NumberTextLines::Hex(std::uint64_t bits) {
    std::string text(16, '0');
    // Filled from the right, lowest four bits first, so leading zeros stay: 1.0 is
    // 3ff0000000000000.
    for (int i = 15; i >= 0; --i, bits >>= 4) {
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[bits & 15];
    }
    return text;
}

std::string NumberTextLines::HexBytes(std::string_view text) {
    std::string hex;
    for (const char byte : text) {
        // Unsigned, so that a byte above 127 cannot become a negative index.
        const auto value = static_cast<unsigned char>(byte);
        hex += "0123456789abcdef"[value >> 4];
        hex += "0123456789abcdef"[value & 15];
    }
    return hex;
}

std::string NumberTextLines::Nearest(std::string_view digits, std::int64_t exponent) {
    return Hex(Bits(DecimalToDouble::Nearest(digits, exponent)));
}

std::string NumberTextLines::Format(std::string_view culture, double value) {
    const platform::Culture* named = platform::Culture::Find(culture);
    return named != nullptr ? NumberText::Format(value, *named) : "unknown culture";
}

std::string NumberTextLines::Parse(std::string_view culture, std::string_view text) {
    const platform::Culture* named = platform::Culture::Find(culture);
    if (named == nullptr) {
        return "unknown culture";
    }
    const std::optional<double> value = NumberText::Parse(text, *named);
    // Given as bits, so 0 and -0 stay different answers.
    return value ? Hex(Bits(*value)) : "refused";
}

std::string NumberTextLines::Answer(std::string_view question) {
    const std::vector<std::string_view> words = Words(question);
    if (words.size() == 3 && words[0] == "nearest") {
        const std::optional<std::int64_t> exponent = Integer(words[2]);
        if (exponent && words[1].find_first_not_of("0123456789") == std::string_view::npos) {
            return Nearest(words[1], *exponent);
        }
    } else if (words.size() == 3 && words[0] == "format") {
        if (const std::optional<std::uint64_t> bits = FromHexBits(words[2])) {
            double value = 0.0;
            std::memcpy(&value, &*bits, sizeof value);
            return Format(words[1], value);
        }
    } else if (words.size() == 3 && words[0] == "parse") {
        if (const std::optional<std::string> text = FromHex(words[2])) {
            return Parse(words[1], *text);
        }
    } else if (words.size() == 2 && words[0] == "parse") {
        return Parse(words[1], "");
    }
    return "unknown question";
}

}  // namespace corvalen::testing
