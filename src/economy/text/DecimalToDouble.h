// The double nearest to a decimal, by the C library's correctly rounded conversion in a "C" locale of its own,
// so neither the process's locale nor any culture the game sets can change what a stored number reads as.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvalen {

class DecimalToDouble {
public:
    // digits × 10^exponent (digits are '0' to '9' only; none, or only zeros, is zero) rounded to the nearest
    // double, ties to even, for any number of digits: an infinity past the largest double's halfway point to
    // 2^1024, zero at or below half the smallest subnormal. Never negative: signs are the caller's.
    static double Nearest(std::string_view digits, std::int64_t exponent);
};

}  // namespace corvalen
