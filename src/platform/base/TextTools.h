// Small text helpers shared by the parsers of saved texts and colours: ASCII white space, trimming, hex digits.
// Locale-free on purpose: what counts as blank must not depend on the player's settings.
#pragma once

#include <string_view>

namespace corvalen::platform {

class TextTools {
public:
    static constexpr bool IsBlank(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }

    // The value of a hexadecimal digit in either case, or -1 for anything else.
    static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // The text without the blanks at either end.
    static constexpr std::string_view Trim(std::string_view text) {
        while (!text.empty() && IsBlank(text.front())) {
            text.remove_prefix(1);
        }
        while (!text.empty() && IsBlank(text.back())) {
            text.remove_suffix(1);
        }
        return text;
    }
};

}  // namespace corvalen::platform
