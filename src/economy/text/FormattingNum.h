// The money text every label shows: whole numbers below a thousand, then two decimals and a suffix
// for each power of a thousand (K, M, B, T, Qa, Qi, Sx), the same on every device whatever its locale.
#pragma once

#include <string>

namespace corvalen {

class FormattingNum {
public:
    // Below 1000 (every negative amount included) the whole number with its minus sign, though an amount
    // that rounds to zero is plain "0"; from 1000 on the quotient by the suffix's power of a thousand
    // with two decimals, such as "1.23K" or "1000.00Sx".
    static std::string Get(double num);
};

}  // namespace corvalen
