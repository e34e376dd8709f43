// Exact binary-to-decimal rounding for doubles, with a small fixed-size big integer on the stack.
// It replaces printf and to_chars, which depend on the locale or are missing from the web build.
#include "economy/text/DecimalDigits.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace corvalen {

namespace {

// A double is m × 2^e exactly. To get n significant digits we compute the integer
// T = floor(|value| × 10^(n - k)), where k is the power of ten of the leading digit, so T holds the
// n digits plus the next one. Because the rounding is half away from zero, that next digit alone decides
// it (5 or more rounds up, whatever follows), so nothing beyond n + 1 digits of the exact value is needed.
// |value| × 10^p = m × 5^p × 2^(e + p): powers of five are multiplied or divided in, powers of two
// shifted, and every step floors, which is exact since floor(floor(x / a) / b) = floor(x / (a × b)).

// Enough for the largest intermediate: a 53-bit significand times 5^341 (845 bits, the smallest
// subnormal at 17 digits) or shifted left by 970 (1023 bits, the largest double).
constexpr int LimbCapacity = 36;

constexpr std::uint32_t Pow5Step = 1220703125u;  // 5^13, the largest power of five below 2^32
constexpr int Pow5StepExponent = 13;
constexpr std::uint32_t Pow5[Pow5StepExponent] = {1u,     5u,      25u,      125u,     625u,      3125u,     15625u,
                                                  78125u, 390625u, 1953125u, 9765625u, 48828125u, 244140625u};

constexpr std::uint64_t Pow10[20] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull,
                                     10000000000000000ull,
                                     100000000000000000ull,
                                     1000000000000000000ull,
                                     10000000000000000000ull};

// Unsigned integer in little-endian 32-bit limbs; only the operations the conversion needs.
struct LimbNumber {
    std::uint32_t limbs[LimbCapacity];
    int size = 0;  // limbs in use; the top one is non-zero

    explicit LimbNumber(std::uint64_t value) {
        limbs[0] = static_cast<std::uint32_t>(value);
        limbs[1] = static_cast<std::uint32_t>(value >> 32);
        size = limbs[1] != 0 ? 2 : (limbs[0] != 0 ? 1 : 0);
    }

    void Trim() {
        while (size > 0 && limbs[size - 1] == 0) {
            --size;
        }
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t wide = static_cast<std::uint64_t>(limbs[i]) * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(wide);
            carry = wide >> 32;
        }
        if (carry != 0) {
            assert(size < LimbCapacity);
            limbs[size++] = static_cast<std::uint32_t>(carry);
        }
    }

    void Divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t wide = (remainder << 32) | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(wide / divisor);
            remainder = wide % divisor;
        }
        Trim();
    }

    void MultiplyPow5(int exponent) {
        for (; exponent >= Pow5StepExponent; exponent -= Pow5StepExponent) {
            Multiply(Pow5Step);
        }
        if (exponent > 0) {
            Multiply(Pow5[exponent]);
        }
    }

    void DividePow5(int exponent) {
        for (; exponent >= Pow5StepExponent && size > 0; exponent -= Pow5StepExponent) {
            Divide(Pow5Step);
        }
        if (exponent > 0 && size > 0) {
            Divide(Pow5[exponent]);
        }
    }

    void ShiftLeft(int bits) {
        if (size == 0 || bits == 0) {
            return;
        }
        const int whole = bits / 32;
        const int part = bits % 32;
        const int top = size + whole;
        assert(top < LimbCapacity);
        limbs[top] = 0;
        // Top-down, so every limb is read before the moved-up copies overwrite it.
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t wide = static_cast<std::uint64_t>(limbs[i]) << part;
            limbs[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
            limbs[i + whole] = static_cast<std::uint32_t>(wide);
        }
        std::fill(limbs, limbs + whole, 0u);
        size = top + 1;
        Trim();
    }

    void ShiftRight(int bits) {
        const int whole = bits / 32;
        const int part = bits % 32;
        if (whole >= size) {
            size = 0;
            return;
        }
        const int kept = size - whole;
        for (int i = 0; i < kept; ++i) {
            std::uint32_t limb = limbs[i + whole] >> part;
            if (part != 0 && i + whole + 1 < size) {
                limb |= limbs[i + whole + 1] << (32 - part);
            }
            limbs[i] = limb;
        }
        size = kept;
        Trim();
    }

    std::uint64_t ToUint64() const {
        assert(size <= 2);
        std::uint64_t value = size > 0 ? limbs[0] : 0;
        if (size > 1) {
            value |= static_cast<std::uint64_t>(limbs[1]) << 32;
        }
        return value;
    }
};

