// The number text the saved state keeps money in, and the rules for reading one back. It is written in the
// player's culture (its decimal separator and negative sign), so a reader is given the culture to read it in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/locale/Culture.h"

namespace corvalen {

class NumberText {
public:
    // At most 15 significant digits (rounded half away from zero), plain while the power of ten of the first
    // digit lies from -4 to 14 ("1234.5", "0.0001"), otherwise a mantissa and a signed exponent of at least two
    // digits ("1.23456789012346E+18", "1E-07"). No grouping; the culture's decimal separator and negative sign.
    // Zero is "0"; NaN and the infinities are "NaN" and "Infinity". The one exception is the top of the range
    // (from about 1.797693134862315E+308 to the largest double), where 15 digits would round past the largest
    // double: there the shortest text that reads back as the value itself is written ("1.7976931348623157E+308"),
    // so every finite value reads back finite.
    static std::string Format(double value, const platform::Culture& culture);

    // Reads a number text by the culture's rules: white space around it, a leading "+" or the negative sign,
    // digits with the group separator between them (any kind of space where the culture groups with a
    // no-break space), the decimal separator, and an exponent "E" or "e" with an optional sign. The result is
    // the double nearest to the exact decimal value, ties to even, for any number of digits; beyond 10^309
    // it is an infinity. Every text Format writes for a normal double reads back to the double nearest
    // to that text, and formatting that double again gives the same text. nullopt for anything else.
    static std::optional<double> Parse(std::string_view text, const platform::Culture& culture);
};

}  // namespace corvalen
