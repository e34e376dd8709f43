// Tests of the saved money and close-time texts against the store: reading the close time back in every culture,
// the order cultures are tried in, and reading a save after the player's culture changed.
#include "economy/SavedText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "support/NamedCulture.h"

namespace corvalen {
namespace {

using platform::Culture;
using platform::DateTime;
using platform::Log;
using platform::Preferences;
using testing::Named;

// Two layers are checked: ReadMoney, ReadCloseTime and ReadingCultures work on plain arguments,
// while the Save and Load calls go through an in-memory store that also keeps the name of the
// writing culture under PrefsCulture. A reader gets the text, that recorded name and the current
// culture, and tries cultures in turn until one accepts the text. Failure shows as a default
// result, usually with one log line, so many tests check the captured log as well as the value.
// That capture is shared by the whole process, so the fixture empties it around each test.
TEST(SavedTextTest, EveryCultureReadsBackItsOwnCloseTime) {
    // These values expose mixed-up fields: 3 and 5 could each be day or month, midnight and 12:30
    // are the awkward hours of a 12-hour clock, and 29 February exists only in leap years.
    const DateTime values[] = {*DateTime::FromFields(2024, 3, 5, 14, 7, 9),
                               *DateTime::FromFields(2023, 12, 31, 0, 0, 0),
                               *DateTime::FromFields(2024, 2, 29, 12, 30, 59)};
    for (const std::string_view name : Culture::Names()) {
        const Culture& culture = Named(std::string(name).c_str());
        for (const DateTime& value : values) {
            const std::string text = SavedText::FormatDateTime(value, culture);
            EXPECT_EQ(SavedText::ParseDateTime(text, culture), value) << name << ": " << text;
            // Here the culture is also found again from its recorded name, so the name lookup is
            // covered too.
            EXPECT_EQ(SavedText::ReadCloseTime(text, name, culture), value) << name << ": " << text;
        }
    }
}

TEST(SavedTextTest, ReadersTryTheRecordedCultureThenTheCurrentThenTheInvariant) {
    const Culture& us = Named("en-US");
    const Culture& de = Named("de-DE");
    using List = std::vector<const Culture*>;
    // The lists hold pointers, so they match only if a lookup by name gives the same Culture
    // object each time.
    EXPECT_EQ(SavedText::ReadingCultures("de-DE", us), (List{&de, &us, &Culture::Invariant()}));
    // The lookup accepts an underscore for the hyphen and ignores letter case.
    EXPECT_EQ(SavedText::ReadingCultures("de_de", us), (List{&de, &us, &Culture::Invariant()}));
    EXPECT_EQ(SavedText::ReadingCultures("", us), (List{&us, &Culture::Invariant()}));
    // A culture that is both recorded and current is listed once, so no text is tried twice in it.
    EXPECT_EQ(SavedText::ReadingCultures("en-US", us), (List{&us, &Culture::Invariant()}));
    // An unknown recorded name is skipped, and an invariant current culture is not repeated at the
    // end.
    EXPECT_EQ(SavedText::ReadingCultures("xx-YY", Culture::Invariant()), (List{&Culture::Invariant()}));
}

class SavedStateFixture : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    void TearDown() override { Log::ClearCapture(); }

    Preferences prefs = Preferences::InMemory();
};

TEST_F(SavedStateFixture, ANewStoreReadsTheDefaults) {
    // A missing key gives the key's own default, 12 here and 0 for the earnings, without a log
    // line; an empty text passed to ReadMoney is logged.
    EXPECT_EQ(SavedText::LoadMoney(prefs, SaveKeys::CurMoney(), Named("de-DE")), 12.0);
    EXPECT_EQ(SavedText::LoadMoney(prefs, SaveKeys::CurMoneyEarn(), Named("de-DE")), 0.0);
    EXPECT_EQ(SavedText::LoadCloseTime(prefs, Named("de-DE")), std::nullopt);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SavedStateFixture, MoneyWrittenInOneCultureReadsTheSameInAnother) {
    SavedText::SaveMoney(prefs, SaveKeys::CurMoney(), 1234.5, Named("de-DE"));
    EXPECT_EQ(prefs.GetString("curMoney"), "1234,5");
    EXPECT_EQ(prefs.GetString("PrefsCulture"), "de-DE");
    // Only the recorded de-DE makes this work: en-US alone would take the comma as a group
    // separator and give 12345.
    EXPECT_EQ(SavedText::LoadMoney(prefs, SaveKeys::CurMoney(), Named("en-US")), 1234.5);

    // A save from before the culture was recorded is read in the current culture, as it always was.
    Preferences legacy = Preferences::InMemory();
    legacy.SetString("curMoney", "1234,5");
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
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SavedStateFixture, TheTextEarlierVersionsWroteForTheLargestBalancesReadsAsTheLargestBalance) {
    // Rounded to 15 digits, the largest double becomes 1.79769313486232E+308, slightly above the
    // real 1.7976931348623157E+308, so a plain conversion would overflow.
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), " 1,79769313486232E+308", "de-DE", Named("en-US")),
              std::numeric_limits<double>::max());
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "1.79769313486232E+308", "", Named("en-US")),
              std::numeric_limits<double>::max());
    EXPECT_TRUE(Log::Captured().empty());
    // Any other text past the largest double is still no amount.
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "1.79769313486233E+308", "", Named("en-US")), 0.0);
    // Two cultures were tried, but a failed read logs once, not once per culture.
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(SavedStateFixture, AMoneyTextNoCultureReadsIsLoggedAndReadsAsZero) {
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "12abc", "de-DE", Named("en-US")), 0.0);
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoneyEarn(), "", "", Named("en-US")), 0.0);
    const std::vector<std::string> lines = Log::Captured();
    // ASSERT ends the test here if the count is wrong, before lines[0] and lines[1] are indexed.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("curMoney"), std::string::npos);
    EXPECT_NE(lines[0].find("\"12abc\""), std::string::npos);
    EXPECT_NE(lines[1].find("curMoneyEarn"), std::string::npos);

    // The recorded culture failing is not the end: the current one reads this text.
    Log::ClearCapture();
    // In de-DE a point cannot follow the decimal comma, so that culture rejects the text, and
    // nothing is logged because en-US then accepts it.
    EXPECT_EQ(SavedText::ReadMoney(SaveKeys::CurMoney(), "1,234.5", "de-DE", Named("en-US")), 1234.5);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SavedStateFixture, ACloseTimeThatDoesNotParseMeansNoCloseTime) {
    // Empty and two-character texts count as no close time and stay out of the log, unlike the
    // longer unreadable text below.
    EXPECT_EQ(SavedText::ReadCloseTime("", "", Named("en-US")), std::nullopt);
    EXPECT_EQ(SavedText::ReadCloseTime("ab", "", Named("en-US")), std::nullopt);
    EXPECT_TRUE(Log::Captured().empty());

    // With de-DE both recorded and current, only de-DE and the invariant culture are tried, and
    // neither accepts this en-US text.
    EXPECT_EQ(SavedText::ReadCloseTime("3/5/2024 2:07:09 PM", "de-DE", Named("de-DE")), std::nullopt);
    const std::vector<std::string> lines = Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TimeWhenGameClose"), std::string::npos);
    EXPECT_NE(lines[0].find("\"3/5/2024 2:07:09 PM\""), std::string::npos);
}

}  // namespace
}  // namespace corvalen
