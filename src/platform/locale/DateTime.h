// A local calendar date and time with millisecond resolution and no time zone, as the game saves it.
// Stored as milliseconds since 0001-01-01 00:00:00 in the proleptic Gregorian calendar.
#pragma once

#include <cstdint>
#include <optional>

namespace corvalen::platform {

class DateTime {
public:
    DateTime() = default;

    // A date and time from its fields; nullopt when any field is out of range (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int millisecond = 0);
    static DateTime FromMilliseconds(std::int64_t sinceEpoch) { return DateTime(sinceEpoch); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;

    std::int64_t Milliseconds() const { return ms_; }

    // Whole milliseconds are kept; the fraction of a millisecond is rounded to the nearest.
    DateTime AddSeconds(double seconds) const;
    // (this − earlier) in seconds.
    double SecondsSince(const DateTime& earlier) const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ms_ == b.ms_; }
    friend bool operator!=(const DateTime& a, const DateTime& b) { return a.ms_ != b.ms_; }
    friend bool operator<(const DateTime& a, const DateTime& b) { return a.ms_ < b.ms_; }
    friend bool operator>(const DateTime& a, const DateTime& b) { return a.ms_ > b.ms_; }
    friend bool operator<=(const DateTime& a, const DateTime& b) { return a.ms_ <= b.ms_; }
    friend bool operator>=(const DateTime& a, const DateTime& b) { return a.ms_ >= b.ms_; }

private:
    explicit DateTime(std::int64_t ms) : ms_(ms) {}

    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil Date() const;

    std::int64_t ms_ = 0;
};

}  // namespace corvalen::platform
