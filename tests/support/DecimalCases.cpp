/*
 * Draws decimals from one seeded generator, spells them for a culture, and works out the double
 * that each should convert to. Next fills a Decimal by shape, taking the three halfway shapes from
 * Midpoint, and gives it a random sign. InCulture then varies only the spelling, so the same
 * Decimal can go to Reference for the expected result. All the draws share the member generator,
 * so adding, dropping or reordering one changes every later case of a seed. Reference draws
 * nothing and can be called at any point.
 */
#include "support/DecimalCases.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace corvalen::testing {

namespace {

// The exact decimal of a midpoint between two doubles has at most 768 significant digits; printf writes a long
// double's exact value, so 800 places leave only zeros at the end.
constexpr int ExactPlaces = 800;
// A double's significand has 53 bits, and the point midway to its neighbour needs one more. With
// fewer than 54, the midpoint would be rounded and the halfway cases would no longer be ties.
static_assert(LDBL_MANT_DIG >= 54, "a long double must hold the midpoint between two doubles exactly");

// The bit patterns of positive doubles, read as integers, rise with their values, so adding or
// subtracting one moves to the neighbouring double. Offsets from these edges therefore count
// doubles.
constexpr std::uint64_t LargestFinite = 0x7FEFFFFFFFFFFFFFull;
constexpr std::uint64_t SmallestNormal = 0x0010000000000000ull;
constexpr std::uint64_t NearTheEnds = 5'000'000;

double FromBits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Keeps the value while giving it one form: leading zeros go freely, and each trailing zero
// dropped raises the exponent by one, so "0012300" with 5 becomes "123" with 7. All zeros leave no
// digits, which CText writes as "0".
Decimal Normalised(std::string digits, std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return {digits, exponent, false};
}

}  // namespace

std::string Decimal::CText() const { return (digits.empty() ? "0" : digits) + "e" + std::to_string(exponent); }

// A new shape must be added here as well as to the switches in Name and Next, or tests that loop
// over this list skip it.
const std::vector<DecimalCases::Shape>& DecimalCases::Shapes() {
    static const std::vector<Shape> shapes = {Shape::ShortMantissa, Shape::LongMantissa, Shape::VeryLongMantissa,
                                              Shape::Halfway,       Shape::AboveHalfway, Shape::BelowHalfway,
                                              Shape::HugeExponent};
    return shapes;
}

const char* DecimalCases::Name(Shape shape) {
    switch (shape) {
        case Shape::ShortMantissa:
            return "1 to 17 digits";
        case Shape::LongMantissa:
            return "18 to 60 digits";
        case Shape::VeryLongMantissa:
            return "100 to 800 digits";
        case Shape::Halfway:
            return "exactly halfway";
        case Shape::AboveHalfway:
            return "just above halfway";
        case Shape::BelowHalfway:
            return "just below halfway";
        case Shape::HugeExponent:
            return "a huge exponent";
    }
    return "?";
}

std::string DecimalCases::Digits(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        // The first digit is never 0, so the count asked for is the count of significant digits.
        digits += static_cast<char>('0' + Between(i == 0 ? 1 : 0, 9));
    }
    return digits;
}

double DecimalCases::NextDouble() {
    std::uint64_t bits = random_();
    switch (Between(0, 5)) {
        case 0:
            bits = static_cast<std::uint64_t>(Between(0, NearTheEnds));
            break;
        case 1:
            // Lands on either side of the border between subnormals and normals.
            bits = SmallestNormal - NearTheEnds + static_cast<std::uint64_t>(Between(0, 2 * NearTheEnds));
            break;
        case 2:
            bits = LargestFinite - static_cast<std::uint64_t>(Between(0, NearTheEnds));
            break;
        default:
            break;
    }
    if (Between(0, 1) == 1) {
        bits |= 1ull << 63;
    }
    return FromBits(bits);
}

