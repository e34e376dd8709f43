// Tests for the duration texts: field splitting, the millisecond rounding before the split, hours past
// two digits, and the safe handling of durations the game never passes (negative, huge, NaN).
#include "economy/text/Tools.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace corvalen::MyTools {
namespace {

struct TimeCase {
    float time;
    const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.time << " s";
}

class FormatTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, GivesHoursMinutesSeconds) {
    EXPECT_EQ(Tools::FormatTime(GetParam().time), GetParam().text) << "for " << GetParam().time;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTimeTest,
    testing::Values(TimeCase{0.0f, "00:00:00"}, TimeCase{3600.0f, "01:00:00"}, TimeCase{7322.0f, "02:02:02"},
                    TimeCase{90061.0f, "25:01:01"}, TimeCase{360000.0f, "100:00:00"},
                    TimeCase{1e7f, "2777:46:40"},
                    // Rounded to whole milliseconds before the split: up at the half, down below it.
                    TimeCase{119.9996f, "00:02:00"}, TimeCase{59.9994f, "00:00:59"},
                    // Negative durations: one minus in front of the magnitude, none when it shows as zero.
                    TimeCase{-3725.0f, "-01:02:05"}, TimeCase{-0.9996f, "-00:00:01"}, TimeCase{-0.4f, "00:00:00"},
                    TimeCase{std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
                    // Beyond 2^62 ms the duration is held at that limit.
                    TimeCase{std::numeric_limits<float>::infinity(), "1281023894007:36:27"},
                    TimeCase{-1e30f, "-1281023894007:36:27"}));

class FormatTimeToSecTest : public testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeToSecTest, GivesMinutesSeconds) {
    EXPECT_EQ(Tools::FormatTimeToSec(GetParam().time), GetParam().text) << "for " << GetParam().time;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTimeToSecTest,
    testing::Values(TimeCase{0.0f, "00:00"}, TimeCase{65.0f, "01:05"}, TimeCase{3599.0f, "59:59"},
                    // Hours and days are dropped, not folded into the minutes.
                    TimeCase{3725.0f, "02:05"}, TimeCase{3600.0f, "00:00"}, TimeCase{90061.0f, "01:01"},
                    TimeCase{119.9996f, "02:00"}, TimeCase{-65.0f, "-01:05"}, TimeCase{-3600.0f, "00:00"}));

}  // namespace
}  // namespace corvalen::MyTools
