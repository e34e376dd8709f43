// Tests of culture date-time patterns: the general form of every built-in culture, written and read back,
// and the texts a damaged or foreign save could hold.
#include "platform/locale/DateTimeFormat.h"

#include <gtest/gtest.h>

#include "support/NamedCulture.h"

namespace corvalen::platform {
namespace {

using testing::Named;

// FromFields' result is dereferenced unchecked, so the fields must name a real date and time.
DateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
    return *DateTime::FromFields(year, month, day, hour, minute, second, millisecond);
}

TEST(DateTimeFormatTest, EveryCultureReadsBackWhatItWrites) {
    // Whole seconds only, since the text drops milliseconds. Midnight, noon and 12:59:59 test the
    // 12-hour clock, 29 February the leap day, and years 1 and 9999 the padding of the year.
    const DateTime values[] = {At(2024, 3, 5, 14, 7, 9), At(2024, 12, 31, 0, 0, 0), At(2024, 1, 1, 12, 0, 0),
                               At(2023, 11, 22, 12, 59, 59), At(2023, 7, 4, 9, 5, 1), At(2024, 2, 29, 23, 59, 59),
                               At(1, 1, 1, 0, 0, 0), At(9999, 12, 31, 23, 59, 59)};
    for (const std::string_view name : Culture::Names()) {
        // A string_view need not end in a null character, so the name is copied into a std::string
        // to get a C string.
        const Culture& culture = Named(std::string(name).c_str());
        for (const DateTime& value : values) {
            const std::string text = DateTimeFormat::FormatGeneral(value, culture);
            EXPECT_EQ(DateTimeFormat::ParseGeneral(text, culture), value) << name << ": " << text;
        }
    }
}

TEST(DateTimeFormatTest, GeneralFormIsShortDateSpaceLongTime) {
    struct Case {
        const char* culture;
        DateTime value;
        const char* text;
    };
    // Hour 0 must be written as 12 AM and hour 12 as 12 PM. The Russian and Japanese cases use
    // hour 9 to show that the hour stays unpadded while day and month are padded.
    for (const Case& c : {Case{"invariant", At(2024, 3, 5, 14, 7, 9), "03/05/2024 14:07:09"},
                          Case{"en-US", At(2024, 3, 5, 14, 7, 9), "3/5/2024 2:07:09 PM"},
                          Case{"en-US", At(2024, 3, 5, 0, 30, 0), "3/5/2024 12:30:00 AM"},
                          Case{"en-US", At(2024, 3, 5, 12, 0, 0), "3/5/2024 12:00:00 PM"},
                          Case{"en-GB", At(2024, 3, 5, 14, 7, 9), "05/03/2024 14:07:09"},
                          Case{"de-DE", At(2024, 3, 5, 14, 7, 9), "05.03.2024 14:07:09"},
                          Case{"fr-FR", At(2024, 3, 5, 14, 7, 9), "05/03/2024 14:07:09"},
                          Case{"ru-RU", At(2024, 3, 5, 9, 7, 9), "05.03.2024 9:07:09"},
                          Case{"ja-JP", At(2024, 3, 5, 9, 7, 9), "2024/03/05 9:07:09"}}) {
        EXPECT_EQ(DateTimeFormat::FormatGeneral(c.value, Named(c.culture)), c.text) << c.culture;
    }
}

TEST(DateTimeFormatTest, MillisecondsAreNotWritten) {
    // 9.999 seconds must come out as 09: the fraction is cut off, not rounded up to 10.
    const std::string text = DateTimeFormat::FormatGeneral(At(2024, 3, 5, 14, 7, 9, 999), Named("de-DE"));
    EXPECT_EQ(text, "05.03.2024 14:07:09");
    EXPECT_EQ(DateTimeFormat::ParseGeneral(text, Named("de-DE")), At(2024, 3, 5, 14, 7, 9));
}

TEST(DateTimeFormatTest, ParsingToleratesSpacingCaseAndShortFields) {
    const Culture& us = Named("en-US");
    const DateTime expected = At(2024, 3, 5, 14, 7, 9);
    for (const char* text : {"  3/5/2024 2:07:09 PM\n", "3/5/2024   2:07:09 pm", "03/05/2024 02:07:09 Pm",
                             "\t3/5/2024\t2:7:9 PM"}) {
        EXPECT_EQ(DateTimeFormat::ParseGeneral(text, us), expected) << text;
    }
    // German writes 05.03., yet a day and month without their leading zeros are read as well.
    EXPECT_EQ(DateTimeFormat::ParseGeneral("5.3.2024 14:07:09", Named("de-DE")), expected);
}

TEST(DateTimeFormatTest, ParsingRejectsGarbageAndImpossibleDates) {
    const Culture& us = Named("en-US");
    // Each text breaks one thing or more: 13/5 has month 13 because the month comes first, 2/30
    // does not exist even in the leap year 2024, and with AM or PM the hour must lie in 1 to 12. A
    // missing designator, one joined to the seconds, a two-digit year and a third digit in the
    // seconds are refused too.
    for (const char* text : {"", "  ", "garbage", "3/5/2024", "3/5/2024 2:07:09", "3/5/2024 2:07:09 PM x",
                             "3/5/24 2:07:09 PM", "13/5/2024 2:07:09 PM", "2/30/2024 2:07:09 PM",
                             "3/5/2024 13:07:09 PM", "3/5/2024 0:07:09 AM", "3/5/2024 2:60:09 PM",
                             "3/5/2024 2:07:09 XM", "3/5/2024 2:07:09PM", "3/5/2024 2:07:090 PM",
                             "3-5-2024 2:07:09 PM", "05.03.2024 14:07:09", "3/5/-2024 2:07:09 PM"}) {
        EXPECT_EQ(DateTimeFormat::ParseGeneral(text, us), std::nullopt) << text;
    }
    const Culture& de = Named("de-DE");
    for (const char* text : {"31.02.2024 10:00:00", "05.03.2024 24:00:00", "3/5/2024 2:07:09 PM", "05.03.2024"}) {
        EXPECT_EQ(DateTimeFormat::ParseGeneral(text, de), std::nullopt) << text;
    }
}

TEST(DateTimeFormatTest, QuotedAndUnknownPatternTextIsLiteral) {
    const Culture& invariant = Culture::Invariant();
    const DateTime value = At(2024, 3, 5, 14, 7, 9);
    // C++ turns the double backslash into one, so the pattern holds an escaped d. Only the bare d
    // (5) and MM (03) are fields; the quoted word, the escaped d and yy are copied as they stand.
    const std::string pattern = "'day' d \\d, yy-MM";
    EXPECT_EQ(DateTimeFormat::Format(value, pattern, invariant), "day 5 d, yy-03");
    // The pattern sets no year or time, so these take their lowest values: year 1 and midnight.
    EXPECT_EQ(DateTimeFormat::Parse("day 5 d, yy-03", pattern, invariant), At(1, 3, 5, 0, 0, 0));
    // Literal text must match when read: x stands where the escaped d belongs.
    EXPECT_EQ(DateTimeFormat::Parse("day 5 x, yy-03", pattern, invariant), std::nullopt);
}

}  // namespace
}  // namespace corvalen::platform
