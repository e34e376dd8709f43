// Questions about number texts as lines of text, and the answers this build gives, so that a program built by
// another toolchain (the web build's, run by node) can be held to the same answers line by line:
//   nearest DIGITS EXPONENT   the bits of DecimalToDouble::Nearest(DIGITS, EXPONENT)
//   format CULTURE BITS       NumberText::Format of the double with these bits, in the named culture
//   parse CULTURE HEX         the bits NumberText::Parse reads from the text whose bytes are HEX, or "refused"
// Bits are 16 hexadecimal digits. A line that is none of these answers "unknown question".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvalen::testing {

class NumberTextLines {
public:
    static std::string Answer(std::string_view question);

    static std::string Nearest(std::string_view digits, std::int64_t exponent);
    static std::string Format(std::string_view culture, double value);
    static std::string Parse(std::string_view culture, std::string_view text);

    static std::string Hex(std::uint64_t bits);
    static std::string HexBytes(std::string_view text);
};

}  // namespace corvalen::testing
