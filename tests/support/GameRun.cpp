// Runs of the executable. The shell line is `env -i` and what it keeps, then the program with the test's words,
// so a test writes its arguments as a player types them, quotes and all.
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <thread>

#include "support/TempFolder.h"

namespace corvalen::testing {

namespace fs = std::filesystem;

namespace {

// A sanitizer build's options go along, so a run keeps the leak check, or the lack of it, that its test has.
std::string SanitizerOptions() {
    std::string kept;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            kept += std::string(" ") + name + "='" + value + "'";
        }
    }
    return kept;
}

}  // namespace

std::string RunOptions::GameProgram() { return std::string("'") + CORVALEN_EXECUTABLE + "'"; }

std::string RunOptions::WebModuleProgram(const std::string& module) {
    const char* path = std::getenv("PATH");
    return std::string("PATH='") + (path != nullptr ? path : "/usr/bin:/bin") + "' node '" + module + "'";
}

GameProcess::GameProcess(const fs::path& folder, const std::string& args, const RunOptions& options)
    : out_(folder / (options.name + ".out")),
      err_(folder / (options.name + ".err")),
      patience_(options.patience),
      process_([&] {
          // An earlier run's output would pass for this one's until the shell empties it.
          std::error_code ignored;
          fs::remove(out_, ignored);
          fs::remove(err_, ignored);
          const fs::path in = folder / (options.name + ".in");
          TempFolder::Write(in, options.input);
          command_ = "env -i HOME='" + folder.string() + "'" + SanitizerOptions() + " " + options.environment + " " +
                     options.program + " " + args + " <'" + in.string() + "' >'" + out_.string() + "' 2>'" +
                     err_.string() + "'";
          return command_;
      }()) {}

std::string GameProcess::Out() const { return TempFolder::Read(out_); }

std::string GameProcess::Err() const { return TempFolder::Read(err_); }

bool GameProcess::WaitFor(const fs::path& file, const std::string& text) const {
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    while (TempFolder::Read(file).find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return TempFolder::Read(file).find(text) != std::string::npos;
}

Outcome GameProcess::Finish() {
    if (process_.Pid() <= 0) {
        ADD_FAILURE() << "the game could not be started: " << command_;
        return {};
    }
    ShellProcess::Ending ending = process_.Wait(patience_);
    if (!ending.ended) {
        ADD_FAILURE() << "the game did not end within " << patience_.count() << " s and was killed: " << command_;
        process_.Signal(SIGKILL);
        ending = process_.Wait(patience_);
    }
    Outcome outcome;
    outcome.exitCode = ending.signal == 0 ? ending.exitCode : -1;
    outcome.signal = ending.signal;
    outcome.out = Out();
    outcome.err = Err();
    return outcome;
}

Outcome RunGame(const fs::path& folder, const std::string& args, const RunOptions& options) {
    return GameProcess(folder, args, options).Finish();
}

std::string WebBuildMissing(const fs::path& file, const std::string& what) {
    if (std::system("node --version >/dev/null 2>&1") != 0) {
        return "node is not on PATH, so the web build cannot run here: install it (scripts/install-deps.sh --web)";
    }
    if (!fs::exists(file)) {
        return "the web build's " + what + " " + file.string() +
               " is not built: scripts/web.sh build makes it (with emscripten, which scripts/install-deps.sh --web "
               "installs); CI builds it before these tests";
    }
    return "";
}

}  // namespace corvalen::testing
