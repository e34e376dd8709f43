// Script parsing. Blank lines and lines starting with '#' are comments.
#include "app/script/Script.h"

#include "app/startup/ArgumentText.h"
#include "platform/base/QuotedText.h"
#include "platform/base/TextTools.h"

namespace corvalen::app {

namespace {

using Kind = ScriptCommand::Kind;
using platform::QuotedText;
using platform::TextTools;

constexpr double MaxSeconds = 1.0e7;
constexpr long long MaxFrames = 1'000'000'000LL;
constexpr double MaxCoordinate = 100000.0;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && TextTools::IsBlank(line[i])) {
            ++i;
        }
        std::size_t end = i;
        while (end < line.size() && !TextTools::IsBlank(line[end])) {
            ++end;
        }
        if (end > i) {
            words.push_back(line.substr(i, end - i));
        }
        i = end;
    }
    return words;
}

}  // namespace

const char* Script::Summary() {
    return "wait SECONDS | frames N | key NAME | tap X Y | press CONTROL | joystick X Y | pause | resume | "
           "focus lost | focus gained | quit | video finished|skipped|failed | dump";
}

Script::Parsed Script::Parse(std::string_view text) {
    Parsed parsed;
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const std::string_view line = TextTools::Trim(lines[index]);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const auto words = Words(line);
        const std::string_view verb = words.front();
        ScriptCommand command;
        command.line = number;
        auto fail = [&](const std::string& message) {
            parsed.error = "line " + std::to_string(number) + ": " + message;
        };
        auto arguments = [&](std::size_t count, const char* usage) {
            if (words.size() != count + 1) {
                fail(QuotedText::Of(verb) + " takes " + usage);
                return false;
            }
            return true;
        };
        if (verb == "wait") {
            if (!arguments(1, "a number of seconds, as in \"wait 2.5\""))
                break;
            const auto seconds = ArgumentText::ParseDecimal(words[1], MaxSeconds);
            if (!seconds) {
                fail("\"wait\" takes a number of seconds from 0 to 10000000, not " + QuotedText::Of(words[1]));
                break;
            }
            command.kind = Kind::Wait;
            command.seconds = *seconds;
        } else if (verb == "frames") {
            if (!arguments(1, "a whole number of frames, as in \"frames 60\""))
                break;
            const auto frames = ArgumentText::ParseWhole(words[1], MaxFrames);
            if (!frames) {
                fail("\"frames\" takes a whole number of frames from 0 to 1000000000, not " + QuotedText::Of(words[1]));
                break;
            }
            command.kind = Kind::Frames;
            command.frames = *frames;
        } else if (verb == "key") {
            if (!arguments(1, "a key name: A to Z, 0 to 9, Space, Left, Right, Up, Down, Escape or F11"))
                break;
            const auto key = platform::KeyFromName(words[1]);
            if (!key) {
                fail("unknown key " + QuotedText::Of(words[1]) +
                     "; the keys are A to Z, 0 to 9, Space, Left, Right, Up, Down, Escape and F11");
                break;
            }
            command.kind = Kind::Key;
            command.key = *key;
        } else if (verb == "tap" || verb == "joystick") {
            const bool tap = verb == "tap";
            if (!arguments(
                    2, tap ? "canvas coordinates, as in \"tap 540 960\"" : "a deflection, as in \"joystick 0.5 -1\""))
                break;
            const double limit = tap ? MaxCoordinate : 1.0;
            const auto x = ArgumentText::ParseDecimal(words[1], limit, true);
            const auto y = ArgumentText::ParseDecimal(words[2], limit, true);
            if (!x || !y) {
                fail(tap ? "\"tap\" takes two numbers (canvas units, 1080 x 1920), as in \"tap 540 960\""
                         : "\"joystick\" takes two numbers from -1 to 1, as in \"joystick 0.5 -1\"");
                break;
            }
            command.kind = tap ? Kind::Tap : Kind::Joystick;
            command.x = *x;
            command.y = *y;
        } else if (verb == "press") {
            if (words.size() < 2) {
                fail("\"press\" takes the name of a control, as in \"press TicketBuy\"");
                break;
            }
            command.kind = Kind::Press;
            command.text = std::string(TextTools::Trim(line.substr(verb.size())));
        } else if (verb == "focus") {
            if (words.size() != 2 || (words[1] != "lost" && words[1] != "gained")) {
                fail("\"focus\" takes \"lost\" or \"gained\"");
                break;
            }
            command.kind = words[1] == "lost" ? Kind::FocusLost : Kind::FocusGained;
        } else if (verb == "video") {
            if (words.size() != 2 || (words[1] != "finished" && words[1] != "skipped" && words[1] != "failed")) {
                fail("\"video\" takes \"finished\", \"skipped\" or \"failed\"");
                break;
            }
            command.kind = Kind::Video;
            command.text = std::string(words[1]);
        } else if (verb == "pause" || verb == "resume" || verb == "quit" || verb == "dump") {
            if (!arguments(0, "nothing"))
                break;
            command.kind = verb == "pause"    ? Kind::Pause
                           : verb == "resume" ? Kind::Resume
                           : verb == "quit"   ? Kind::Quit
                                              : Kind::Dump;
        } else {
            fail("unknown command " + QuotedText::Of(verb) + "; the commands are: " + Summary());
            break;
        }
        parsed.commands.push_back(std::move(command));
    }
    if (!parsed.Ok()) {
        parsed.commands.clear();
    }
    return parsed;
}

}  // namespace corvalen::app
