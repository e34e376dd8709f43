// Start-up and shut-down around the frame loop. A quit (the run's end, Ctrl+C or SIGTERM) is delivered
// to the game like a phone's quit, so every saver writes, and then the store is flushed once more.
#include "app/Application.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/Culture.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SqlitePreferencesBackend.h"
#include "platform/headless/HeadlessRunner.h"

namespace corvalen::app {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }

void Say(const std::string& line) { std::fprintf(stderr, "corvalen: %s\n", line.c_str()); }

// Steps with the real clock at about 60 frames per second until a stop is requested.
void RunInRealTime(platform::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(16'667);
    auto last = Clock::now();
    auto next = last + frame;
    while (stopRequested == 0) {
        std::this_thread::sleep_until(next);
        const auto now = Clock::now();
        engine.Step(std::chrono::duration<float>(now - last).count());
        last = now;
        next += frame;
        if (next < now) {
            next = now + frame;  // after a stall, do not rush to catch up
        }
    }
}

}  // namespace

int Application::Run(const Options& options) {
    platform::Engine engine;

    const platform::Culture& culture =
        options.culture ? *platform::Culture::Find(*options.culture) : platform::Culture::FromEnvironment();
    engine.SetCulture(culture);

    platform::DataDirectory folder = platform::DataDirectory::Prepare(options.dataDir);
    if (!folder.Ok()) {
        Say(folder.Error());
        return ExitFailure;
    }
    engine.SetPreferences(std::make_unique<platform::Preferences>(
        std::make_unique<platform::SqlitePreferencesBackend>(folder.StoreFile())));

    if (options.scene) {
        if (!engine.Scenes().IsRegistered(*options.scene)) {
            std::string known;
            for (const auto& name : engine.Scenes().RegisteredNames()) {
                known += (known.empty() ? "" : ", ") + name;
            }
            Say("there is no scene \"" + *options.scene + "\"; the scenes are: " +
                (known.empty() ? std::string("(none in this build)") : known));
            return ExitUsage;
        }
        engine.Scenes().LoadSceneAsync(*options.scene);
    }

    if (!options.headless) {
        Say("this build has no window yet; running headless (pass --headless to say so)");
    }

    stopRequested = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    platform::HeadlessRunner runner(engine);
    if (options.frames) {
        runner.RunFrames(*options.frames);
    } else if (options.seconds) {
        runner.RunSeconds(*options.seconds);
    } else {
        RunInRealTime(engine);
    }

    engine.NotifyQuit();
    const bool saved = engine.Prefs().Flush();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (!saved) {
        Say("the game could not be saved to " + folder.StoreFile() + " (the log above says why)");
        return ExitFailure;
    }
    return ExitOk;
}

}  // namespace corvalen::app
