// Text that came from outside (a saved key, a file's content, a script line) as a log line or a message shows it:
// in double quotes, with every control character and every byte that is not well-formed UTF-8 escaped, so it can
// neither forge a line nor drive the terminal, and cut short past a few dozen characters with its length given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvalen::platform {

class QuotedText {
public:
    // Texts up to this many bytes are shown whole; a longer one shows its first CutAt bytes (never half a
    // character) and says how long it was.
    static constexpr std::size_t LongestShown = 64;
    static constexpr std::size_t CutAt = 32;

    // "abc" for abc; "a\nb" for a, a line break and b; "\x1B[2J" for the escape sequence; "\"" for a quote.
    static std::string Of(std::string_view text);

    // The same escapes without the quotes and without cutting: for a text whose length is already bounded.
    static std::string Escaped(std::string_view text);
};

}  // namespace corvalen::platform
