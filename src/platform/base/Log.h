// The debug log: one line per call, written to stderr and kept in an in-memory capture.
// Tests read the capture to check the game's fixed log lines; the capture keeps only the newest lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen::platform {

class Log {
public:
    // Most lines the capture keeps; older ones are dropped so a long session cannot grow without bound.
    static constexpr std::size_t CaptureLimit = 10000;

    // Writes one line. A line break inside the text stays part of the same entry.
    static void Write(std::string_view line);

    // The captured lines, oldest first.
    static std::vector<std::string> Captured();
    static void ClearCapture();

    // Whether lines are also echoed to stderr (on by default; tests may silence it).
    static void SetEcho(bool echo);
};

}  // namespace corvalen::platform
