// Money texts built from exact decimal digits: no printf, iostream or locale on a path that runs for
// every label refresh, and no allocation beyond the returned text.
#include "economy/text/FormattingNum.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "economy/text/DecimalDigits.h"

namespace corvalen {

namespace {

// Amounts are shown from their 15 significant digits, so a quotient such as 1.005, stored in binary
// just below the half, still rounds up the way the written number suggests.
constexpr int ShownSignificant = 15;

// The longest text: a minus sign, the 309 digits of the largest double, a point, two decimals, a suffix.
constexpr std::size_t MaxText = 1 + 309 + 1 + 2 + 2;

// `value` with exactly `decimals` digits after a point (none for 0), then `suffix`.
// A value that rounds to zero is written without a minus sign: -0.4 shows as "0", never "-0".
// Non-finite values never reach here in play; they are written "NaN", "Infinity" or "-Infinity".
std::string Fixed(double value, int decimals, std::string_view suffix) {
    const DecimalDigits digits = DecimalDigits::Round(value, ShownSignificant).RoundToDecimals(decimals);
    if (digits.IsNaN()) {
        return "NaN";
    }
    if (digits.IsInfinity()) {
        return digits.IsNegative() ? "-Infinity" : "Infinity";
    }

    char text[MaxText];
    std::size_t length = 0;
    if (digits.IsNegative() && !digits.IsZero()) {
        text[length++] = '-';
    }
    for (int power = std::max(digits.Exponent(), 0); power >= -decimals; --power) {
        if (power == -1) {
            text[length++] = '.';
        }
        text[length++] = static_cast<char>('0' + digits.DigitAt(power));
    }
    suffix.copy(text + length, suffix.size());
    length += suffix.size();
    return std::string(text, length);
}

}  // namespace

std::string FormattingNum::Get(double num) {
    // The row is picked from the unrounded amount, so 999995 stays in K as "1000.00K".
    if (num < 1e3 || std::isnan(num)) {
        return Fixed(num, 0, {});
    }
    if (num < 1e6) {
        return Fixed(num / 1e3, 2, "K");
    }
    if (num < 1e9) {
        return Fixed(num / 1e6, 2, "M");
    }
    if (num < 1e12) {
        return Fixed(num / 1e9, 2, "B");
    }
    if (num < 1e15) {
        return Fixed(num / 1e12, 2, "T");
    }
    if (num < 1e18) {
        return Fixed(num / 1e15, 2, "Qa");
    }
    if (num < 1e21) {
        return Fixed(num / 1e18, 2, "Qi");
    }
    // No suffix past Sx: larger amounts just grow the quotient (10^24 shows as "1000.00Sx").
    return Fixed(num / 1e21, 2, "Sx");
}

}  // namespace corvalen
