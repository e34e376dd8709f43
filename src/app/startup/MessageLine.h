// The lines the executable says on its terminal ("corvalen: ..."), and the guard that keeps each of them one line.
// Foreign text is quoted where a message is made (QuotedText); this is the last word on whatever reached a line
// unquoted from a lower layer, such as an SQLite or system error holding a line break.
#pragma once

#include <string>
#include <string_view>

namespace corvalen::app {

class MessageLine {
public:
    // The text with every control character and every byte that is not well-formed UTF-8 escaped as QuotedText
    // escapes them, and nothing else changed: the message's own words and quotes read as written.
    static std::string Of(std::string_view text);

    // Writes "corvalen: " and the text, as Of makes it, and a line break to standard error.
    static void Say(std::string_view text);

    // A path as a message shows it: in double quotes, escaped, and whole (a path's length is bounded, and one cut
    // short could not be found), so a folder named with a line break cannot forge a line either.
    static std::string Path(std::string_view path);
};

}  // namespace corvalen::app
