// Key names for scripts and logs.
#include "platform/input/Key.h"

#include <cctype>

namespace corvalen::platform {

namespace {

// KeyName and KeyFromName use the numeric value of a Key as the index here, so the order must
// match the enumerators exactly: Key::Digit0 is 26 and so is "0".
constexpr std::string_view Names[KeyCount] = {
    "A", "B", "C", "D", "E", "F", "G",     "H",    "I",     "J",  "K",    "L",      "M",   "N", "O",
    "P", "Q", "R", "S", "T", "U", "V",     "W",    "X",     "Y",  "Z",    "0",      "1",   "2", "3",
    "4", "5", "6", "7", "8", "9", "Space", "Left", "Right", "Up", "Down", "Escape", "F11",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is only defined for values an unsigned char can hold, and a plain char may
        // be negative for bytes above 127, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<int>(key);
    // A Key cast from a number outside the enum gets "?", which KeyFromName does not accept back.
    return index >= 0 && index < KeyCount ? Names[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < KeyCount; ++i) {
        if (SameIgnoringCase(Names[i], name)) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

}  // namespace corvalen::platform
