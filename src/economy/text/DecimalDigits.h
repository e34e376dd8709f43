// The decimal digits of a double, rounded half away from zero to a chosen number of significant digits.
// Money texts are built from these digits so that no text ever depends on the device's locale or C library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvalen {

// A rounded decimal: sign, up to MaxSignificant digits and the power of ten of the first digit, so
// digits "12345" with exponent 2 stand for 123.45 and digits "1" with exponent -7 for 0.0000001.
// Digits never end in a zero, except for zero itself, which is the single digit "0" with exponent 0.
class DecimalDigits {
public:
    // Seventeen digits tell any two doubles apart; more would only repeat the binary value's noise.
    static constexpr int MaxSignificant = 17;

    // |value| rounded half away from zero to `significant` digits (clamped to 1..MaxSignificant),
    // taken from the exact value of the double, not from an already rounded text.
    static DecimalDigits Round(double value, int significant);

    // This decimal rounded half away from zero to `decimals` digits after the point (0 or more).
    // The rounding works on these digits, so Round(v, 15).RoundToDecimals(2) rounds twice on purpose.
    DecimalDigits RoundToDecimals(int decimals) const;

    // Sign bit of the original value; a zero keeps it, so formatters decide whether to show "-0".
    bool IsNegative() const { return negative_; }
    bool IsZero() const { return kind_ == Kind::Finite && count_ == 1 && digits_[0] == '0'; }
    bool IsFinite() const { return kind_ == Kind::Finite; }
    bool IsNaN() const { return kind_ == Kind::NaN; }
    bool IsInfinity() const { return kind_ == Kind::Infinity; }

    // Empty for NaN and infinities.
    std::string_view Digits() const { return std::string_view(digits_, static_cast<std::size_t>(count_)); }
    int Exponent() const { return exponent_; }

    // The digit in the place of 10^power (0 where no digit is stored), for laying out fixed texts.
    int DigitAt(int power) const;

private:
    enum class Kind : std::uint8_t { Finite, Infinity, NaN };

    DecimalDigits() = default;
    void SetZero();
    void SetDigits(std::uint64_t value, int length, int exponent);

    char digits_[MaxSignificant] = {'0'};
    std::uint8_t count_ = 1;
    Kind kind_ = Kind::Finite;
    bool negative_ = false;
    int exponent_ = 0;
};

}  // namespace corvalen
