// Writes and reads dates and times through a culture's patterns, as the saved close time needs.
// Only the numeric pattern letters are known; every other character of a pattern is literal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/locale/Culture.h"
#include "platform/locale/DateTime.h"

namespace corvalen::platform {

class DateTimeFormat {
public:
    // Pattern letters: d dd (day), M MM (month), yyyy (year), H HH (hour 0-23), h hh (hour 1-12),
    // m mm (minute), s ss (second), tt (the culture's AM/PM designator). The doubled forms pad to two digits.
    // Text in single quotes and a character after a backslash are literal. Other runs of these letters
    // ("ddd", "yy") are not supported and are copied as literal text.
    static std::string Format(const DateTime& value, std::string_view pattern, const Culture& culture);

    // The inverse of Format, ignoring white space around the text. Every numeric field takes one or two
    // digits (yyyy exactly four), a space in the pattern takes one or more spaces or tabs, and designators
    // match without regard to ASCII case. nullopt for any other text or an impossible date or time.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern, const Culture& culture);

    // The culture's general form: its short date pattern, a space and its long time pattern (no milliseconds).
    static std::string GeneralPattern(const Culture& culture);
    static std::string FormatGeneral(const DateTime& value, const Culture& culture);
    static std::optional<DateTime> ParseGeneral(std::string_view text, const Culture& culture);
};

}  // namespace corvalen::platform
