// Tests for the money text: every suffix row and its boundaries, the two roundings, and negatives.
// Most cases sit where a binary quotient lies just off a decimal half, which is where texts go wrong.
#include "economy/text/FormattingNum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace corvalen {
namespace {

struct MoneyCase {
    double num;
    const char* text;
};

void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.num;
}

class FormattingNumTest : public testing::TestWithParam<MoneyCase> {};

TEST_P(FormattingNumTest, GivesTheText) {
    const MoneyCase& c = GetParam();
    EXPECT_EQ(FormattingNum::Get(c.num), c.text) << "for " << c.num;
}

INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, FormattingNumTest,
    testing::Values(MoneyCase{0.0, "0"}, MoneyCase{12.0, "12"}, MoneyCase{999.4, "999"},
                    MoneyCase{999.5, "1000"}, MoneyCase{2.5, "3"}, MoneyCase{1.5, "2"}, MoneyCase{0.5, "1"},
                    MoneyCase{0.125, "0"}, MoneyCase{std::nextafter(1000.0, 0.0), "1000"},
                    // The largest double below 0.5 is 0.500000000000000 to 15 digits, so it rounds up.
                    MoneyCase{0.49999999999999994, "1"}));

INSTANTIATE_TEST_SUITE_P(
    Negatives, FormattingNumTest,
    testing::Values(MoneyCase{-1500.0, "-1500"}, MoneyCase{-0.5, "-1"}, MoneyCase{-2.5, "-3"},
                    MoneyCase{-999999.5, "-1000000"},
                    // Amounts that round to zero show no minus sign.
                    MoneyCase{-0.4, "0"}, MoneyCase{-0.0, "0"},
                    // Never a suffix, and only 15 significant digits.
                    MoneyCase{-1e20, "-100000000000000000000"},
                    MoneyCase{-123456789012345678901.0, "-123456789012346000000"}));

INSTANTIATE_TEST_SUITE_P(
    Thousands, FormattingNumTest,
    testing::Values(MoneyCase{1000.0, "1.00K"}, MoneyCase{1234.0, "1.23K"}, MoneyCase{1005.0, "1.01K"},
                    MoneyCase{1015.0, "1.02K"}, MoneyCase{2675.0, "2.68K"},
                    // Exact binary halves round away from zero, not to even.
                    MoneyCase{1125.0, "1.13K"}, MoneyCase{2125.0, "2.13K"},
                    // Sixteen digits are cut to fifteen before the two decimals are taken.
                    MoneyCase{1004.99999999999, "1.00K"}, MoneyCase{1004.999999999999, "1.01K"},
                    MoneyCase{999994.0, "999.99K"}, MoneyCase{999995.0, "1000.00K"},
                    MoneyCase{std::nextafter(1e6, 0.0), "1000.00K"}));

INSTANTIATE_TEST_SUITE_P(
    LargerSuffixes, FormattingNumTest,
    testing::Values(MoneyCase{1e6, "1.00M"}, MoneyCase{2.5e9, "2.50B"}, MoneyCase{1e12, "1.00T"},
                    MoneyCase{999999999999999.9, "1000.00T"}, MoneyCase{1e15, "1.00Qa"},
                    MoneyCase{123456789012345678.0, "123.46Qa"}, MoneyCase{1e18, "1.00Qi"},
                    MoneyCase{1e21, "1.00Sx"}, MoneyCase{5e23, "500.00Sx"}, MoneyCase{1e24, "1000.00Sx"},
                    MoneyCase{1e27, "1000000.00Sx"}));

// Out of the game's contract, but a broken amount must still give a readable text and never crash.
INSTANTIATE_TEST_SUITE_P(
    NonFinite, FormattingNumTest,
    testing::Values(MoneyCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                    MoneyCase{std::numeric_limits<double>::infinity(), "Infinity"},
                    MoneyCase{-std::numeric_limits<double>::infinity(), "-Infinity"}));

TEST(FormattingNumExtremesTest, TheLargestAmountsAreWrittenInFull) {
    const std::string most = FormattingNum::Get(-std::numeric_limits<double>::max());
    EXPECT_EQ(most, "-179769313486232" + std::string(294, '0'));
    EXPECT_EQ(FormattingNum::Get(std::numeric_limits<double>::max()),
              "179769313486232" + std::string(273, '0') + ".00Sx");
}

}  // namespace
}  // namespace corvalen
