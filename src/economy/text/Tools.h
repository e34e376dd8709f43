// Duration texts for the windows that show how long the player was away: "hh:mm:ss" and "mm:ss".
// Locale-free and allocation-light, like the money texts, since they are refreshed with the labels.
#pragma once

#include <string>

namespace corvalen::MyTools {

class Tools {
public:
    // Seconds as total hours, minutes and seconds, each at least two digits: 90061 gives "25:01:01",
    // 360000 gives "100:00:00". The seconds are first rounded to whole milliseconds, which are not shown.
    static std::string FormatTime(float time);
    // Seconds as the minutes field (0-59) and seconds: days and hours are dropped, so 3725 gives "02:05".
    static std::string FormatTimeToSec(float time);
};

}  // namespace corvalen::MyTools
