// A play script: one command a line, read whole before anything runs, so a bad line stops the run before
// the game has done (or saved) anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Key.h"

namespace corvalen::app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Key,
        Tap,
        Press,
        Joystick,
        Pause,
        Resume,
        FocusLost,
        FocusGained,
        Quit,
        Video,
        Dump
    };
    Kind kind = Kind::Dump;
    int line = 0;
    double seconds = 0.0;
    long long frames = 0;
    platform::Key key = platform::Key::A;
    double x = 0.0;
    double y = 0.0;
    std::string text;  // the control of press, the result of video
};

class Script {
public:
    struct Parsed {
        std::vector<ScriptCommand> commands;
        // Empty when every line is good; otherwise "line N: what is wrong and what is accepted".
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    static Parsed Parse(std::string_view text);
    // Every command's form, on one line: the unknown-command message lists them.
    static const char* Summary();
};

}  // namespace corvalen::app