Decimal DecimalCases::Midpoint(int offset) {
    // A positive finite double, a third of them among the subnormals or at the top of the range.
    std::uint64_t bits = random_() % (LargestFinite + 1);
    switch (Between(0, 5)) {
        case 0:
            bits = random_() % SmallestNormal;
            break;
        case 1:
            bits = LargestFinite - static_cast<std::uint64_t>(Between(0, NearTheEnds));
            break;
        default:
            break;
    }
    const double low = FromBits(bits);
    // The largest double's upper neighbour would be infinity, and so would the midpoint. 2^1024,
    // which only the wider type holds, takes its place and gives the point where rounding turns to
    // infinity.
    const long double high =
        bits == LargestFinite ? std::ldexp(1.0L, 1024) : std::nextafter(low, std::numeric_limits<double>::infinity());
    const long double middle = (static_cast<long double>(low) + high) / 2;
    char text[ExactPlaces + 32];
    std::snprintf(text, sizeof text, "%.*Le", ExactPlaces, middle);
    // "D.DDD...e±X": the digits, then the power of ten of the first one.
    const char* e = std::strchr(text, 'e');
    std::string digits(text, static_cast<std::size_t>(e - text));
    digits.erase(1, 1);
    // The digits are now read as a whole number, so the exponent drops by one for each digit after
    // the first. 2^53 + 1 prints as 9.007199254740993 and zeros, e+15: 801 digits give 15 - 801 +
    // 1 = -785, and stripping 785 zeros brings it back to 0.
    const std::int64_t exponent = std::atoll(e + 1) - static_cast<std::int64_t>(digits.size()) + 1;
    Decimal decimal = Normalised(digits, exponent);
    if (decimal.digits.size() >= static_cast<std::size_t>(ExactPlaces - 10)) {
        throw std::logic_error("the midpoint's exact decimal did not fit in " + std::to_string(ExactPlaces) +
                               " places");
    }
    if (offset == 0) {
        return decimal;
    }
    // Moves off the tie by a digit zeros + 1 places further on. With 9007199254740993 and one
    // zero, above gives 900719925474099301 and below 900719925474099299, both with exponent -2.
    const int zeros = Between(0, 60);
    if (offset > 0) {
        decimal.digits += std::string(static_cast<std::size_t>(zeros), '0') + "1";
    } else {
        // Normalised left a last digit that is not 0, so lowering it needs no borrow.
        --decimal.digits.back();
        decimal.digits += std::string(static_cast<std::size_t>(zeros) + 1, '9');
    }
    decimal.exponent -= zeros + 1;
    return Normalised(decimal.digits, decimal.exponent);
}

Decimal DecimalCases::Next(Shape shape) {
    Decimal decimal;
    int count = 0;
    switch (shape) {
        case Shape::ShortMantissa:
            count = Between(1, 17);
            break;
        case Shape::LongMantissa:
            count = Between(18, 60);
            break;
        case Shape::VeryLongMantissa:
            count = Between(100, 800);
            break;
        case Shape::Halfway:
            decimal = Midpoint(0);
            break;
        case Shape::AboveHalfway:
            decimal = Midpoint(1);
            break;
        case Shape::BelowHalfway:
            decimal = Midpoint(-1);
            break;
        case Shape::HugeExponent: {
            decimal.digits = Digits(Between(1, 20));
            const std::string exponent = Digits(Between(4, 15));
            decimal.exponent = std::stoll(exponent) * (Between(0, 1) == 0 ? 1 : -1);
            break;
        }
    }
    // Only the three mantissa shapes set count; the others already have their exponent. Digits 123
    // with a draw of 5 become 123e2.
    if (count > 0) {
        decimal.digits = Digits(count);
        // The first digit's power of ten, from below half the smallest subnormal to past the largest double.
        decimal.exponent = Between(-330, 312) - count;
    }
    decimal.negative = Between(0, 1) == 1;
    return decimal;
}

const platform::Culture& DecimalCases::AnyCulture() {
    const std::vector<std::string_view> names = platform::Culture::Names();
    const platform::Culture* culture =
        platform::Culture::Find(names[static_cast<std::size_t>(Between(0, static_cast<int>(names.size()) - 1))]);
    return culture != nullptr ? *culture : platform::Culture::Invariant();
}

