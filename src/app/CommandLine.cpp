// Command-line parsing. Numbers are read digit by digit so the result never depends on the C locale.
#include "app/CommandLine.h"

#include <cmath>
#include <string_view>

#include "platform/Culture.h"

namespace corvalen::app {

namespace {

// The message for a bad --frames and the one for a bad --seconds spell these two limits out as
// text, so a change here needs the same change there.
constexpr long long MaxFrames = 1'000'000'000'000LL;
constexpr double MaxSeconds = 1.0e9;

// Yields nothing for empty text, a sign, a space or any other non-digit, and for values above
// MaxFrames; 0 is accepted.
std::optional<long long> ParseWhole(std::string_view text) {
    // MaxFrames itself has 13 digits, and 13 nines still fit a long long, so the sum below cannot
    // overflow before the range check. Leading zeros count towards the length.
    if (text.empty() || text.size() > 13) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value <= MaxFrames ? std::optional<long long>(value) : std::nullopt;
}

// Digits with an optional fraction ("2", "0.5", "90."); no sign, no exponent.
std::optional<double> ParseDecimal(std::string_view text) {
    // The length cap keeps the whole part below 1e24, far inside a double's range.
    if (text.empty() || text.size() > 24) {
        return std::nullopt;
    }
    double whole = 0.0;
    double fraction = 0.0;
    double scale = 1.0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (char c : text) {
        // Only the first point is taken here; a second one falls through to the last branch and
        // refuses the text.
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (seenPoint) {
                // Each digit after the point weighs a tenth of the one before: "2.25" gives whole
                // 2, then 2 * 0.1 and 5 * 0.01, together 2.25.
                scale /= 10.0;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    const double value = whole + fraction;
    // Without seenDigit a lone "." would pass as 0.
    if (!seenDigit || !std::isfinite(value) || value > MaxSeconds) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Reads left to right and returns at the first error, with the options read so far still in the
// result, so error has to be looked at before options. A repeated option keeps its last value.
// --help does not end the parse: a bad option after it is still an error.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // The split is at the first '=', so "--data-dir=/a=b" gives the folder "/a=b". Short
            // options are not split, which makes "-h=x" an unknown option.
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                inlineValue = std::string(arg.substr(equals + 1));
                arg = arg.substr(0, equals);
            }
        }
        const std::string name(arg);
        auto flag = [&]() {
            if (inlineValue) {
                result.error = name + " takes no value";
                return false;
            }
            return true;
        };
        // Takes the text after '=' if there was one, even when empty, and otherwise consumes the
        // next argument by advancing i, so the loop does not read it as an option. That argument
        // is taken whatever it looks like: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&](std::string& out, const char* what) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < args.size()) {
                out = args[++i];
            } else {
                result.error = name + " needs " + what;
                return false;
            }
            return true;
        };

        std::string text;
        if (name == "--help" || name == "-h") {
            if (!flag()) return result;
            o.help = true;
        } else if (name == "--version") {
            if (!flag()) return result;
            o.version = true;
        } else if (name == "--headless") {
            if (!flag()) return result;
            o.headless = true;
        } else if (name == "--frames") {
            if (!value(text, "a whole number of frames, 0 or more")) return result;
            o.frames = ParseWhole(text);
            // Tests whether a number was read, not its value, so "--frames 0" passes.
            if (!o.frames) {
                result.error = "--frames takes a whole number of frames from 0 to 1000000000000, not \"" + text + "\"";
                return result;
            }
        } else if (name == "--seconds") {
            if (!value(text, "a number of seconds, 0 or more")) return result;
            o.seconds = ParseDecimal(text);
            if (!o.seconds) {
                result.error = "--seconds takes a number of seconds such as 90 or 2.5 (up to 1000000000), not \"" +
                               text + "\"";
                return result;
            }
        } else if (name == "--scene") {
            if (!value(text, "a scene name")) return result;
            if (text.empty()) {
                result.error = "--scene takes a scene name, not an empty text";
                return result;
            }
            o.scene = text;
        } else if (name == "--data-dir") {
            if (!value(text, "a folder")) return result;
            if (text.empty()) {
                result.error = "--data-dir takes a folder, not an empty text";
                return result;
            }
            o.dataDir = text;
        } else if (name == "--culture") {
            if (!value(text, "a culture name")) return result;
            // Application::Run dereferences the result of the same look-up unchecked, so an
            // unknown name has to be stopped here.
            if (platform::Culture::Find(text) == nullptr) {
                result.error = "--culture takes one of " + platform::Culture::NamesList() + ", not \"" + text + "\"";
                return result;
            }
            o.culture = text;
        } else {
            // Quotes the whole argument, including any "=value" that was cut from name.
            result.error = "unknown option \"" + std::string(args[i]) + "\" (corvalen --help lists the options)";
            return result;
        }
    }
    // Checked after the loop because the two may come in either order; Application::Run would
    // otherwise follow frames and ignore seconds.
    if (o.frames && o.seconds) {
        result.error = "--frames and --seconds cannot be used together; give one of them";
    }
    return result;
}

std::string CommandLine::HelpText() {
    // The culture names come from the same list as the --culture error, so the two agree.
    return "Usage: corvalen [--headless] [--frames N | --seconds S] [--scene NAME] [--data-dir DIR]\n"
           "                [--culture NAME] [--help] [--version]\n"
           "\n"
           "  --headless       run without a window or sound\n"
           "  --frames N       run N frames of 1/60 s, then quit (saving as a quitting game does)\n"
           "  --seconds S      run S seconds of game time, then quit\n"
           "  --scene NAME     start the scene NAME instead of the first scene\n"
           "  --data-dir DIR   keep the saved game in DIR (default: $CORVALEN_DATA_DIR, else\n"
           "                   $XDG_DATA_HOME/corvalen, else ~/.local/share/corvalen)\n"
           "  --culture NAME   write and read saved numbers and dates as NAME does: " +
           platform::Culture::NamesList() +
           "\n"
           "                   (default: from LC_ALL, LC_NUMERIC, LC_TIME or LANG)\n"
           "  --help           show this help\n"
           "  --version        show the version\n"
           "\n"
           "Without --frames or --seconds the game runs until it is closed (Ctrl+C headless).\n";
}

std::string CommandLine::VersionText() { return "corvalen 0.1.0"; }

}  // namespace corvalen::app
