// Tests for the component formats: the unclamped hex writer with its even rounding, the strict base-16
// reader and its errors, and the clamping of the float and 255 forms.
#include "colour/colorFormatConversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvalen {
namespace {

// Converts components between 0..1 floats, 0..255 floats and base-16 text, first singly and then
// as arrays. Each HexCase row pairs a number with its text: the number is the input in the writing
// tests and the expected result in the reading test. Writing rounds but does not clamp, reading
// clamps but rejects malformed text, and the two float forms clamp without rounding. A value can
// therefore change on a round trip: 2.0 is written as "1fe" and read back as 1.0.
struct HexCase {
    float value;
    const char* text;
};

TEST(ColorFormatConversionTest, FloatsWriteAsUnclampedHexRoundedToEven) {
    // 2.0 becomes 510, hex 1fe, with no upper limit applied; 0.06 becomes 15.3, then 15, padded to
    // two digits as "0f".
    const HexCase cases[] = {{1.0f, "ff"}, {0.0f, "00"}, {0.2f, "33"}, {0.5f, "80"}, {2.0f, "1fe"}, {0.06f, "0f"}};
    for (const HexCase& c : cases) {
        EXPECT_EQ(colorFormatConversion::_float_to_hex(c.value), c.text) << "for " << c.value;
    }
}

TEST(ColorFormatConversionTest, The255FormWritesAsHexWithHalvesToEvenAndNegativesAsTwosComplement) {
    // 10.5 goes down to 10 and 11.5 up to 12, both even. Likewise -2.5 goes to -2, which is
    // fffffffe in 32 bits.
    const HexCase cases[] = {{10.5f, "0a"},   {11.5f, "0c"}, {10.49f, "0a"},      {255.0f, "ff"},
                             {256.0f, "100"}, {0.4f, "00"},  {-1.0f, "ffffffff"}, {-2.5f, "fffffffe"}};
    for (const HexCase& c : cases) {
        EXPECT_EQ(colorFormatConversion::_255_to_hex(c.value), c.text) << "for " << c.value;
    }
}

TEST(ColorFormatConversionTest, AComponentBeyondThirtyTwoBitsHasNoHexText) {
    // 3e9 would fit in 32 unsigned bits, so the limit is that of a signed integer, 2147483647.
    EXPECT_THROW(colorFormatConversion::_255_to_hex(3e9f), std::out_of_range);
    EXPECT_THROW(colorFormatConversion::_255_to_hex(std::numeric_limits<float>::quiet_NaN()), std::out_of_range);
    // The lowest signed value is exact as a float and still inside the range.
    EXPECT_EQ(colorFormatConversion::_255_to_hex(-2147483648.0f), "80000000");
}

TEST(ColorFormatConversionTest, HexReadsAsAClampedComponent) {
    // Eight digits are read as a signed 32-bit pattern: "ffffffff" is -1 and clamps to 0, while
    // "7fffffff" is the largest positive value and clamps to 255. Leading zeros do not count
    // towards the size, so ten digits can still be 7.
    const HexCase cases[] = {{255.0f, "ff"},   {0.0f, "00"},       {51.0f, "33"},        {128.0f, "80"},
                             {255.0f, "1ff"},  {10.0f, "0a"},      {255.0f, "FF"},       {16.0f, "0x10"},
                             {171.0f, "0XaB"}, {0.0f, "ffffffff"}, {255.0f, "7fffffff"}, {7.0f, "0000000007"}};
    for (const HexCase& c : cases) {
        EXPECT_EQ(colorFormatConversion::_hex_to_255(std::string(c.text)), c.value) << "for " << c.text;
    }
    EXPECT_EQ(colorFormatConversion::_hex_to_float(std::string("80")), 128.0f / 255.0f);
    EXPECT_EQ(colorFormatConversion::_hex_to_float(std::string("1fe")), 1.0f);
}

TEST(ColorFormatConversionTest, TextThatIsNotABase16NumberFailsWithAnErrorNamingIt) {
    // The whole text must be digits after an optional 0x. std::stoi would be laxer: it skips the
    // space in " 12", accepts the sign in "+1" and stops quietly at the dot in "1.5".
    for (const char* text : {"zz", "", "0x", " 12", "-1", "+1", "1 ", "0x-1", "1.5"}) {
        EXPECT_THROW(colorFormatConversion::_hex_to_255(std::string(text)), std::invalid_argument) << text;
    }
    // This is well-formed text for 2^32, one more than 32 bits can hold, so the error is about
    // range and not about form.
    EXPECT_THROW(colorFormatConversion::_hex_to_255(std::string("100000000")), std::out_of_range);
    // One bad element fails the whole array; no partial result is returned.
    EXPECT_THROW(colorFormatConversion::_hex_to_float(std::vector<std::string>{"ff", "g0"}), std::invalid_argument);
    try {
        colorFormatConversion::_hex_to_float(std::string("q7"));
        // Reached only when nothing was thrown; without it a silent success would pass the test.
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("\"q7\""));
    }
}

TEST(ColorFormatConversionTest, FloatAnd255FormsScaleAndClampWithoutRounding) {
    // The half survives here, whereas the hex writer would have rounded it to 128.
    EXPECT_EQ(colorFormatConversion::_float_to_255(0.5f), 127.5f);
    EXPECT_EQ(colorFormatConversion::_float_to_255(2.0f), 255.0f);
    EXPECT_EQ(colorFormatConversion::_float_to_255(-0.1f), 0.0f);
    EXPECT_EQ(colorFormatConversion::_255_to_float(127.5f), 0.5f);
    EXPECT_EQ(colorFormatConversion::_255_to_float(510.0f), 1.0f);
    EXPECT_EQ(colorFormatConversion::_255_to_float(-3.0f), 0.0f);
    // Clamping leaves NaN for nanCheck to report rather than hiding it as a bound.
    EXPECT_TRUE(std::isnan(colorFormatConversion::_float_to_255(std::numeric_limits<float>::quiet_NaN())));
}

TEST(ColorFormatConversionTest, ArrayFormsConvertElementByElement) {
    // ElementsAre compares exactly, so the expected value repeats the float product instead of
    // stating 51.
    EXPECT_THAT(colorFormatConversion::_float_to_255(std::vector<float>{0.0f, 0.2f, 1.5f, -1.0f}),
                ::testing::ElementsAre(0.0f, 0.2f * 255.0f, 255.0f, 0.0f));
    EXPECT_THAT(colorFormatConversion::_255_to_float(std::vector<float>{255.0f, 51.0f}),
                ::testing::ElementsAre(1.0f, 51.0f / 255.0f));
    EXPECT_THAT(colorFormatConversion::_float_to_hex(std::vector<float>{1.0f, 0.5f, 0.0f}),
                ::testing::ElementsAre("ff", "80", "00"));
    EXPECT_THAT(colorFormatConversion::_255_to_hex(std::vector<float>{10.5f, 11.5f}),
                ::testing::ElementsAre("0a", "0c"));
    EXPECT_THAT(colorFormatConversion::_hex_to_255(std::vector<std::string>{"ff", "1ff", "0a"}),
                ::testing::ElementsAre(255.0f, 255.0f, 10.0f));
    EXPECT_THAT(colorFormatConversion::_hex_to_float(std::vector<std::string>{"ff", "00"}),
                ::testing::ElementsAre(1.0f, 0.0f));
    EXPECT_TRUE(colorFormatConversion::_float_to_255(std::vector<float>{}).empty());
}

}  // namespace
}  // namespace corvalen
