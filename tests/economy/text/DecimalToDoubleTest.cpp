// The conversion to the nearest double against std::from_chars, which shares no code with the C library's strtod
// that the conversion rounds with: random decimals of every shape where rounding goes wrong if it goes wrong at all.
#include "economy/text/DecimalToDouble.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

#include "support/DecimalCases.h"
#include "support/FloatBits.h"

namespace corvalen {
namespace {

using testing::Bits;
using testing::Decimal;
using testing::DecimalCases;

struct ShapeCount {
    DecimalCases::Shape shape;
    int count;
};

TEST(DecimalToDoubleTest, RandomDecimalsOfEveryShapeRoundAsTheReferenceDoes) {
    using Shape = DecimalCases::Shape;
    const ShapeCount shapes[] = {
        {Shape::ShortMantissa, 200'000}, {Shape::LongMantissa, 60'000}, {Shape::VeryLongMantissa, 6'000},
        {Shape::Halfway, 25'000},        {Shape::AboveHalfway, 25'000}, {Shape::BelowHalfway, 25'000},
        {Shape::HugeExponent, 20'000},
    };
    DecimalCases cases(20270102);
    for (const ShapeCount& s : shapes) {
        int wrong = 0;
        int oddTies = 0;
        for (int i = 0; i < s.count; ++i) {
            const Decimal decimal = cases.Next(s.shape);
            const double read = DecimalToDouble::Nearest(decimal.digits, decimal.exponent);
            const double expected = DecimalCases::Reference(decimal.CText());
            if (Bits(read) != Bits(expected) && ++wrong <= 3) {
                ADD_FAILURE() << DecimalCases::Name(s.shape) << ": " << decimal.CText() << " reads as " << read
                              << ", not " << expected;
            }
            // A tie goes to the double with the even mantissa (an infinity's is even too).
            oddTies += s.shape == Shape::Halfway && (Bits(read) & 1) != 0 ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << DecimalCases::Name(s.shape) << " of " << s.count;
        EXPECT_EQ(oddTies, 0) << DecimalCases::Name(s.shape);
    }
}

TEST(DecimalToDoubleTest, ZerosAndTheEndsOfTheRangeLeaveErrnoAlone) {
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* digits;
        std::int64_t exponent;
        double expected;
    };
    const Case cases[] = {
        {"", 0, 0.0},
        {"000", 400, 0.0},
        {"0001", 308, 1e308},
        {"0005", -1, 0.5},
        {"1", 309, Infinity},
        {"9", -325, 0.0},
        {"1", 100'000'000'000'000'000, Infinity},
        {"1", -100'000'000'000'000'000, 0.0},
        {"17976931348623157", 292, std::numeric_limits<double>::max()},
        {"49406564584124654", -340, std::numeric_limits<double>::denorm_min()},
        {"22250738585072014", -324, std::numeric_limits<double>::min()},
    };
    for (const Case& c : cases) {
        // An infinity or zero is an answer: the caller's errno stays as it was.
        errno = EDOM;
        EXPECT_EQ(Bits(DecimalToDouble::Nearest(c.digits, c.exponent)), Bits(c.expected))
            << c.digits << "e" << c.exponent;
        EXPECT_EQ(errno, EDOM) << c.digits << "e" << c.exponent;
    }
}

}  // namespace
}  // namespace corvalen
