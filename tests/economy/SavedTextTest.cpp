// Tests of the saved money and close-time texts: their exact form, reading them back in every culture,
// the exact decimal-to-double conversion, and reading a save after the player's culture changed.
#include "economy/SavedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "platform/base/Log.h"

namespace corvalen {
namespace {

using platform::Culture;
using platform::DateTime;
using platform::Log;
using platform::Preferences;

// A name the culture table lacks fails the test through EXPECT_NE, but the function still has to
// return a reference, so it falls back to the invariant culture and the rest of the test runs
// without dereferencing null. The fatal ASSERT form can't be used here because it only works in
// functions returning void.
const Culture& Named(const char* name) {
    const Culture* culture = Culture::Find(name);
    EXPECT_NE(culture, nullptr) << name;
    return culture != nullptr ? *culture : Culture::Invariant();
}

// Comparing bit patterns is stricter than ==: it tells -0.0 from 0.0 and would let a NaN match
// itself. memcpy copies the representation without breaking the aliasing rules.
std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Decimal texts in the C locale's form, read by the C library as an independent reference.
double Reference(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One value with its expected texts. Writing keeps fifteen significant digits, so readBack can
// differ from value: 0.1 + 0.2 is 0.30000000000000004, is written as "0.3" and reads back as 0.3.
struct NumberCase {
    double value;
    const char* invariantText;
    const char* germanText;
    double readBack;  // the double nearest to the text
};

// Rows sit on both sides of each switch between plain and exponent form: 0.0001 stays plain and
// 0.00001 becomes "1E-05"; 1e14 stays plain and 1e15 becomes "1E+15". The form is chosen after
// rounding, so 999999999999999.9 rounds up to 1E+15 and takes the exponent. Negative zero loses
// its sign.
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

TEST(SavedTextTest, NumberTextHasFifteenDigitsAndTheGeneralForm) {
    for (const NumberCase& c : NumberCases) {
        EXPECT_EQ(SavedText::FormatNumber(c.value, Culture::Invariant()), c.invariantText) << c.invariantText;
        // German output differs from the invariant one only in the decimal separator; no group
        // separators are written, even in fifteen-digit numbers.
        EXPECT_EQ(SavedText::FormatNumber(c.value, Named("de-DE")), c.germanText) << c.invariantText;
    }
}

TEST(SavedTextTest, EveryCultureReadsBackItsOwnNumberText) {
    for (const std::string_view name : Culture::Names()) {
        // Named needs a null-terminated string, which a string_view does not promise, so the name
        // goes through a std::string that lives until the call ends.
        const Culture& culture = Named(std::string(name).c_str());
        for (const NumberCase& c : NumberCases) {
            const std::string text = SavedText::FormatNumber(c.value, culture);
            const std::optional<double> read = SavedText::ParseNumber(text, culture);
            ASSERT_TRUE(read.has_value()) << name << ": " << text;
            EXPECT_EQ(*read, c.readBack) << name << ": " << text;
            // Writing the value just read must give the same text, so repeated saving and loading
            // can't make an amount drift after the first rounding.
            EXPECT_EQ(SavedText::FormatNumber(*read, culture), text) << name;
        }
    }
}

TEST(SavedTextTest, NumberTextsAreReadByTheCulturesRules) {
    struct Case {
        const char* culture;
        const char* text;
        double value;
    };
    // Group separators are skipped without checking group sizes, which is why "1,5" is 15 in
    // en-US. An exponent out of range is still a number: it gives infinity or zero, not a refusal.
    // French accepts U+202F, U+00A0 and a plain space between groups. The literals are split after
    // the escapes because a hex escape swallows the hex digits that follow, so "\xAF" and "234"
    // must not touch.
    for (const Case& c : {Case{"invariant", "  +12\t", 12.0}, Case{"invariant", "0012.500", 12.5},
                          Case{"invariant", ".5", 0.5}, Case{"invariant", "5.", 5.0},
                          Case{"invariant", "1,234,567.25", 1234567.25}, Case{"en-US", "1,5", 15.0},
                          Case{"invariant", "1.5e3", 1500.0}, Case{"invariant", "-2.5E-3", -0.0025},
                          Case{"invariant", "1E+0400", std::numeric_limits<double>::infinity()},
                          Case{"invariant", "1E-400", 0.0}, Case{"invariant", "-Infinity", -std::numeric_limits<double>::infinity()},
                          Case{"de-DE", "1.234,5", 1234.5}, Case{"de-DE", " -1.234.567,25 ", -1234567.25},
                          Case{"de-DE", "1,5E+3", 1500.0},
                          // A point is a group separator here: the old way to misread a text written elsewhere.
                          Case{"de-DE", "1234.5", 12345.0},
                          Case{"fr-FR", "1\xE2\x80\xAF" "234,5", 1234.5}, Case{"fr-FR", "1\xC2\xA0" "234,5", 1234.5},
                          Case{"fr-FR", "1 234,5", 1234.5}, Case{"ru-RU", "-1\xC2\xA0" "234\xC2\xA0" "567,5", -1234567.5},
                          Case{"ja-JP", "1,234.5", 1234.5}}) {
        const std::optional<double> read = SavedText::ParseNumber(c.text, Named(c.culture));
        ASSERT_TRUE(read.has_value()) << c.culture << ": " << c.text;
        EXPECT_EQ(*read, c.value) << c.culture << ": " << c.text;
    }
    // NaN compares unequal to itself, so it can't be a row in the table above. The 0.0 fallback
    // makes a refused text fail the check as well.
    EXPECT_TRUE(std::isnan(SavedText::ParseNumber("NaN", Culture::Invariant()).value_or(0.0)));
}

// A refusal is an empty optional, distinct from a parsed zero, and callers such as ReadMoney
// depend on that to move on to the next culture.
TEST(SavedTextTest, TextsThatAreNotNumbersAreRefused) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // The whole text has to be a number, so "12abc" does not yield 12, and an exponent mark needs
    // digits after it. A group separator must stand between digits of the integer part: ",5", "1,"
    // and "1.5,0" all fail, as does German "1.,5", where the group point is followed directly by
    // the decimal comma. Another culture's separator is refused too, as in "1 000" for the
    // invariant culture.
    for (const Case& c : {Case{"invariant", ""}, Case{"invariant", "  "}, Case{"invariant", "abc"},
                          Case{"invariant", "12abc"}, Case{"invariant", "1e"}, Case{"invariant", "1e+"},
                          Case{"invariant", "--1"}, Case{"invariant", "- 1"}, Case{"invariant", "1-"},
                          Case{"invariant", "E5"}, Case{"invariant", "."}, Case{"invariant", ",5"},
                          Case{"invariant", "1,"}, Case{"invariant", "1.2.3"}, Case{"invariant", "1.5,0"},
                          Case{"invariant", "1 000"}, Case{"invariant", "0x10"}, Case{"invariant", "1_000"},
                          Case{"invariant", "1 2"}, Case{"de-DE", "1,2,3"}, Case{"de-DE", "1.,5"},
                          Case{"de-DE", "1,5.0"}, Case{"fr-FR", "1.5"}, Case{"ru-RU", "1 ,5"}}) {
        EXPECT_EQ(SavedText::ParseNumber(c.text, Named(c.culture)), std::nullopt) << c.culture << ": " << c.text;
    }
}

// Hard rounding cases: exact ties, the subnormal border and the top of the range. For instance,
// 2.4703282292062327E-324 lies just under half the smallest subnormal and becomes 0, while the
// same text ending in 8 lies just over it and becomes that subnormal.
TEST(SavedTextTest, ParsingRoundsExactlyToTheNearestDouble) {
    for (const char* text : {
             "9007199254740993",                                          // halfway: ties to the even 2^53
             "9007199254740995",                                          // halfway: ties up to even
             "1.00000000000000011102230246251565404236316680908203125",  // exactly halfway above 1
             "1.00000000000000011102230246251565404236316680908203126",  // just past it
             "0.1", "2.2250738585072011e-308", "2.2250738585072014E-308", "4.9406564584124654E-324",
             "2.4703282292062327E-324", "2.4703282292062328E-324", "1.7976931348623157E+308",
             "1.7976931348623158E+308", "1.7976931348623159E+308", "123456789012345678901234567890",
             "7.2057594037927933e16", "3.0517578125e-05", "89255.0e-22", "1e23", "8.589973e9",
         }) {
        const std::optional<double> read = SavedText::ParseNumber(text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << text;
        // The bits must match, since a result one unit off in the last place is already a rounding
        // error here.
        EXPECT_EQ(Bits(*read), Bits(Reference(text))) << text;
    }
}

TEST(SavedTextTest, RandomDecimalsMatchTheReference) {
    // A fixed seed repeats the same draws on each run with a given standard library, so a failing
    // text can be reproduced.
    std::mt19937_64 random(20240305);
    std::uniform_int_distribution<int> digitCount(1, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    // Wider than the range of double at both ends, so the draws include texts that read as zero,
    // as subnormals and as infinity.
    std::uniform_int_distribution<int> exponent(-345, 320);
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        const int count = digitCount(random);
        for (int n = 0; n < count; ++n) {
            text += static_cast<char>('0' + digit(random));
            // The point goes after the first digit, and only if more follow: digits 7, 3, 1 with
            // exponent 12 give "7.31e12", while a lone 7 gives "7e12".
            if (n == 0 && count > 1) {
                text += '.';
            }
        }
        text += 'e';
        text += std::to_string(exponent(random));
        const std::optional<double> read = SavedText::ParseNumber(text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(Bits(*read), Bits(Reference(text))) << text;
    }
}

TEST(SavedTextTest, RandomMoneyTextsReadBackAndWriteTheSameText) {
    std::mt19937_64 random(7);
    // Drawing all 64 bits spreads the values over signs and exponents. A uniform draw over the
    // numeric range would almost always give huge numbers.
    std::uniform_int_distribution<std::uint64_t> bits;
    int checked = 0;
    while (checked < 5000) {
        const std::uint64_t pattern = bits(random);
        double value = 0.0;
        std::memcpy(&value, &pattern, sizeof value);
        // Zeros, subnormals, infinities and NaNs are skipped before the counter moves, so 5000
        // normal values are really checked.
        if (!std::isnormal(value)) {
            continue;
        }
        ++checked;
        const std::string text = SavedText::FormatNumber(value, Culture::Invariant());
        const std::optional<double> read = SavedText::ParseNumber(text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << text;
        // The result is compared with the reference reading of the text, not with value, because
        // fifteen digits may name a neighbouring double. The text itself must survive the round
        // trip, which the next check covers.
        ASSERT_EQ(Bits(*read), Bits(Reference(text))) << text;
        ASSERT_EQ(SavedText::FormatNumber(*read, Culture::Invariant()), text);
    }
}

TEST(SavedTextTest, EveryCultureReadsBackItsOwnCloseTime) {
    // The times cover the awkward points of a 12-hour clock: an afternoon hour, midnight (12 AM,
    // hour 0) and half past noon (12 PM, hour 12). The dates add a year's last day and a leap day.
    // FromFields is dereferenced directly, so the fields must form a valid date.
    const DateTime values[] = {*DateTime::FromFields(2024, 3, 5, 14, 7, 9), *DateTime::FromFields(2023, 12, 31, 0, 0, 0),
                               *DateTime::FromFields(2024, 2, 29, 12, 30, 59)};
    for (const std::string_view name : Culture::Names()) {
        const Culture& culture = Named(std::string(name).c_str());
        for (const DateTime& value : values) {
            const std::string text = SavedText::FormatDateTime(value, culture);
            EXPECT_EQ(SavedText::ParseDateTime(text, culture), value) << name << ": " << text;
            // ReadCloseTime gets the culture by its recorded name, so this also checks that each
            // listed name leads back to its culture.
            EXPECT_EQ(SavedText::ReadCloseTime(text, name, culture), value) << name << ": " << text;
        }
    }
}

// The lists hold pointers and are compared by address, so the test relies on Culture::Find
// returning the same object for the same culture.
TEST(SavedTextTest, ReadersTryTheRecordedCultureThenTheCurrentThenTheInvariant) {
    const Culture& us = Named("en-US");
    const Culture& de = Named("de-DE");
    using List = std::vector<const Culture*>;
    EXPECT_EQ(SavedText::ReadingCultures("de-DE", us), (List{&de, &us, &Culture::Invariant()}));
    // A recorded name matches regardless of letter case and with an underscore in place of the
    // hyphen.
    EXPECT_EQ(SavedText::ReadingCultures("de_de", us), (List{&de, &us, &Culture::Invariant()}));
    EXPECT_EQ(SavedText::ReadingCultures("", us), (List{&us, &Culture::Invariant()}));
    // A culture that is both recorded and current is listed once, so a text is not tried twice by
    // the same rules.
    EXPECT_EQ(SavedText::ReadingCultures("en-US", us), (List{&us, &Culture::Invariant()}));
    // An unknown recorded name is dropped without an error, and the invariant culture is not
    // repeated when it is also the current one.
    EXPECT_EQ(SavedText::ReadingCultures("xx-YY", Culture::Invariant()), (List{&Culture::Invariant()}));
}

// The log capture is shared between tests, so it is cleared on both sides: counts of logged lines
// start from zero and nothing is left for the next test. GoogleTest builds a new fixture for each
// test, which gives each one an empty store.
class SavedStateFixture : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    void TearDown() override { Log::ClearCapture(); }

    Preferences prefs = Preferences::InMemory();
};

// A missing key is normal for a new player: money starts at 12, earnings at 0, there is no close
// time, and nothing is logged.
TEST_F(SavedStateFixture, ANewStoreReadsTheDefaults) {
    EXPECT_EQ(SavedText::LoadMoney(prefs, SaveKeys::CurMoney(), Named("de-DE")), 12.0);
    EXPECT_EQ(SavedText::LoadMoney(prefs, SaveKeys::CurMoneyEarn(), Named("de-DE")), 0.0);
    EXPECT_EQ(SavedText::LoadCloseTime(prefs, Named("de-DE")), std::nullopt);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SavedStateFixture, MoneyWrittenInOneCultureReadsTheSameInAnother) {
    SavedText::SaveMoney(prefs, SaveKeys::CurMoney(), 1234.5, Named("de-DE"));
    EXPECT_EQ(prefs.GetString("curMoney"), "1234,5");
    EXPECT_EQ(prefs.GetString("PrefsCulture"), "de-DE");
    // The recorded de-DE takes precedence over the current en-US, whose rules would turn "1234,5"
    // into 12345.
    EXPECT_EQ(SavedText::LoadMoney(prefs, SaveKeys::CurMoney(), Named("en-US")), 1234.5);

    // A save from before the culture was recorded is read in the current culture, as it always was.
    Preferences legacy = Preferences::InMemory();
    // Setting the string directly leaves PrefsCulture unset, unlike SaveMoney, which stores the
    // culture beside the amount.
    legacy.SetString("curMoney", "1234,5");
    // The comma counts as a group separator, so the parse succeeds with ten times the amount; as
    // no culture failed, nothing is logged.
    EXPECT_EQ(SavedText::LoadMoney(legacy, SaveKeys::CurMoney(), Named("en-US")), 12345.0);
    EXPECT_EQ(SavedText::LoadMoney(legacy, SaveKeys::CurMoney(), Named("de-DE")), 1234.5);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SavedStateFixture, CloseTimeWrittenInOneCultureReadsTheSameInAnother) {
    const DateTime closed = *DateTime::FromFields(2024, 3, 5, 14, 7, 9);
    SavedText::SaveCloseTime(prefs, closed, Named("en-US"));
    EXPECT_EQ(prefs.GetString("TimeWhenGameClose"), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(prefs.GetString("PrefsCulture"), "en-US");
    EXPECT_EQ(SavedText::LoadCloseTime(prefs, Named("ru-RU")), closed);

    // Without a recorded culture, an invariant text is still understood after the current culture fails.
    EXPECT_EQ(SavedText::ReadCloseTime("03/05/2024 14:07:09", "", Named("de-DE")), closed);
    // A failed attempt by one culture is not logged as long as a later one reads the text.
    EXPECT_TRUE(Log::Captured().empty());
}

// ParseNumber reads this fifteen-digit text as infinity; ReadMoney is the step that turns it into
// the largest double. It does so with surrounding space and with either decimal separator.
TEST_F(SavedStateFixture, TheTextEarlierVersionsWroteForTheLargestBalancesReadsAsTheLargestBalance) {
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), " 1,79769313486232E+308", "de-DE", Named("en-US")),
              std::numeric_limits<double>::max());
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "1.79769313486232E+308", "", Named("en-US")),
              std::numeric_limits<double>::max());
    EXPECT_TRUE(Log::Captured().empty());
    // Any other text past the largest double is still no amount.
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "1.79769313486233E+308", "", Named("en-US")), 0.0);
    // The zero above comes with a log line, which sets it apart from a stored amount of 0.
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(SavedStateFixture, AMoneyTextNoCultureReadsIsLoggedAndReadsAsZero) {
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "12abc", "de-DE", Named("en-US")), 0.0);
    // A stored but empty text counts as unreadable and is logged, whereas a missing key quietly
    // gives its default.
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoneyEarn(), "", "", Named("en-US")), 0.0);
    const std::vector<std::string> lines = Log::Captured();
    // The size check is fatal so that the indexing below can't run past the end.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("curMoney"), std::string::npos);
    EXPECT_NE(lines[0].find("\"12abc\""), std::string::npos);
    EXPECT_NE(lines[1].find("curMoneyEarn"), std::string::npos);

    // The recorded culture failing is not the end: the current one reads this text.
    Log::ClearCapture();
    // German rules refuse this text, because the point comes after the decimal comma; en-US then
    // reads the comma as a group separator and gets 1234.5.
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "1,234.5", "de-DE", Named("en-US")), 1234.5);
    EXPECT_TRUE(Log::Captured().empty());
}

