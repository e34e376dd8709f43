// Strict number reading for outside input: anything but the documented forms is refused.
#include "app/startup/ArgumentText.h"

#include <cmath>

namespace corvalen::app {

std::optional<long long> ArgumentText::ParseWhole(std::string_view text, long long max) {
    // Eighteen digits is the cap because 999999999999999999 still fits in a long long, so the loop
    // below cannot overflow. Leading zeros count towards it.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value <= max ? std::optional<long long>(value) : std::nullopt;
}

std::optional<double> ArgumentText::ParseDecimal(std::string_view text, double max, bool allowNegative) {
    bool negative = false;
    // The minus goes before the length check, so a lone "-" is left empty and refused. Without
    // allowNegative it reaches the loop and is refused there.
    if (allowNegative && !text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 24) {
        return std::nullopt;
    }
    double whole = 0.0;
    double fraction = 0.0;
    double scale = 1.0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (char c : text) {
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (seenPoint) {
                // For "2.05" scale goes 0.1, then 0.01, so fraction ends at 0.05.
                scale /= 10.0;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    const double value = whole + fraction;
    // seenDigit refuses a lone ".". The sign is still off here, so max bounds the magnitude.
    if (!seenDigit || !std::isfinite(value) || value > max) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace corvalen::app
