// Numbers typed on the command line or in a script, read digit by digit so no locale can change them.
#pragma once

#include <optional>
#include <string_view>

namespace corvalen::app {

class ArgumentText {
public:
    // Digits only, up to max.
    static std::optional<long long> ParseWhole(std::string_view text, long long max);
    // Digits with an optional fraction ("2", "0.5", "90."), with a leading minus when allowNegative;
    // no exponent. Its magnitude is at most max.
    static std::optional<double> ParseDecimal(std::string_view text, double max, bool allowNegative = false);
};

}  // namespace corvalen::app
