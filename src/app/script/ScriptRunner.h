// Plays a parsed script against the running game, as a player would: keys and taps go through the real
// input, hit test and ray casts; time advances in frames of 1/60 s.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/script/Script.h"

namespace corvalen::platform {
class Engine;
}

namespace corvalen::app {

class ScriptRunner {
public:
    static constexpr float FrameStep = 1.0f / 60.0f;

    // What the runner cannot do through the engine alone; a hook that is empty or answers false makes its
    // command fail with a clear message.
    struct Hooks {
        std::function<bool(const std::string& result)> answerVideo;
        std::function<bool(double x, double y)> setJoystick;
        std::function<std::string()> dump;
        // Asked before every command and every frame; true ends the run there, as a quit would.
        std::function<bool()> stop;
    };

    ScriptRunner(platform::Engine& engine, Hooks hooks, std::FILE* out);

    // Runs the commands in order. Returns an empty text when the script ran to its end (or to "quit", or
    // was stopped), otherwise "line N: ..." naming the command that could not be carried out.
    std::string Run(const std::vector<ScriptCommand>& commands);
    bool QuitRequested() const { return quit_; }
    // Whether the stop hook ended the run before its end.
    bool Stopped() const { return stopped_; }

private:
    std::string Execute(const ScriptCommand& command);
    void TapScreen(double x, double y);
    // A tap at a point in the topmost canvas's units.
    void TapCanvas(double x, double y);
    // A tap at the centre of the named control; the problem when it is not shown or is covered, else empty.
    std::string Press(const std::string& control);

    platform::Engine& engine_;
    Hooks hooks_;
    std::FILE* out_;
    bool quit_ = false;
    bool stopped_ = false;
};

}  // namespace corvalen::app
