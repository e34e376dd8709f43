// Tests for DecimalDigits: fixed cases at the edges of the double range and at exact halves, and a
// sweep against the C library's exact expansion, since a wrong digit deep in a big number hides easily.
#include "economy/text/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace corvalen {
namespace {

struct RoundCase {
    double value;
    int significant;
    const char* digits;
    int exponent;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.value << " to " << c.significant << " digits";
}

class DecimalDigitsRoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(DecimalDigitsRoundTest, GivesDigitsAndExponent) {
    const RoundCase& c = GetParam();
    const DecimalDigits d = DecimalDigits::Round(c.value, c.significant);
    EXPECT_EQ(d.Digits(), c.digits) << c.value << " to " << c.significant;
    EXPECT_EQ(d.Exponent(), c.exponent) << c.value << " to " << c.significant;
    EXPECT_EQ(d.IsNegative(), c.value < 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalDigitsRoundTest,
    testing::Values(RoundCase{1234567890123456789.0, 15, "123456789012346", 18},
                    RoundCase{1e-7, 15, "1", -7}, RoundCase{0.1, 15, "1", -1},
                    RoundCase{0.1, 17, "10000000000000001", -1}, RoundCase{1234.5, 15, "12345", 3},
                    RoundCase{1.0, 15, "1", 0}, RoundCase{1000.0, 15, "1", 3},
                    // Exact binary halves round away from zero, on both signs.
                    RoundCase{0.125, 2, "13", -1}, RoundCase{-0.125, 2, "13", -1}, RoundCase{2.5, 1, "3", 0},
                    RoundCase{123456789012344.5, 15, "123456789012345", 14},
                    RoundCase{-123456789012344.5, 15, "123456789012345", 14},
                    // Just below a half in binary: 15 digits restore the written value, fewer digits do not.
                    RoundCase{1.005, 15, "1005", 0}, RoundCase{1.005, 3, "1", 0}, RoundCase{2.675, 15, "2675", 0},
                    RoundCase{0.49999999999999994, 15, "5", -1},
                    RoundCase{0.49999999999999994, 17, "49999999999999994", -1},
                    // A carry through every digit moves the exponent.
                    RoundCase{9.999999999999999, 15, "1", 1}, RoundCase{1e23, 15, "1", 23},
                    RoundCase{1e23, 17, "99999999999999992", 22},
                    // The ends of the range, subnormals included.
                    RoundCase{std::numeric_limits<double>::max(), 15, "179769313486232", 308},
                    RoundCase{std::numeric_limits<double>::max(), 17, "17976931348623157", 308},
                    RoundCase{std::numeric_limits<double>::min(), 17, "22250738585072014", -308},
                    RoundCase{std::numeric_limits<double>::denorm_min(), 15, "494065645841247", -324},
                    RoundCase{std::numeric_limits<double>::denorm_min(), 1, "5", -324},
                    // Out-of-range digit counts are clamped to 1 and 17.
                    RoundCase{0.75, 0, "8", -1}, RoundCase{0.1, 40, "10000000000000001", -1}));

TEST(DecimalDigitsTest, ZeroKeepsItsSignBit) {
    const DecimalDigits plus = DecimalDigits::Round(0.0, 15);
    EXPECT_TRUE(plus.IsZero());
    EXPECT_FALSE(plus.IsNegative());
    EXPECT_EQ(plus.Digits(), "0");
    EXPECT_EQ(plus.Exponent(), 0);

    const DecimalDigits minus = DecimalDigits::Round(-0.0, 15);
    EXPECT_TRUE(minus.IsZero());
    EXPECT_TRUE(minus.IsNegative());
}

TEST(DecimalDigitsTest, NonFiniteValuesHaveNoDigits) {
    const DecimalDigits nan = DecimalDigits::Round(std::numeric_limits<double>::quiet_NaN(), 15);
    EXPECT_TRUE(nan.IsNaN());
    EXPECT_FALSE(nan.IsFinite());
    EXPECT_TRUE(nan.Digits().empty());

    const DecimalDigits negInf = DecimalDigits::Round(-std::numeric_limits<double>::infinity(), 15);
    EXPECT_TRUE(negInf.IsInfinity());
    EXPECT_TRUE(negInf.IsNegative());
    EXPECT_TRUE(negInf.Digits().empty());
    EXPECT_TRUE(negInf.RoundToDecimals(2).IsInfinity());
}

TEST(DecimalDigitsTest, DigitAtReadsPlacesAroundThePoint) {
    const DecimalDigits d = DecimalDigits::Round(1234.5, 15);
    EXPECT_EQ(d.DigitAt(4), 0);
    EXPECT_EQ(d.DigitAt(3), 1);
    EXPECT_EQ(d.DigitAt(0), 4);
    EXPECT_EQ(d.DigitAt(-1), 5);
    EXPECT_EQ(d.DigitAt(-2), 0);
}

struct DecimalsCase {
    double value;
    int decimals;
    const char* digits;
    int exponent;
};

void PrintTo(const DecimalsCase& c, std::ostream* os) {
    *os << c.value << " to " << c.decimals << " decimals";
}

class DecimalDigitsDecimalsTest : public testing::TestWithParam<DecimalsCase> {};

// The second rounding works on the 15-digit decimal, not on the binary value.
TEST_P(DecimalDigitsDecimalsTest, RoundsTheFifteenDigitDecimal) {
    const DecimalsCase& c = GetParam();
    const DecimalDigits d = DecimalDigits::Round(c.value, 15).RoundToDecimals(c.decimals);
    EXPECT_EQ(d.Digits(), c.digits) << c.value << " to " << c.decimals << " decimals";
    EXPECT_EQ(d.Exponent(), c.exponent) << c.value << " to " << c.decimals << " decimals";
    EXPECT_EQ(d.IsNegative(), std::signbit(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalDigitsDecimalsTest,
    testing::Values(DecimalsCase{1.005, 2, "101", 0}, DecimalsCase{2.675, 2, "268", 0},
                    DecimalsCase{1.125, 2, "113", 0}, DecimalsCase{999.995, 2, "1", 3},
                    DecimalsCase{999.994, 2, "99999", 2}, DecimalsCase{12.0, 0, "12", 1},
                    DecimalsCase{0.49999999999999994, 0, "1", 0}, DecimalsCase{0.5, 0, "1", 0},
                    DecimalsCase{0.4, 0, "0", 0}, DecimalsCase{-0.4, 0, "0", 0}, DecimalsCase{-2.5, 0, "3", 0},
                    // The first dropped digit is the leading one, or lies past it.
                    DecimalsCase{0.005, 2, "1", -2}, DecimalsCase{0.0049, 2, "0", 0},
                    DecimalsCase{0.05, 0, "0", 0}, DecimalsCase{0.0, 2, "0", 0},
                    DecimalsCase{1e-300, 1100, "1", -300}));

// The exact decimal expansion of |value| from glibc: every double has at most 767 significant digits,
// so 800 decimals print it without any rounding.
struct Expansion {
    std::string digits;
    int exponent = 0;
};

Expansion ExpandExactly(double value) {
    static char text[1000];
    std::snprintf(text, sizeof text, "%.800e", std::fabs(value));
    Expansion exact;
    exact.digits.assign(1, text[0]);
    const char* p = text + 2;
    while (*p != 'e') {
        exact.digits += *p++;
    }
    exact.exponent = std::atoi(p + 1);
    return exact;
}

// The expansion cut to `significant` digits, up by one unit when the rest is half a unit or more.
Expansion RoundHalfAway(const Expansion& exact, int significant) {
    const auto n = static_cast<std::size_t>(significant);
    Expansion rounded{exact.digits.substr(0, n), exact.exponent};
    if (exact.digits[n] >= '5') {
        std::size_t i = n;
        while (i > 0 && rounded.digits[i - 1] == '9') {
            rounded.digits[--i] = '0';
        }
        if (i == 0) {
            rounded.digits.insert(rounded.digits.begin(), '1');
            ++rounded.exponent;
        } else {
            ++rounded.digits[i - 1];
        }
    }
    while (rounded.digits.size() > 1 && rounded.digits.back() == '0') {
        rounded.digits.pop_back();
    }
    return rounded;
}

class DecimalDigitsSweepTest : public testing::Test {
protected:
    void Check(double value) {
        const Expansion exact = ExpandExactly(value);
        for (const int significant : {1, 2, 15, 16, 17}) {
            const Expansion expected = RoundHalfAway(exact, significant);
            const DecimalDigits d = DecimalDigits::Round(value, significant);
            ASSERT_EQ(d.Digits(), expected.digits) << value << " to " << significant;
            ASSERT_EQ(d.Exponent(), expected.exponent) << value << " to " << significant;
            ++checked;
        }
    }

    int checked = 0;
};

// Powers of two and their lower neighbours are where the leading power of ten is hardest to guess.
TEST_F(DecimalDigitsSweepTest, MatchesTheExactExpansionAtEveryBinaryExponent) {
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        Check(power);
        Check(std::nextafter(power, 0.0));
        Check(-std::nextafter(power, std::numeric_limits<double>::infinity()));
    }
    EXPECT_EQ(checked, 2098 * 3 * 5);
}

TEST_F(DecimalDigitsSweepTest, MatchesTheExactExpansionForRandomDoubles) {
    std::mt19937_64 random(20240611u);
    for (int i = 0; i < 3000; ++i) {
        // Random bit patterns cover every exponent; short significands make exact ties common.
        std::uint64_t bits = random();
        if (i % 3 == 0) {
            bits &= ~((1ull << 44) - 1);
        }
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value) && value != 0.0) {
            Check(value);
        }
    }
    EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace corvalen
