// Calendar dates and times, and the settable clock tests and scripts use.
#include <gtest/gtest.h>

#include "platform/locale/DateTime.h"
#include "platform/core/ManualClock.h"

namespace corvalen::platform {
namespace {

// Checks that a date built from fields gives the same fields back, that impossible fields yield no
// value, and that adding seconds and taking differences agree. The last test covers a clock that a
// test sets by hand and that can also be moved on by frame time.
TEST(DateTimeTest, FieldsRoundTripAcrossTheCalendar) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    const Case cases[] = {{1, 1, 1, 0, 0, 0, 0},        {1970, 1, 1, 0, 0, 0, 0}, {2000, 2, 29, 23, 59, 59, 999},
                          {2024, 12, 31, 12, 30, 5, 7}, {2100, 3, 1, 1, 2, 3, 4}, {9999, 12, 31, 23, 59, 59, 999}};
    for (const Case& c : cases) {
        const auto value = DateTime::FromFields(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Year(), c.y);
        EXPECT_EQ(value->Month(), c.mo);
        EXPECT_EQ(value->Day(), c.d);
        EXPECT_EQ(value->Hour(), c.h);
        EXPECT_EQ(value->Minute(), c.mi);
        EXPECT_EQ(value->Second(), c.s);
        EXPECT_EQ(value->Millisecond(), c.ms);
    }
    EXPECT_EQ(DateTime::FromFields(1970, 1, 1)->DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(DateTime::FromFields(2026, 12, 22)->DayOfWeek(), 2);  // a Tuesday
}

TEST(DateTimeTest, ImpossibleFieldsAreRefused) {
    // A year divisible by 100 is a leap year only when 400 divides it too, so 1900 has no 29
    // February while 2000 has one.
    EXPECT_FALSE(DateTime::FromFields(2023, 2, 29).has_value());
    EXPECT_FALSE(DateTime::FromFields(1900, 2, 29).has_value());
    EXPECT_TRUE(DateTime::FromFields(2000, 2, 29).has_value());
    EXPECT_FALSE(DateTime::FromFields(2024, 13, 1).has_value());
    EXPECT_FALSE(DateTime::FromFields(2024, 4, 31).has_value());
    EXPECT_FALSE(DateTime::FromFields(2024, 1, 1, 24).has_value());
    EXPECT_FALSE(DateTime::FromFields(0, 1, 1).has_value());
}

TEST(DateTimeTest, DifferencesAndSums) {
    const DateTime a = *DateTime::FromFields(2024, 2, 28, 23, 0, 0);
    // Two hours and half a second after 23:00 on 28 February 2024 is 01:00:00.500 on the 29th, so
    // the sum crosses midnight into a leap day.
    const DateTime b = a.AddSeconds(7200.5);
    EXPECT_EQ(b.Day(), 29);
    EXPECT_EQ(b.Hour(), 1);
    EXPECT_EQ(b.Millisecond(), 500);
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 7200.5);
    EXPECT_DOUBLE_EQ(a.SecondsSince(b), -7200.5);
    EXPECT_TRUE(a < b);
}

TEST(ManualClockTest, FollowsFramesOnlyWhenAskedAndKeepsFractions) {
    ManualClock clock(*DateTime::FromFields(2026, 1, 1, 12, 0, 0));
    // Following frames is off at first, so this second must leave the clock at 12:00:00.
    clock.Advance(1.0f);
    EXPECT_EQ(clock.Now().Second(), 0);
    clock.SetFollowFrames(true);
    // A frame lasts about 16.67 ms. Dropping the part below a millisecond on each call would give
    // 600 * 16 = 9600 ms and show second 9, so the clock has to carry the remainder.
    for (int i = 0; i < 600; ++i) {
        clock.Advance(1.0f / 60);
    }
    EXPECT_EQ(clock.Now().Second(), 10);
    EXPECT_EQ(clock.Now().Minute(), 0);
    clock.AddSeconds(600);
    EXPECT_EQ(clock.Now().Minute(), 10);
}

}  // namespace
}  // namespace corvalen::platform