std::string DecimalCases::InCulture(const Decimal& decimal, const platform::Culture& culture) {
    static const char* const Blanks[] = {"", "", " ", "\t", "  "};
    std::string text = Blanks[Between(0, 4)];
    if (decimal.negative) {
        text += culture.negativeSign;
    } else if (Between(0, 3) == 0) {
        text += '+';
    }
    // The point after `whole` of the digits, which moves the written exponent by as much.
    const std::string& digits = decimal.digits;
    const int count = static_cast<int>(digits.size());
    const int whole = Between(0, std::min(count, 40));
    // Keeps the value wherever the point falls: 12345e-2 with whole 3 is 123.45 with exponent 0,
    // and with whole 1 it is 1.2345 with exponent 2.
    const std::int64_t written = decimal.exponent + count - whole;
    std::string integer = std::string(static_cast<std::size_t>(Between(0, 2)), '0') + digits.substr(0, whole);
    if (integer.empty() && Between(0, 1) == 0) {
        integer = "0";
    }
    const bool spaceLike = culture.groupSeparator == "\xC2\xA0" || culture.groupSeparator == "\xE2\x80\xAF";
    if (Between(0, 1) == 0) {
        static const char* const Spaces[] = {" ", "\xC2\xA0", "\xE2\x80\xAF"};
        // Works from the right, so an insertion never shifts the places still to come: 1234567 is
        // split at 4, then at 1. Leading zeros are grouped too.
        for (std::size_t at = integer.size(); at > 3; at -= 3) {
            integer.insert(at - 3, spaceLike ? Spaces[Between(0, 2)] : culture.groupSeparator);
        }
    }
    text += integer;
    const std::string fraction = digits.substr(static_cast<std::size_t>(whole));
    // A separator with no fraction after it needs an integer part before it, so a bare separator
    // is never written. The extra zeros belong in this branch, as after an integer they would
    // multiply the value.
    if (!fraction.empty() || (Between(0, 3) == 0 && !integer.empty())) {
        text += culture.decimalSeparator;
        text += fraction;
        text += std::string(static_cast<std::size_t>(Between(0, 1) * Between(0, 3)), '0');
    }
    if (integer.empty() && fraction.empty()) {
        text += '0';
    }
    if (written != 0 || Between(0, 2) == 0) {
        text += Between(0, 1) == 0 ? 'E' : 'e';
        if (written < 0) {
            text += culture.negativeSign;
        } else if (Between(0, 1) == 0) {
            text += '+';
        }
        text += std::string(static_cast<std::size_t>(Between(0, 2)), '0');
        text += std::to_string(written < 0 ? -written : written);
    }
    text += Blanks[Between(0, 4)];
    return text;
}

double DecimalCases::Reference(std::string_view text) {
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so blanks, a leading "+" or a culture's separators throw
    // here rather than yield a value for part of the text.
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        throw std::logic_error("the reference cannot read \"" + std::string(text) + "\"");
    }
    if (error == std::errc()) {
        return value;
    }
    // Out of range: an infinity when the first non-zero digit stands for 10^0 or more, else a zero.
    std::size_t pos = text[0] == '-' ? 1 : 0;
    const bool negative = pos == 1;
    std::int64_t magnitude = 0;  // the power of ten of the first non-zero digit, before the exponent
    bool seen = false;
    bool fraction = false;
    // In 123e400 the two digits after the 1 make the magnitude 2, then 402 with the exponent:
    // infinity. In 0.001e-400 the three places after the point make it -3, then -403: zero.
    for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
        if (text[pos] == '.') {
            fraction = true;
        } else if (seen) {
            magnitude += fraction ? 0 : 1;
        } else if (text[pos] != '0') {
            seen = true;
            magnitude -= fraction ? 1 : 0;
        } else {
            magnitude -= fraction ? 1 : 0;
        }
    }
    if (pos < text.size()) {
        std::int64_t exponent = 0;
        // from_chars accepts a "-" but not a "+", so the plus is stepped over.
        std::from_chars(text.data() + pos + 1 + (text[pos + 1] == '+' ? 1 : 0), end, exponent);
        magnitude += exponent;
    }
    const double unsignedValue = magnitude >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -unsignedValue : unsignedValue;
}

double DecimalCases::Reference(const Decimal& decimal) {
    // CText leaves the sign out, so it is applied afterwards, which also gives a negative zero its
    // sign.
    const double value = Reference(decimal.CText());
    return decimal.negative ? -value : value;
}

}  // namespace corvalen::testing