// An empty text and the two-character "ab" mean no close time without a log line, while a full
// date that can't be read is logged with its key and quoted text.
TEST_F(SavedStateFixture, ACloseTimeThatDoesNotParseMeansNoCloseTime) {
    EXPECT_EQ(SavedText::ReadCloseTime("", "", Named("en-US")), std::nullopt);
    EXPECT_EQ(SavedText::ReadCloseTime("ab", "", Named("en-US")), std::nullopt);
    EXPECT_TRUE(Log::Captured().empty());

    // With de-DE both recorded and current, only German and invariant rules are tried, and neither
    // accepts the AM/PM form.
    EXPECT_EQ(SavedText::ReadCloseTime("3/5/2024 2:07:09 PM", "de-DE", Named("de-DE")), std::nullopt);
    const std::vector<std::string> lines = Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TimeWhenGameClose"), std::string::npos);
    EXPECT_NE(lines[0].find("\"3/5/2024 2:07:09 PM\""), std::string::npos);
}

struct TopOfRangeCase {
    double value;
    const char* invariantText;
    bool readsBackAsItself;  // the 17-digit texts do; a 15-digit one reads back as the double nearest to it
};

TEST(SavedTextTest, TheTopOfTheRangeIsWrittenSoThatItReadsBackAsItself) {
    // The four largest doubles need 17 digits: their 15-digit text, 1.79769313486232E+308, lies past the
    // largest double and reads as infinity. The fifth rounds down to 15 digits and keeps the usual form.
    constexpr double Largest = std::numeric_limits<double>::max();
    // Each nextafter call toward zero moves down one representable double, so three calls from the
    // largest reach the fourth largest.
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
        EXPECT_EQ(SavedText::FormatNumber(c.value, Culture::Invariant()), c.invariantText);
        // The fifth-largest value is written with fifteen digits and may come back as a neighbour,
        // so its expected value is taken from the C library's reading of the invariant text.
        const double expected = c.readsBackAsItself ? c.value : Reference(c.invariantText);
        for (const std::string_view name : Culture::Names()) {
            const Culture& culture = Named(std::string(name).c_str());
            const std::string text = SavedText::FormatNumber(c.value, culture);
            const std::optional<double> read = SavedText::ParseNumber(text, culture);
            ASSERT_TRUE(read.has_value()) << name << ": " << text;
            EXPECT_TRUE(std::isfinite(*read)) << name << ": " << text;
            EXPECT_EQ(Bits(*read), Bits(expected)) << name << ": " << text;
        }
    }
    // Sixteen digits would not do for any of them: the two nearest 16-digit texts read as another double
    // and as infinity.
    EXPECT_EQ(SavedText::ParseNumber("1.797693134862315E+308", Culture::Invariant()), std::nextafter(fourth, 0.0));
    EXPECT_EQ(SavedText::ParseNumber("1.797693134862316E+308", Culture::Invariant()),
              std::numeric_limits<double>::infinity());
    // The text written at the largest double is read as the largest double, not as an infinity.
    EXPECT_EQ(SavedText::ParseNumber("1.7976931348623157E+308", Culture::Invariant()), Largest);
    EXPECT_EQ(SavedText::ParseNumber("1,7976931348623157E+308", Named("de-DE")), Largest);
    // The number reader stays exact and returns infinity here; only the money reader makes an
    // exception for this text.
    EXPECT_EQ(SavedText::ParseNumber("1.79769313486232E+308", Culture::Invariant()),
              std::numeric_limits<double>::infinity());
}

