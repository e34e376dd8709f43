// Number texts of the saved state: the general form, written from exact decimal digits, and a reader that
// follows the culture's separators and leaves the rounding to the nearest double to DecimalToDouble.
#include "economy/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "economy/text/DecimalDigits.h"
#include "economy/text/DecimalToDouble.h"
#include "platform/base/TextTools.h"

namespace corvalen {

using platform::Culture;
using platform::TextTools;

namespace {

constexpr int SavedSignificantDigits = 15;
// The plain form is kept while the first digit's power of ten lies in this range.
constexpr int PlainLowestExponent = -4;
constexpr int PlainHighestExponent = 14;

// Digits kept from a number text. A double's exact value, and so every halfway point between two doubles,
// has at most 767 significant digits; past 800 only whether any digit is non-zero can matter.
constexpr std::size_t MaxKeptDigits = 800;
// A written exponent saturates here, far above the digit count of any text that fits in memory, so the
// shift the digits themselves carry (one per dropped digit) is always added in full.
constexpr std::int64_t WrittenExponentCap = 100'000'000'000'000'000;

bool Take(std::string_view text, std::size_t& pos, std::string_view expected) {
    if (expected.empty() || text.substr(pos, expected.size()) != expected) {
        return false;
    }
    pos += expected.size();
    return true;
}

bool IsDigit(std::string_view text, std::size_t pos) {
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view NoBreakSpace = "\xC2\xA0";
constexpr std::string_view NarrowNoBreakSpace = "\xE2\x80\xAF";

// A group separator at pos, between two digits. Where a culture groups with a no-break space, people
// and other programs type an ordinary space or the other no-break space, so all three are taken.
bool TakeGroupSeparator(std::string_view text, std::size_t& pos, const Culture& culture) {
    const std::string& group = culture.groupSeparator;
    std::size_t after = pos;
    const bool spaceLike = group == NoBreakSpace || group == NarrowNoBreakSpace;
    if (!(Take(text, after, group) || (spaceLike && (Take(text, after, " ") || Take(text, after, NoBreakSpace) ||
                                                     Take(text, after, NarrowNoBreakSpace))))) {
        return false;
    }
    if (!IsDigit(text, after)) {
        return false;
    }
    pos = after;
    return true;
}

// The digits of a number text before its exponent: digits × 10^exponent, without leading zeros.
struct Scanned {
    std::string digits;
    std::int64_t exponent = 0;
    bool droppedNonZero = false;  // a digit past MaxKeptDigits was not a zero
};

// Digits with the culture's group separators between them and at most one decimal separator, from pos; nullopt
// when there is no digit at all.
std::optional<Scanned> ScanDigits(std::string_view text, std::size_t& pos, const Culture& culture) {
    Scanned scanned;
    bool sawDigit = false;
    bool inFraction = false;
    while (pos < text.size()) {
        if (IsDigit(text, pos)) {
            const char digit = text[pos++];
            sawDigit = true;
            if (scanned.digits.empty() && digit == '0') {
                scanned.exponent -= inFraction ? 1 : 0;
            } else if (scanned.digits.size() < MaxKeptDigits) {
                scanned.digits += digit;
                scanned.exponent -= inFraction ? 1 : 0;
            } else {
                scanned.droppedNonZero = scanned.droppedNonZero || digit != '0';
                scanned.exponent += inFraction ? 0 : 1;
            }
        } else if (!inFraction && Take(text, pos, culture.decimalSeparator)) {
            inFraction = true;
        } else if (!inFraction && sawDigit && TakeGroupSeparator(text, pos, culture)) {
            // Grouping carries no value.
        } else {
            break;
        }
    }
    if (!sawDigit) {
        return std::nullopt;
    }
    return scanned;
}

// An exponent at pos: "E" or "e", an optional "+" or the culture's negative sign, and digits. 0 when there is no
// "E"; nullopt when one has no digits after it.
std::optional<std::int64_t> ScanExponent(std::string_view text, std::size_t& pos, const Culture& culture) {
    if (pos >= text.size() || (text[pos] != 'E' && text[pos] != 'e')) {
        return 0;
    }
    ++pos;
    bool negative = false;
    if (Take(text, pos, culture.negativeSign)) {
        negative = true;
    } else {
        Take(text, pos, "+");
    }
    if (!IsDigit(text, pos)) {
        return std::nullopt;
    }
    std::int64_t written = 0;
    while (IsDigit(text, pos)) {
        written = std::min<std::int64_t>(written * 10 + (text[pos++] - '0'), WrittenExponentCap);
    }
    return negative ? -written : written;
}

std::string AtLeastTwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// The double nearest to a finite decimal's magnitude, exactly as the reader finds it.
double ReadBack(const DecimalDigits& rounded) {
    const std::string_view digits = rounded.Digits();
    return DecimalToDouble::Nearest(digits, rounded.Exponent() - static_cast<std::int64_t>(digits.size()) + 1);
}

// Digits laid out in the general form: plain or scientific by the first digit's power of ten.
std::string Written(const DecimalDigits& rounded, const Culture& culture) {
    if (rounded.IsNaN()) {
        return "NaN";
    }
    const std::string sign = rounded.IsNegative() ? culture.negativeSign : std::string();
    if (rounded.IsInfinity()) {
        return sign + "Infinity";
    }
    if (rounded.IsZero()) {
        return "0";
    }
    const std::string_view digits = rounded.Digits();
    const int exponent = rounded.Exponent();
    std::string text = sign;
    if (exponent < PlainLowestExponent || exponent > PlainHighestExponent) {
        text += digits[0];
        if (digits.size() > 1) {
            text += culture.decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += exponent < 0 ? culture.negativeSign : std::string("+");
        text += AtLeastTwoDigits(std::abs(exponent));
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= wholeDigits) {
            text += digits;
            text.append(wholeDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, wholeDigits);
            text += culture.decimalSeparator;
            text += digits.substr(wholeDigits);
        }
    } else {
        text += '0';
        text += culture.decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

}  // namespace

std::string NumberText::Format(double value, const Culture& culture) {
    DecimalDigits rounded = DecimalDigits::Round(value, SavedSignificantDigits);
    // Just below the largest double, fifteen digits round up past it, to a text that reads as infinity.
    // There the shortest text that reads back as the value itself is written instead (it needs 16 or 17),
    // so every finite balance saves and reloads as a finite one. Only exponent 308 can get there.
    if (rounded.IsFinite() && rounded.Exponent() == 308 && std::isinf(ReadBack(rounded))) {
        const double magnitude = std::fabs(value);
        for (int significant = SavedSignificantDigits + 1; significant <= DecimalDigits::MaxSignificant;
             ++significant) {
            rounded = DecimalDigits::Round(value, significant);
            if (ReadBack(rounded) == magnitude) {
                break;
            }
        }
    }
    return Written(rounded, culture);
}

std::optional<double> NumberText::Parse(std::string_view text, const Culture& culture) {
    text = TextTools::Trim(text);
    std::size_t pos = 0;
    bool negative = false;
    if (Take(text, pos, culture.negativeSign)) {
        negative = true;
    } else {
        Take(text, pos, "+");
    }
    const double signedOne = negative ? -1.0 : 1.0;
    const std::string_view rest = text.substr(pos);
    if (SameIgnoringCase(rest, "Infinity") || rest == "\xE2\x88\x9E") {
        return signedOne * std::numeric_limits<double>::infinity();
    }
    if (SameIgnoringCase(rest, "NaN")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::optional<Scanned> scanned = ScanDigits(text, pos, culture);
    if (!scanned) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> written = ScanExponent(text, pos, culture);
    if (!written || pos != text.size()) {
        return std::nullopt;
    }
    std::string& digits = scanned->digits;
    std::int64_t exponent = scanned->exponent + *written;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (scanned->droppedNonZero) {
        // Stands for the dropped tail: it keeps the value strictly above the kept digits, as it was.
        digits += '1';
        --exponent;
    }
    return signedOne * DecimalToDouble::Nearest(digits, exponent);
}

}  // namespace corvalen
