// The conversion is strtod_l's, which glibc and musl (the web build's C library) both round correctly. Only a
// text of our own making reaches it, digits and a decimal exponent, so none of the forms strtod accepts beyond a
// decimal (hexadecimal, "inf", "nan", leading blanks, a radix character) can come from outside.
#include "economy/text/DecimalToDouble.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <limits>
#include <string>

namespace corvalen {

namespace {

// A value below 10^-325 is below half the smallest subnormal (about 2.47 × 10^-324) and one of 10^310 or more is
// past the largest double whatever its digits, so only exponents of a few digits ever reach the library.
constexpr std::int64_t SmallestMagnitude = -325;
constexpr std::int64_t LargestMagnitude = 310;

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

}  // namespace

double DecimalToDouble::Nearest(std::string_view digits, std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0.0;
    }
    digits.remove_prefix(first);
    // The value lies in [10^(magnitude - 1), 10^magnitude).
    const std::int64_t magnitude = exponent + static_cast<std::int64_t>(digits.size());
    if (magnitude > LargestMagnitude) {
        return std::numeric_limits<double>::infinity();
    }
    if (magnitude < SmallestMagnitude) {
        return 0.0;
    }
    std::string text;
    text.reserve(digits.size() + 8);
    text += digits;
    text += 'e';
    text += std::to_string(exponent);
    const locale_t c = CLocale();
    // strtod reports an infinity or a zero it rounded to in errno; here that is an answer, not a fault, and a
    // caller's errno is left as it was.
    const int callersErrno = errno;
    // Without a locale object (newlocale only fails when memory runs out) the process's locale is used: the
    // text holds no radix character, the one thing a locale changes in it.
    const double value =
        c != static_cast<locale_t>(0) ? strtod_l(text.c_str(), nullptr, c) : std::strtod(text.c_str(), nullptr);
    errno = callersErrno;
    return value;
}

}  // namespace corvalen