// 2^1024 - 2^970: halfway between the largest double and the first power of two past it. Exactly there the
// reader rounds to even, which is past the largest double.
constexpr const char* HalfwayPastLargest =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797758720709633"
    "02864166928879109465555478519404026306574886715058206819089020007083836762738548458177115317644757302700"
    "69855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792";

// The shape labels a failure, so that a text of millions of digits is not printed.
struct LongTextCase {
    const char* shape;
    std::string text;
    double expected;
};

TEST(SavedTextTest, TextsOfMillionsOfDigitsReadAsTheNearestDouble) {
    constexpr std::size_t Many = 3'000'000;
    const std::string zeros(Many, '0');
    std::string belowHalfway = HalfwayPastLargest;
    // The last digit goes from 2 to 1, and the nines appended after the point bring the number
    // back to just under the halfway value.
    belowHalfway.back() = '1';
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // Digit count and exponent must be weighed together: "1" with three million zeros and
    // E-3000000 is exactly 1, though either part alone is far out of range. In the last row the
    // reader must not round the long run of nines up, since reaching halfway would give infinity
    // instead of the largest double.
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
        const std::optional<double> read = SavedText::ParseNumber(c.text, Culture::Invariant());
        ASSERT_TRUE(read.has_value()) << c.shape;
        EXPECT_EQ(Bits(*read), Bits(c.expected)) << c.shape << ": " << *read;
    }
}

}  // namespace
}  // namespace corvalen
