// Tests of the money's number text: its exact form, reading it back in every culture, the texts refused, and
// rounding to the nearest double against the standard library's own conversion.
#include "economy/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "support/DecimalCases.h"
#include "support/FloatBits.h"
#include "support/NamedCulture.h"

namespace corvalen {
namespace {

using platform::Culture;
using testing::Bits;
using testing::Named;

// Decimal texts in the C locale's form, read by std::from_chars: a reference independent of the C library's strtod
// that the reader rounds with.
double Reference(const std::string& text) { return testing::DecimalCases::Reference(text); }

// One value with the text expected from Format in two cultures and the double that text reads back
// as. The last differs from the value where fifteen digits lose something: 0.1 + 0.2 is written
// "0.3" and reads back as 0.3, a different double.
struct NumberCase {
    double value;
    const char* invariantText;
    const char* germanText;
    double readBack;  // the double nearest to the text
};

const NumberCase NumberCases[] = {
    {0.0, "0", "0", 0.0},
    {-0.0, "0", "0", 0.0},
    {12.0, "12", "12", 12.0},
    {1234.5, "1234.5", "1234,5", 1234.5},
    {-1234.5, "-1234.5", "-1234,5", -1234.5},
    {0.0001, "0.0001", "0,0001", 0.0001},
    {0.000123, "0.000123", "0,000123", 0.000123},
    {0.00001, "1E-05", "1E-05", 0.00001},
    {1e-7, "1E-07", "1E-07", 1e-7},
    {-1.5e-300, "-1.5E-300", "-1,5E-300", -1.5e-300},
    {1e14, "100000000000000", "100000000000000", 1e14},
    {1e15, "1E+15", "1E+15", 1e15},
    {999999999999999.9, "1E+15", "1E+15", 1e15},
    {123456789012345.6, "123456789012346", "123456789012346", 123456789012346.0},
    {1234567890123456789.0, "1.23456789012346E+18", "1,23456789012346E+18", 1.23456789012346E+18},
    {0.1 + 0.2, "0.3", "0,3", 0.3},
    {1e100, "1E+100", "1E+100", 1e100},
    {22.815275, "22.815275", "22,815275", 22.815275},
};

TEST(NumberTextTest, NumberTextHasFifteenDigitsAndTheGeneralForm) {
    for (const NumberCase& c : NumberCases) {
        EXPECT_EQ(NumberText::Format(c.value, Culture::Invariant()), c.invariantText) << c.invariantText;
        // German differs from the invariant form in the decimal separator alone: 1234.5 becomes
        // "1234,5", with no group separator written, and "1E+15" stays as it is.
        EXPECT_EQ(NumberText::Format(c.value, Named("de-DE")), c.germanText) << c.invariantText;
    }
}

TEST(NumberTextTest, EveryCultureReadsBackItsOwnNumberText) {
    for (const std::string_view name : Culture::Names()) {
        // Culture names come as string views, which need not end in a null character, so a
        // std::string copy supplies the C string that Named takes.
        const Culture& culture = Named(std::string(name).c_str());
        for (const NumberCase& c : NumberCases) {
            const std::string text = NumberText::Format(c.value, culture);
            const std::optional<double> read = NumberText::Parse(text, culture);
            // The assertion ends the test on a refused text, before the lines below dereference an
            // empty optional.
            ASSERT_TRUE(read.has_value()) << name << ": " << text;
            EXPECT_EQ(*read, c.readBack) << name << ": " << text;
            // Writing the value just read must give the same text again, so a second round trip
            // changes nothing even where the first one lost digits, as with 0.1 + 0.2.
            EXPECT_EQ(NumberText::Format(*read, culture), text) << name;
        }
    }
}

TEST(NumberTextTest, NumberTextsAreReadByTheCulturesRules) {
    struct Case {
        const char* culture;
        const char* text;
        double value;
    };
    // Group separators are accepted without regard to the size of the groups, which is why "1,5"
    // is 15 in en-US. French texts may group with U+202F, U+00A0 or a plain space. Exponents
    // beyond the range of a double give infinity or zero and are not refused. The literals with
    // byte escapes are split because a hex escape takes in all hex digits that follow it: "\xAF"
    // joined to "234,5" would swallow the 234.
    for (const Case& c :
         {Case{"invariant", "  +12\t", 12.0}, Case{"invariant", "0012.500", 12.5}, Case{"invariant", ".5", 0.5},
          Case{"invariant", "5.", 5.0}, Case{"invariant", "1,234,567.25", 1234567.25}, Case{"en-US", "1,5", 15.0},
          Case{"invariant", "1.5e3", 1500.0}, Case{"invariant", "-2.5E-3", -0.0025},
          Case{"invariant", "1E+0400", std::numeric_limits<double>::infinity()}, Case{"invariant", "1E-400", 0.0},
          Case{"invariant", "-Infinity", -std::numeric_limits<double>::infinity()}, Case{"de-DE", "1.234,5", 1234.5},
          Case{"de-DE", " -1.234.567,25 ", -1234567.25}, Case{"de-DE", "1,5E+3", 1500.0},
          // A point is a group separator here: the old way to misread a text written elsewhere.
          Case{"de-DE", "1234.5", 12345.0},
          Case{"fr-FR",
               "1\xE2\x80\xAF"
               "234,5",
               1234.5},
          Case{"fr-FR",
               "1\xC2\xA0"
               "234,5",
               1234.5},
          Case{"fr-FR", "1 234,5", 1234.5},
          Case{"ru-RU",
               "-1\xC2\xA0"
               "234\xC2\xA0"
               "567,5",
               -1234567.5},
          Case{"ja-JP", "1,234.5", 1234.5}}) {
        const std::optional<double> read = NumberText::Parse(c.text, Named(c.culture));
        ASSERT_TRUE(read.has_value()) << c.culture << ": " << c.text;
        EXPECT_EQ(*read, c.value) << c.culture << ": " << c.text;
    }
    // NaN compares unequal to itself, so it cannot be a row of the table above. A refusal becomes
    // 0.0 here and fails the check too.
    EXPECT_TRUE(std::isnan(NumberText::Parse("NaN", Culture::Invariant()).value_or(0.0)));
}

TEST(NumberTextTest, TextsThatAreNotNumbersAreRefused) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // A group separator needs a digit on both sides, which rules out ",5", "1," and the German
    // "1.,5", and it may not follow the decimal separator, as in "1.5,0". An exponent needs
    // digits, and a sign must touch its number. Hexadecimal "0x10" has to be refused by the reader
    // itself, since strtod alone would take it as 16.
    for (const Case& c :
         {Case{"invariant", ""},     Case{"invariant", "  "},    Case{"invariant", "abc"},   Case{"invariant", "12abc"},
          Case{"invariant", "1e"},   Case{"invariant", "1e+"},   Case{"invariant", "--1"},   Case{"invariant", "- 1"},
          Case{"invariant", "1-"},   Case{"invariant", "E5"},    Case{"invariant", "."},     Case{"invariant", ",5"},
          Case{"invariant", "1,"},   Case{"invariant", "1.2.3"}, Case{"invariant", "1.5,0"}, Case{"invariant", "1 000"},
          Case{"invariant", "0x10"}, Case{"invariant", "1_000"}, Case{"invariant", "1 2"},   Case{"de-DE", "1,2,3"},
          Case{"de-DE", "1.,5"},     Case{"de-DE", "1,5.0"},     Case{"fr-FR", "1.5"},       Case{"ru-RU", "1 ,5"}}) {
        EXPECT_EQ(NumberText::Parse(c.text, Named(c.culture)), std::nullopt) << c.culture << ": " << c.text;
    }
}

TEST(NumberTextTest, ParsingRoundsExactlyToTheNearestDouble) {
    // The texts lie at or close to points where rounding changes its result. Half the smallest
    // subnormal is about 2.47032822920623272E-324, so the text ending in 327 rounds to zero and
    // the one ending in 328 to the smallest subnormal. At the top, 1.7976931348623158E+308 is
    // still below the halfway point and gives the largest double, while the one ending in 159 is
    // past it and gives infinity.
    for (const char* text : {
             "9007199254740993",  // halfway: ties to the even 2^53
             "9007199254740995",  // halfway: ties up to even
             "1.00000000000000011102230246251565404236316680908203125",  // exactly halfway above 1
             "1.00000000000000011102230246251565404236316680908203126",  // just past it
             "0.1",
             "2.2250738585072011e-308",
             "2.2250738585072014E-308",
             "4.9406564584124654E-324",
             "2.4703282292062327E-324",
             "2.4703282292062328E-324",
             "1.7976931348623157E+308",
             "1.7976931348623158E+308",
             "1.7976931348623159E+308",
             "123456789012345678901234567890",
             "7.2057594037927933e16",
             "3.0517578125e-05",
             "89255.0e-22",
             "1e23",
             "8.589973e9",
         }) {
        const std::optional<double> read = NumberText::Parse(text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << text;
        // Comparing bits is stricter than comparing doubles, for which 0.0 and -0.0 are equal.
        EXPECT_EQ(Bits(*read), Bits(Reference(text))) << text;
    }
}

TEST(NumberTextTest, RandomDecimalsMatchTheReference) {
    // The fixed seed makes a failure repeatable with the same standard library. The engine's
    // numbers are set by the standard, but the way the distributions map them is not, so another
    // library may draw other texts.
    std::mt19937_64 random(20240305);
    // Seventeen digits are enough to identify a double, so counts up to 30 also exercise digits
    // that matter only for rounding.
    std::uniform_int_distribution<int> digitCount(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    // The range runs past both ends of double, whose smallest subnormal is near 4.9e-324 and whose
    // largest value is near 1.8e308, so some texts read as zero and some as infinity.
    std::uniform_int_distribution<int> exponent(-345, 320);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const int count = digitCount(random);
        for (int n = 0; n < count; ++n) {
            text += static_cast<char>('0' + digit(random));
            // The point goes after the first digit, and only if more digits follow: three digits
            // give a text such as "4.07e-12", a single one "7e12".
            if (n == 0 && count > 1) {
                text += '.';
            }
        }
        text += 'e';
        text += std::to_string(exponent(random));
        const std::optional<double> read = NumberText::Parse(text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(Bits(*read), Bits(Reference(text))) << text;
    }
}

TEST(NumberTextTest, RandomMoneyTextsReadBackAndWriteTheSameText) {
    std::mt19937_64 random(7);
    // Without arguments the distribution covers all 64-bit patterns. Taken as doubles they spread
    // over all exponents, where drawing from a range of values would yield almost only large ones.
    std::uniform_int_distribution<std::uint64_t> bits;
    int checked = 0;
    while (checked < 5000) {
        const std::uint64_t pattern = bits(random);
        double value = 0.0;
        std::memcpy(&value, &pattern, sizeof value);
        // Zeros, subnormals, infinities and NaNs are skipped before the counter moves, so 5000
        // normal values are still checked. Only about one pattern in 1024 is lost this way.
        if (!std::isnormal(value)) {
            continue;
        }
        ++checked;
        const std::string text = NumberText::Format(value, Culture::Invariant());
        const std::optional<double> read = NumberText::Parse(text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << text;
        // The value read is held to the text and not to the original value, which fifteen digits
        // often cannot restore.
        ASSERT_EQ(Bits(*read), Bits(Reference(text))) << text;
        ASSERT_EQ(NumberText::Format(*read, Culture::Invariant()), text);
    }
}

struct TopOfRangeCase {
    double value;
    const char* invariantText;
    bool readsBackAsItself;  // the 17-digit texts do; a 15-digit one reads back as the double nearest to it
};

TEST(NumberTextTest, TheTopOfTheRangeIsWrittenSoThatItReadsBackAsItself) {
    // The four largest doubles need 17 digits: their 15-digit text, 1.79769313486232E+308, lies past the
    // largest double and reads as infinity. The fifth rounds down to 15 digits and keeps the usual form.
    constexpr double Largest = std::numeric_limits<double>::max();
    // Each nextafter towards zero moves down one double, so three steps from the largest reach the
    // fourth. Neighbours here are about 2E+292 apart, which is why the 17-digit texts end in 157,
    // 155, 153 and 151.
    const double fourth = std::nextafter(std::nextafter(std::nextafter(Largest, 0.0), 0.0), 0.0);
    const TopOfRangeCase cases[] = {
        {Largest, "1.7976931348623157E+308", true},
        {std::nextafter(Largest, 0.0), "1.7976931348623155E+308", true},
        {std::nextafter(std::nextafter(Largest, 0.0), 0.0), "1.7976931348623153E+308", true},
        {fourth, "1.7976931348623151E+308", true},
        {std::nextafter(fourth, 0.0), "1.79769313486231E+308", false},
        {-Largest, "-1.7976931348623157E+308", true},
    };
    for (const TopOfRangeCase& c : cases) {
        EXPECT_EQ(NumberText::Format(c.value, Culture::Invariant()), c.invariantText);
        // For the 15-digit row the expected value is the double nearest to
        // "1.79769313486231E+308", which is not the value that was written.
        const double expected = c.readsBackAsItself ? c.value : Reference(c.invariantText);
        for (const std::string_view name : Culture::Names()) {
            const Culture& culture = Named(std::string(name).c_str());
            const std::string text = NumberText::Format(c.value, culture);
            const std::optional<double> read = NumberText::Parse(text, culture);
            ASSERT_TRUE(read.has_value()) << name << ": " << text;
            EXPECT_TRUE(std::isfinite(*read)) << name << ": " << text;
            EXPECT_EQ(Bits(*read), Bits(expected)) << name << ": " << text;
        }
    }
    // Sixteen digits would not do for any of them: the two nearest 16-digit texts read as another double
    // and as infinity.
    EXPECT_EQ(NumberText::Parse("1.797693134862315E+308", Culture::Invariant()), std::nextafter(fourth, 0.0));
    EXPECT_EQ(NumberText::Parse("1.797693134862316E+308", Culture::Invariant()),
              std::numeric_limits<double>::infinity());
    // The text written at the largest double is read as the largest double, not as an infinity.
    EXPECT_EQ(NumberText::Parse("1.7976931348623157E+308", Culture::Invariant()), Largest);
    // The 17-digit form must also survive a culture with a decimal comma.
    EXPECT_EQ(NumberText::Parse("1,7976931348623157E+308", Named("de-DE")), Largest);
    EXPECT_EQ(NumberText::Parse("1.79769313486232E+308", Culture::Invariant()),
              std::numeric_limits<double>::infinity());
}

// 2^1024 - 2^970: halfway between the largest double and the first power of two past it. Exactly there the
// reader rounds to even, which is past the largest double.
constexpr const char* HalfwayPastLargest =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797758720709633"
    "02864166928879109465555478519404026306574886715058206819089020007083836762738548458177115317644757302700"
    "69855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792";

// The shape names a case in failure messages, because the text itself can be millions of
// characters long.
struct LongTextCase {
    const char* shape;
    std::string text;
    double expected;
};

TEST(NumberTextTest, TextsOfMillionsOfDigitsReadAsTheNearestDouble) {
    // The exponents in the texts below are tied to this count. With 3,000,000 zeros after the
    // point, "15" stands for 1.5 times 10^-3000001, which E+3000001 brings back to 1.5. Changing
    // the count means changing them too.
    constexpr std::size_t Many = 3'000'000;
    const std::string zeros(Many, '0');
    std::string belowHalfway = HalfwayPastLargest;
    // The halfway number ends in 2, so this is the integer one below it. With millions of nines
    // after the point it falls short of halfway by a tiny fraction and must still read as the
    // largest double; rounding the nines up on the way would give infinity.
    belowHalfway.back() = '1';
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const LongTextCase cases[] = {
        {"nines", std::string(Many, '9'), Infinity},
        {"one shifted back by its exponent", "1" + zeros + "E-3000000", 1.0},
        {"a fraction shifted up by its exponent", "0." + zeros + "15E+3000001", 1.5},
        {"below the smallest subnormal", "0." + zeros + "1", 0.0},
        {"a long fraction", "123." + std::string(Many, '4'), Reference("123.44444444444444444444444444444")},
        {"a long negative fraction", "-0." + std::string(Many, '3'), -Reference("0.33333333333333333333333333333")},
        {"just past halfway", std::string(HalfwayPastLargest) + "." + zeros + "1", Infinity},
        {"exactly halfway", std::string(HalfwayPastLargest) + "." + zeros, Infinity},
        {"just short of halfway", belowHalfway + "." + std::string(Many, '9'), std::numeric_limits<double>::max()},
    };
    for (const LongTextCase& c : cases) {
        const std::optional<double> read = NumberText::Parse(c.text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << c.shape;
        EXPECT_EQ(Bits(*read), Bits(c.expected)) << c.shape << ": " << *read;
    }
}

TEST(NumberTextTest, RandomTextsTypedInAnyCultureReadAsTheirDecimal) {
    testing::DecimalCases cases(5150);
    for (const testing::DecimalCases::Shape shape : testing::DecimalCases::Shapes()) {
        int wrong = 0;
        for (int i = 0; i < 20'000; ++i) {
            const testing::Decimal decimal = cases.Next(shape);
            const Culture& culture = cases.AnyCulture();
            const std::string text = cases.InCulture(decimal, culture);
            const std::optional<double> read = NumberText::Parse(text, culture);
            // The expected value comes from the decimal itself and not from the typed text, so the
            // culture's separators cannot affect it.
            const double expected = testing::DecimalCases::Reference(decimal);
            // An empty result counts as wrong before it could be dereferenced. All mismatches are
            // counted, but only the first three of a shape are reported, with a refusal shown as
            // -1.
            if ((!read || Bits(*read) != Bits(expected)) && ++wrong <= 3) {
                ADD_FAILURE() << testing::DecimalCases::Name(shape) << " in " << culture.name << ": \"" << text
                              << "\" reads as " << read.value_or(-1.0) << ", not " << expected;
            }
        }
        EXPECT_EQ(wrong, 0) << testing::DecimalCases::Name(shape);
    }
}

TEST(NumberTextTest, RandomDoublesOfEveryKindWriteTextsThatReadBackAndWriteTheSame) {
    testing::DecimalCases cases(99);
    for (int i = 0; i < 100'000; ++i) {
        const double value = cases.NextDouble();
        const Culture& culture = cases.AnyCulture();
        const std::string text = NumberText::Format(value, culture);
        const std::optional<double> read = NumberText::Parse(text, culture);
        ASSERT_TRUE(read.has_value()) << culture.name << ": " << text;
        // NaN has to leave the loop here, as it is neither finite nor equal to itself and has no
        // decimal to compare with.
        if (std::isnan(value)) {
            ASSERT_TRUE(std::isnan(*read)) << text;
            continue;
        }
        // Finite values stay finite, and a text reads as the double nearest to it.
        ASSERT_EQ(std::isfinite(*read), std::isfinite(value)) << culture.name << ": " << text;
        // Reference reads only the C locale's form, so the invariant text of the same value stands
        // in for the culture's own text.
        const std::string invariant = NumberText::Format(value, Culture::Invariant());
        if (std::isfinite(value)) {
            // Magnitudes are compared: the minus is cut from the text and fabs drops it from the
            // value, so "-1.5" is checked as 1.5. A lost sign shows in the rewriting below, which
            // is also what checks the infinities.
            ASSERT_EQ(Bits(std::fabs(*read)), Bits(Reference(invariant[0] == '-' ? invariant.substr(1) : invariant)))
                << culture.name << ": " << text;
        }
        ASSERT_EQ(NumberText::Format(*read, culture), text) << culture.name;
    }
}

}  // namespace
}  // namespace corvalen
