// Command by command. An input command queues the input and runs the frame that sees it; a tap is a touch
// down in one frame and up in the next, as a finger would make it.
#include "app/script/ScriptRunner.h"

#include "platform/base/QuotedText.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/headless/HeadlessRunner.h"

namespace corvalen::app {

using Kind = ScriptCommand::Kind;

// The engine is held by reference and the output as a plain pointer that is not closed here, so
// both must outlive the runner.
ScriptRunner::ScriptRunner(platform::Engine& engine, Hooks hooks, std::FILE* out)
    : engine_(engine), hooks_(std::move(hooks)), out_(out) {}

// Execute reports a failure as text without a line number, and the number is put in front here.
// The first failure ends the run, but what earlier commands did to the game stays.
std::string ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (hooks_.stop && hooks_.stop()) {
            stopped_ = true;
            break;
        }
        const std::string problem = Execute(command);
        if (!problem.empty()) {
            return "line " + std::to_string(command.line) + ": " + problem;
        }
        // Quit sets one flag, a wait or frames command cut short sets the other. Both end with the
        // empty text of success, so a caller tells them apart through QuitRequested and Stopped.
        if (quit_ || stopped_) {
            break;
        }
    }
    return {};
}

// Down and up use the same touch id and point, with a frame stepped between them so they don't
// land in one frame. A tap therefore advances the game by two frames: a tap and then "frames 58"
// make 60 frames, one second.
void ScriptRunner::TapScreen(double x, double y) {
    const platform::Vector2 point{static_cast<float>(x), static_cast<float>(y)};
    engine_.GetInput().QueueTouchDown(0, point);
    engine_.Step(FrameStep);
    engine_.GetInput().QueueTouchUp(0, point);
    engine_.Step(FrameStep);
}

void ScriptRunner::TapCanvas(double x, double y) {
    // Canvas units to screen pixels through the topmost canvas (the same on a headless screen).
    platform::Vector2 point{static_cast<float>(x), static_cast<float>(y)};
    // With no canvas at all the point is taken as screen pixels unchanged.
    if (const platform::Canvas* top = platform::UiSystem::Of(engine_).TopCanvas()) {
        point = top->CanvasToScreen(point);
    }
    TapScreen(point.x, point.y);
}

// Both checks come before any input is queued, so a press that fails runs no frame.
std::string ScriptRunner::Press(const std::string& control) {
    platform::UiSystem& ui = platform::UiSystem::Of(engine_);
    const auto centre = ui.ScreenCentreOf(control);
    if (!centre) {
        return "there is no visible control named " + platform::QuotedText::Of(control) +
               " (the dump's labels and the README list the control names)";
    }
    // A control under an open window's backdrop is shown but cannot be reached, as for a player.
    if (const platform::SceneObject* cover = ui.CoverOf(*ui.FindElement(control))) {
        return "the control " + platform::QuotedText::Of(control) + " is covered by " +
               platform::QuotedText::Of(cover->Name()) + "; close the window over it first";
    }
    // The centre is already in screen pixels; going through TapCanvas would convert it a second
    // time.
    TapScreen(centre->x, centre->y);
    return {};
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    platform::HeadlessRunner runner(engine_, FrameStep, hooks_.stop);
    switch (command.kind) {
        case Kind::Wait:
            runner.RunSeconds(command.seconds);
            // The runner is local to this call, so its answer is copied out for Run to see.
            stopped_ = runner.Stopped();
            return {};
        case Kind::Frames:
            runner.RunFrames(command.frames);
            stopped_ = runner.Stopped();
            return {};
        case Kind::Key:
            // Unlike a tap, down and up are queued together and one frame takes both.
            engine_.GetInput().QueueKeyDown(command.key);
            engine_.GetInput().QueueKeyUp(command.key);
            engine_.Step(FrameStep);
            return {};
        case Kind::Tap:
            TapCanvas(command.x, command.y);
            return {};
        case Kind::Press:
            return Press(command.text);
        case Kind::Joystick:
            // The hook is tested first because calling an empty std::function throws.
            if (!hooks_.setJoystick || !hooks_.setJoystick(command.x, command.y)) {
                return "this scene has no joystick to move";
            }
            engine_.Step(FrameStep);
            return {};
        case Kind::Pause:
            engine_.NotifyPause(true);
            return {};
        case Kind::Resume:
            engine_.NotifyPause(false);
            return {};
        case Kind::FocusLost:
            engine_.NotifyFocus(false);
            return {};
        case Kind::FocusGained:
            engine_.NotifyFocus(true);
            return {};
        case Kind::Quit:
            // Only a flag: Run leaves its loop once this returns.
            quit_ = true;
            return {};
        case Kind::Video:
            if (!hooks_.answerVideo || !hooks_.answerVideo(command.text)) {
                return "no rewarded video is playing to answer \"" + command.text + "\"";
            }
            engine_.Step(FrameStep);
            return {};
        case Kind::Dump:
            if (hooks_.dump) {
                const std::string line = hooks_.dump();
                std::fprintf(out_, "%s\n", line.c_str());
                // Flushed at each dump, so a reader on a pipe gets the line while the script still
                // runs.
                std::fflush(out_);
            }
            return {};
    }
    return {};
}

}  // namespace corvalen::app