// floor(b × log10 2); exact for |b| <= 1650, and doubles only need -1126..1023.
int FloorLog10Pow2(int b) { return (b * 78913) >> 18; }

}  // namespace

DecimalDigits DecimalDigits::Round(double value, int significant) {
    DecimalDigits result;
    const int n = std::clamp(significant, 1, MaxSignificant);

    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    result.negative_ = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((1ull << 52) - 1);

    if (biased == 0x7FF) {
        result.kind_ = m != 0 ? Kind::NaN : Kind::Infinity;
        result.count_ = 0;
        return result;
    }
    int e = 0;
    if (biased == 0) {
        if (m == 0) {
            return result;  // zero, with its sign bit
        }
        // Subnormal: normalise so the leading-digit estimate below holds for it too.
        e = -1074;
        while (m < (1ull << 52)) {
            m <<= 1;
            --e;
        }
    } else {
        m |= 1ull << 52;
        e = biased - 1075;
    }

    // 2^(e+52) <= |value| < 2^(e+53), so the leading power of ten is k or k + 1.
    int k = FloorLog10Pow2(e + 52);
    const int p = n - k;
    const int shift = e + p;
    LimbNumber scaled(m);
    if (p >= 0) {
        scaled.MultiplyPow5(p);
        if (shift >= 0) {
            scaled.ShiftLeft(shift);
        } else {
            scaled.ShiftRight(-shift);
        }
    } else if (shift >= 0) {
        scaled.ShiftLeft(shift);
        scaled.DividePow5(-p);
    } else {
        scaled.DividePow5(-p);
        scaled.ShiftRight(-shift);
    }

    // n + 1 digits, or n + 2 when the estimate was one low.
    std::uint64_t t = scaled.ToUint64();
    if (t >= Pow10[n + 1]) {
        t /= 10;
        ++k;
    }
    const bool up = t % 10 >= 5;
    t /= 10;
    if (up) {
        ++t;
        if (t == Pow10[n]) {
            t = Pow10[n - 1];
            ++k;
        }
    }
    result.SetDigits(t, n, k);
    return result;
}

DecimalDigits DecimalDigits::RoundToDecimals(int decimals) const {
    if (!IsFinite() || IsZero()) {
        return *this;
    }
    // Beyond any double's last digit, so the clamp changes nothing and keeps the sums below in range.
    decimals = std::clamp(decimals, 0, 1100);
    const int keep = exponent_ + decimals + 1;  // the digits with a power of ten of -decimals or more
    if (keep >= count_) {
        return *this;
    }
    DecimalDigits result = *this;
    if (keep < 0) {
        result.SetZero();
        return result;
    }
    if (keep == 0) {
        // Only the first dropped digit is left to decide between zero and one unit of the last place.
        if (digits_[0] >= '5') {
            result.digits_[0] = '1';
            result.count_ = 1;
            result.exponent_ = -decimals;
        } else {
            result.SetZero();
        }
        return result;
    }
    result.count_ = static_cast<std::uint8_t>(keep);
    if (digits_[keep] >= '5') {
        int i = keep - 1;
        while (i >= 0 && result.digits_[i] == '9') {
            result.digits_[i] = '0';
            --i;
        }
        if (i < 0) {
            result.digits_[0] = '1';
            result.count_ = 1;
            ++result.exponent_;
        } else {
            ++result.digits_[i];
        }
    }
    while (result.count_ > 1 && result.digits_[result.count_ - 1] == '0') {
        --result.count_;
    }
    return result;
}

int DecimalDigits::DigitAt(int power) const {
    const long index = static_cast<long>(exponent_) - power;
    if (index < 0 || index >= count_) {
        return 0;
    }
    return digits_[index] - '0';
}

void DecimalDigits::SetZero() {
    digits_[0] = '0';
    count_ = 1;
    exponent_ = 0;
}

void DecimalDigits::SetDigits(std::uint64_t value, int length, int exponent) {
    for (int i = length - 1; i >= 0; --i) {
        digits_[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    count_ = static_cast<std::uint8_t>(length);
    while (count_ > 1 && digits_[count_ - 1] == '0') {
        --count_;
    }
    exponent_ = exponent;
}

}  // namespace corvalen
