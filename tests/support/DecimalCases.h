// Random decimals for the number-text tests, shaped where a conversion to double goes wrong if it goes wrong at
// all (halfway between two doubles and a hair either side, subnormals, the top of the range, mantissas of 17 digits
// and far more, exponents past any double), their texts as each culture writes them and as people type them, and
// the reference they are held to: std::from_chars, which shares no code with the C library's strtod.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/Culture.h"

namespace corvalen::testing {

// digits × 10^exponent, negative when negative is set; digits never start with a zero.
struct Decimal {
    std::string digits;
    std::int64_t exponent = 0;
    bool negative = false;

    // The C locale's form, "DIGITSeEXPONENT", without the sign.
    std::string CText() const;
};

class DecimalCases {
public:
    enum class Shape {
        ShortMantissa,  // 1 to 17 digits anywhere from below the smallest subnormal to past the largest double
        LongMantissa,  // 18 to 60 digits
        VeryLongMantissa,  // 100 to 800 digits
        Halfway,  // exactly halfway between two neighbouring doubles, subnormals and the largest included
        AboveHalfway,  // the same and a 1 in a far place
        BelowHalfway,  // the same less one in a far place
        HugeExponent,  // exponents of 4 to 15 digits either way
    };
    static const std::vector<Shape>& Shapes();
    static const char* Name(Shape shape);

    explicit DecimalCases(std::uint64_t seed) : random_(seed) {}

    Decimal Next(Shape shape);
    // Any bit pattern: zeros, subnormals, normals, infinities and NaNs, with either sign, half of them within a
    // few million doubles of the ends of the range.
    double NextDouble();
    // The decimal as a person might type it in culture: blanks around it, a "+" or the culture's negative sign,
    // leading zeros, the point anywhere, the culture's grouping (every kind of space where it groups with one),
    // "E" or "e" with or without a sign and with leading zeros; it still stands for the same value.
    std::string InCulture(const Decimal& decimal, const platform::Culture& culture);
    const platform::Culture& AnyCulture();

    // The double nearest to a C-locale decimal text by std::from_chars; past the largest double it is an
    // infinity and below half the smallest subnormal zero, which from_chars reports without a value.
    static double Reference(std::string_view text);
    static double Reference(const Decimal& decimal);

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::string Digits(int count);
    Decimal Midpoint(int offset);

    std::mt19937_64 random_;
};

}  // namespace corvalen::testing
