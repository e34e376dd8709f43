// Small text helpers shared by the parsers of saved texts: ASCII white space and trimming.
// Locale-free on purpose: what counts as blank must not depend on the player's settings.
#pragma once

#include <string_view>

namespace corvalen::platform {

class TextTools {
public:
    static constexpr bool IsBlank(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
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
