// Script parsing. Blank lines and lines starting with '#' are comments.
#include "app/script/Script.h"

#include <algorithm>
#include <iterator>

#include "app/startup/ArgumentText.h"
#include "platform/base/QuotedText.h"
#include "platform/base/TextTools.h"

namespace corvalen::app {

namespace {

using Kind = ScriptCommand::Kind;
using platform::QuotedText;
using platform::TextTools;

// These limits are also written out by hand in the messages of ReadWait and ReadFrames, so a
// change to either number has to be made there too.
constexpr double MaxSeconds = 1.0e7;
constexpr long long MaxFrames = 1'000'000'000LL;
constexpr double MaxCoordinate = 100000.0;

// The words are views into the line, so they hold only as long as the script's text does; a reader
// that keeps one copies it into a string.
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
        // Blanks at the end of a line leave end equal to i, and no empty word is added for them.
        if (end > i) {
            words.push_back(line.substr(i, end - i));
        }
        i = end;
    }
    return words;
}

// A line's words, its first the verb.
using Line = std::vector<std::string_view>;

// "VERB takes USAGE" unless the line has exactly this many words after its verb.
std::string Arguments(const Line& words, std::size_t count, const char* usage) {
    // The verb is counted too: "wait 1 2" has three words where a count of 1 needs two, so it gets
    // the message.
    return words.size() == count + 1 ? "" : QuotedText::Of(words[0]) + " takes " + usage;
}

// The word count is checked before words[1] is touched, and the command is filled in only once the
// value has parsed. The unnamed parameter is there because the readers in Verbs share one
// signature.
std::string ReadWait(const Line& words, std::string_view, ScriptCommand& command) {
    if (auto wrong = Arguments(words, 1, "a number of seconds, as in \"wait 2.5\""); !wrong.empty()) {
        return wrong;
    }
    const auto seconds = ArgumentText::ParseDecimal(words[1], MaxSeconds);
    if (!seconds) {
        return "\"wait\" takes a number of seconds from 0 to 10000000, not " + QuotedText::Of(words[1]);
    }
    command.kind = Kind::Wait;
    command.seconds = *seconds;
    return {};
}

std::string ReadFrames(const Line& words, std::string_view, ScriptCommand& command) {
    if (auto wrong = Arguments(words, 1, "a whole number of frames, as in \"frames 60\""); !wrong.empty()) {
        return wrong;
    }
    const auto frames = ArgumentText::ParseWhole(words[1], MaxFrames);
    if (!frames) {
        return "\"frames\" takes a whole number of frames from 0 to 1000000000, not " + QuotedText::Of(words[1]);
    }
    command.kind = Kind::Frames;
    command.frames = *frames;
    return {};
}

std::string ReadKey(const Line& words, std::string_view, ScriptCommand& command) {
    // The key names are listed by hand here and in the message below, so a newly accepted key
    // needs adding to both.
    if (auto wrong = Arguments(words, 1, "a key name: A to Z, 0 to 9, Space, Left, Right, Up, Down, Escape or F11");
        !wrong.empty()) {
        return wrong;
    }
    const auto key = platform::KeyFromName(words[1]);
    if (!key) {
        return "unknown key " + QuotedText::Of(words[1]) +
               "; the keys are A to Z, 0 to 9, Space, Left, Right, Up, Down, Escape and F11";
    }
    command.kind = Kind::Key;
    command.key = *key;
    return {};
}

// tap X Y in canvas units, or joystick X Y as a deflection from -1 to 1.
template <Kind PointKind>
std::string ReadPoint(const Line& words, std::string_view, ScriptCommand& command) {
    // One reader serves both verbs: this flag picks the wording and the limit, 100000 for a tap
    // and 1 for a deflection.
    constexpr bool tap = PointKind == Kind::Tap;
    if (auto wrong = Arguments(
            words, 2, tap ? "canvas coordinates, as in \"tap 540 960\"" : "a deflection, as in \"joystick 0.5 -1\"");
        !wrong.empty()) {
        return wrong;
    }
    const double limit = tap ? MaxCoordinate : 1.0;
    const auto x = ArgumentText::ParseDecimal(words[1], limit, true);
    const auto y = ArgumentText::ParseDecimal(words[2], limit, true);
    if (!x || !y) {
        return tap ? "\"tap\" takes two numbers (canvas units, 1080 x 1920), as in \"tap 540 960\""
                   : "\"joystick\" takes two numbers from -1 to 1, as in \"joystick 0.5 -1\"";
    }
    command.kind = PointKind;
    command.x = *x;
    command.y = *y;
    return {};
}

