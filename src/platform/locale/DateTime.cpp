// Calendar arithmetic for DateTime, using the days-from-civil conversion over 400-year eras.
#include "platform/locale/DateTime.h"

#include <cmath>

namespace corvalen::platform {

namespace {

constexpr std::int64_t MsPerDay = 86'400'000;
// Days from 0000-03-01 (the era origin of the conversion) to 0001-01-01.
constexpr std::int64_t EpochShift = 306;

// Rounds toward negative infinity, where plain division rounds toward zero. FloorDiv(-1, MsPerDay)
// is -1, not 0, so a moment just before the epoch falls on the previous day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. For 0001-01-01, y becomes 0, mp is 10 and doy is 306; subtracting EpochShift
    // gives day 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    // (153 * mp + 2) / 5 is the number of days before month mp, with March as 0: 0, 31, 61 and so
    // on.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - EpochShift;
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, month, day);
    // The LL factors make the arithmetic 64-bit. A time of 01:01:01.500 adds 3,661,500 ms to the
    // day's start.
    const std::int64_t ms = days * MsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return DateTime(ms);
}

// The inverse of DaysFromCivil; Year, Month and Day each run the full conversion.
DateTime::Civil DateTime::Date() const {
    const std::int64_t z = FloorDiv(ms_, MsPerDay) + EpochShift;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year of the era. On the era's last
    // day, 146096 - 100 + 4 - 1 = 145999, which gives 399 and not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const auto year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int DateTime::Year() const { return Date().year; }
int DateTime::Month() const { return Date().month; }
int DateTime::Day() const { return Date().day; }

int DateTime::Hour() const {
    // Subtracting the floored day start leaves 0 to 86,399,999 even for negative values: ms_ = -1
    // gives hour 23. Minute, Second and Millisecond rely on the same step.
    return static_cast<int>((ms_ - FloorDiv(ms_, MsPerDay) * MsPerDay) / 3'600'000);
}
int DateTime::Minute() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, MsPerDay) * MsPerDay) / 60'000 % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, MsPerDay) * MsPerDay) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((ms_ - FloorDiv(ms_, MsPerDay) * MsPerDay) % 1000);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    const std::int64_t days = FloorDiv(ms_, MsPerDay);
    // days % 7 can be as low as -6, and adding 8 keeps the sum positive. Day 0 gives 1 (Monday),
    // day -1 gives 0 (Sunday).
    return static_cast<int>(((days % 7) + 8) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // llround has no meaningful result for NaN or infinity, so such an amount leaves the time
    // unchanged.
    if (!std::isfinite(seconds)) {
        return *this;
    }
    return DateTime(ms_ + static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(ms_ - earlier.ms_) / 1000.0;
}

}  // namespace corvalen::platform
