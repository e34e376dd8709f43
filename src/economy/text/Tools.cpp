// Duration texts from whole milliseconds, with the fields truncated and written in plain decimal.
// Negative durations (never passed in play) get one leading minus on a text of the magnitude.
#include "economy/text/Tools.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace corvalen::MyTools {

namespace {

// 2^62 ms (about 146 million years) keeps the conversion to an integer defined for any float.
constexpr double MillisecondLimit = 4611686018427387904.0;

constexpr std::uint64_t MsPerSecond = 1000;
constexpr std::uint64_t MsPerMinute = 60 * MsPerSecond;
constexpr std::uint64_t MsPerHour = 60 * MsPerMinute;

// Whole milliseconds, the half rounded away from zero; NaN counts as no time at all.
std::int64_t ToMilliseconds(float time) {
    const double scaled = static_cast<double>(time) * 1000.0;
    if (std::isnan(scaled)) {
        return 0;
    }
    double rounded = scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5;
    if (rounded > MillisecondLimit) {
        rounded = MillisecondLimit;
    } else if (rounded < -MillisecondLimit) {
        rounded = -MillisecondLimit;
    }
    return static_cast<std::int64_t>(rounded);
}

std::uint64_t Magnitude(std::int64_t ms) {
    return ms < 0 ? 0 - static_cast<std::uint64_t>(ms) : static_cast<std::uint64_t>(ms);
}

// Writes `value` with at least two digits at `out` and returns the position after it.
char* WriteField(char* out, std::uint64_t value) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (count < 2) {
        reversed[count++] = '0';
    }
    while (count > 0) {
        *out++ = reversed[--count];
    }
    return out;
}

// The minus is shown only when the fields shown are not all zero, so -0.4 s reads "00:00:00".
std::string Compose(bool negative, bool withHours, std::uint64_t hours, std::uint64_t minutes, std::uint64_t seconds) {
    char text[32];
    char* end = text;
    if (negative && (hours != 0 || minutes != 0 || seconds != 0)) {
        *end++ = '-';
    }
    if (withHours) {
        end = WriteField(end, hours);
        *end++ = ':';
    }
    end = WriteField(end, minutes);
    *end++ = ':';
    end = WriteField(end, seconds);
    return std::string(text, static_cast<std::size_t>(end - text));
}

}  // namespace

std::string Tools::FormatTime(float time) {
    const std::int64_t ms = ToMilliseconds(time);
    const std::uint64_t magnitude = Magnitude(ms);
    // Days × 24 + hours is simply the whole hours of the duration.
    return Compose(ms < 0, true, magnitude / MsPerHour, magnitude / MsPerMinute % 60, magnitude / MsPerSecond % 60);
}

std::string Tools::FormatTimeToSec(float time) {
    const std::int64_t ms = ToMilliseconds(time);
    const std::uint64_t magnitude = Magnitude(ms);
    return Compose(ms < 0, false, 0, magnitude / MsPerMinute % 60, magnitude / MsPerSecond % 60);
}

}  // namespace corvalen::MyTools