// A control's name is the rest of the line, spaces within it kept.
std::string ReadPress(const Line& words, std::string_view line, ScriptCommand& command) {
    // Only a missing name is refused, since a name with spaces in it splits into several words.
    if (words.size() < 2) {
        return "\"press\" takes the name of a control, as in \"press TicketBuy\"";
    }
    command.kind = Kind::Press;
    // Parse hands over a trimmed line, so the verb sits at its very start and cutting its length
    // leaves the rest. Taking the name from the line and not from the words keeps inner spacing:
    // "press Big  Button" gives "Big  Button" with both spaces.
    command.text = std::string(TextTools::Trim(line.substr(words[0].size())));
    return {};
}

std::string ReadFocus(const Line& words, std::string_view, ScriptCommand& command) {
    // The size test comes first so that words[1] is read only when it exists.
    if (words.size() != 2 || (words[1] != "lost" && words[1] != "gained")) {
        return "\"focus\" takes \"lost\" or \"gained\"";
    }
    command.kind = words[1] == "lost" ? Kind::FocusLost : Kind::FocusGained;
    return {};
}

std::string ReadVideo(const Line& words, std::string_view, ScriptCommand& command) {
    if (words.size() != 2 || (words[1] != "finished" && words[1] != "skipped" && words[1] != "failed")) {
        return "\"video\" takes \"finished\", \"skipped\" or \"failed\"";
    }
    command.kind = Kind::Video;
    // The three results share one kind and are told apart by this text, unlike focus, whose two
    // words become two kinds.
    command.text = std::string(words[1]);
    return {};
}

// pause, resume, quit and dump, which take nothing.
template <Kind BareKind>
std::string ReadBare(const Line& words, std::string_view, ScriptCommand& command) {
    if (auto wrong = Arguments(words, 0, "nothing"); !wrong.empty()) {
        return wrong;
    }
    command.kind = BareKind;
    return {};
}

// Each verb and how its line is read: the problem with it, or empty when the command is filled in.
struct Verb {
    std::string_view name;
    std::string (*read)(const Line& words, std::string_view line, ScriptCommand& command);
};

// Names are matched exactly, so "Wait" is an unknown command. A verb added here also has to be
// added to Summary, which is written by hand.
constexpr Verb Verbs[] = {
    {"wait", ReadWait},
    {"frames", ReadFrames},
    {"key", ReadKey},
    {"tap", ReadPoint<Kind::Tap>},
    {"joystick", ReadPoint<Kind::Joystick>},
    {"press", ReadPress},
    {"focus", ReadFocus},
    {"video", ReadVideo},
    {"pause", ReadBare<Kind::Pause>},
    {"resume", ReadBare<Kind::Resume>},
    {"quit", ReadBare<Kind::Quit>},
    {"dump", ReadBare<Kind::Dump>},
};

// The text's lines, the last one included whether or not a newline ends it.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // The <= lets a start equal to the size through once more: "a\n" gives "a" and an empty line,
    // and an empty text gives one empty line, which Parse skips. After a last line without a
    // newline, start is size + 1 and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

const char* Script::Summary() {
    return "wait SECONDS | frames N | key NAME | tap X Y | press CONTROL | joystick X Y | pause | resume | "
           "focus lost | focus gained | quit | video finished|skipped|failed | dump";
}

// Splits the text into lines, picks each line's reader by its first word and stops at the first
// problem, so the error names the earliest bad line.
Script::Parsed Script::Parse(std::string_view text) {
    Parsed parsed;
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t index = 0; index < lines.size() && parsed.Ok(); ++index) {
        const std::string_view line = TextTools::Trim(lines[index]);
        // A '#' counts only at the start of the trimmed line: "pause # now" is three words and is
        // refused, and after press it becomes part of the control's name.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const Line words = Words(line);
        ScriptCommand command;
        command.line = static_cast<int>(index) + 1;
        const auto verb = std::find_if(std::begin(Verbs), std::end(Verbs),
                                       [&words](const Verb& known) { return known.name == words[0]; });
        // The end of the table is tested first because there is no reader to call there.
        const std::string problem =
            verb == std::end(Verbs) ? "unknown command " + QuotedText::Of(words[0]) + "; the commands are: " + Summary()
                                    : verb->read(words, line, command);
        if (!problem.empty()) {
            parsed.error = "line " + std::to_string(command.line) + ": " + problem;
        } else {
            parsed.commands.push_back(std::move(command));
        }
    }
    // A script is taken whole or not at all: commands read before the bad line are dropped, so
    // none of them can run.
    if (!parsed.Ok()) {
        parsed.commands.clear();
    }
    return parsed;
}

}  // namespace corvalen::app
