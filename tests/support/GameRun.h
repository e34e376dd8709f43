// The executable run as a player's shell would run it, for the end-to-end tests: a clean environment apart from
// HOME, the sanitizers' options of a sanitizer build and what the test names; its standard input from a text of
// the test's, its output and errors caught in files of the test's folder; and a run that hangs is killed after a
// while and fails the test instead of holding it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "support/ShellProcess.h"

namespace corvalen::testing {

// Generous: it bounds a hang, it does not time the game.
inline constexpr std::chrono::seconds RunPatience{90};

struct Outcome {
    int exitCode = -1;  // -1 when a signal ended the run, or it outlived its patience and was killed
    std::string out;
    std::string err;
    int signal = 0;  // the signal that ended the run, 0 when it exited
};

// What a run is given beside its arguments, set by name: RunOptions().WithEnvironment("SDL_VIDEODRIVER=dummy").
struct RunOptions {
    // NAME='value' words for the run's environment.
    std::string environment;
    // The run's standard input; nothing (an empty text) by default.
    std::string input;
    // The program's words, quoted for the shell: the game this build made unless named.
    std::string program = GameProgram();
    // The files the run's output lands in, in the test's folder: NAME.out, NAME.err (and NAME.in for the input).
    std::string name = "run";
    std::chrono::seconds patience = RunPatience;

    RunOptions& WithEnvironment(std::string words) { return environment = std::move(words), *this; }
    RunOptions& WithInput(std::string text) { return input = std::move(text), *this; }
    RunOptions& WithProgram(std::string words) { return program = std::move(words), *this; }
    RunOptions& WithName(std::string files) { return name = std::move(files), *this; }
    RunOptions& WithPatience(std::chrono::seconds bound) { return patience = bound, *this; }

    static std::string GameProgram();
    // The web build's node module, run by node from the PATH the tests were given.
    static std::string WebModuleProgram(const std::string& module);
};

// A game started in the background, with HOME at the test's folder; killed and reaped should it outlive the test.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& folder, const std::string& args, const RunOptions& options = {});

    pid_t Pid() const { return process_.Pid(); }
    // What the game has written so far.
    std::string Out() const;
    std::string Err() const;
    // Wait, the run's patience at the most, until its standard output or error holds the text; whether it does.
    bool WaitForOut(const std::string& text) const { return WaitFor(out_, text); }
    bool WaitForErr(const std::string& text) const { return WaitFor(err_, text); }

    void Signal(int signal) const { process_.Signal(signal); }
    // Waits for the game to end and takes what it wrote. One that outlives its patience is killed, and fails the
    // test with the command that hung.
    Outcome Finish();

private:
    bool WaitFor(const std::filesystem::path& file, const std::string& text) const;

    std::string command_;
    std::filesystem::path out_;
    std::filesystem::path err_;
    std::chrono::seconds patience_;
    ShellProcess process_;
};

// Runs the game to its end.
Outcome RunGame(const std::filesystem::path& folder, const std::string& args, const RunOptions& options = {});

// Why node cannot run the web build's file here, for a test to skip with: node is not on PATH, or the web build has
// not made the file (what says which it is). Empty when it can.
std::string WebBuildMissing(const std::filesystem::path& file, const std::string& what);

}  // namespace corvalen::testing
