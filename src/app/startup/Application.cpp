// Start-up and shut-down around the frame loop, in the window (the default) or headless. A quit (the run's end,
// the window closed or taken away by the display server, Ctrl+C or SIGTERM, in any mode) is delivered to the game
// like a phone's quit, so every saver writes, and then the store is flushed once more; while it plays, the game is
// saved every half minute as well. One game runs per data folder.
#include "app/startup/Application.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/saves/DesktopSaveCode.h"
#include "app/saves/DesktopSaveTransfer.h"
#include "app/script/GameStateDump.h"
#include "app/startup/GameStart.h"
#include "app/startup/MessageLine.h"
#include "app/saves/RunningGameSave.h"
#include "app/saves/SavedGameStart.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "app/startup/StopSignals.h"
#include "platform/locale/Culture.h"
#include "creative/ControllerKreo.h"
#include "platform/services/FileLocalNotifications.h"
#include "platform/ui/Joystick.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/core/ManualClock.h"
#include "services/AdsController.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DataFolderLock.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/QuotedText.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "platform/headless/HeadlessRunner.h"
#ifndef __EMSCRIPTEN__
// The web build has no SDL: its node module runs headless only, and the page has an entry of its own.
#include "platform/sdl/SdlBackend.h"
#endif

namespace corvalen::app {

namespace {

// Whatever a line holds, it stays one line on the terminal.
void Say(const std::string& line) { MessageLine::Say(line); }

constexpr std::size_t MaxScriptBytes = 4 * 1024 * 1024;

// The script's text, or an error naming the file and the reason.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
    std::FILE* file = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read the script " + MessageLine::Path(path) + ": " + std::strerror(errno);
        return false;
    }
    char buffer[65536];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, read);
        if (text.size() > MaxScriptBytes) {
            error = "the script " + MessageLine::Path(path) + " is larger than 4 MiB; split it";
            break;
        }
    }
    const bool failed = std::ferror(file) != 0;
    if (file != stdin) {
        std::fclose(file);
    }
    if (failed && error.empty()) {
        error = "cannot read the script " + MessageLine::Path(path);
    }
    return error.empty();
}

#ifndef __EMSCRIPTEN__
// Plays in the window on the real clock until it is closed or a stop signal comes, or for the frames or the
// seconds of game time asked for. Once the start-up scene has opened a world it says so, once.
void RunInWindow(platform::SdlBackend& window, platform::Engine& engine, const Options& options) {
    const double start = engine.GetTime().TimeSinceStart();
    long long frames = 0;
    bool announced = false;
    while (!StopSignals::Requested()) {
        if ((options.frames && frames >= *options.frames) ||
            (options.seconds && engine.GetTime().TimeSinceStart() - start >= *options.seconds)) {
            break;
        }
        if (!window.RunFrame()) {
            break;
        }
        ++frames;
        if (!announced && GameStart::WorldOpened(engine)) {
            announced = true;
            Say("playing; close the window (or press Ctrl+C) to save and quit");
        }
    }
}
#endif

// Plays the script once the game has started: the start-up scene has opened its world and that world has run its
// first frame. Returns the problem that stopped it (empty when every line ran); quit says whether it ended the game.
std::string PlayScript(platform::Engine& engine, platform::HeadlessRunner& runner, platform::LocalRewardedVideo& video,
                       const Script::Parsed& script, bool& quit) {
    GameStart::RunUntilWorldOpened(engine, [&runner] {
        if (runner.Stopped()) {
            return false;
        }
        runner.RunFrames(1);
        return true;
    });
    ScriptRunner::Hooks hooks;
    hooks.dump = [&engine] { return GameStateDump::Json(engine); };
    hooks.setJoystick = [&engine](double x, double y) {
        platform::Joystick* stick = platform::Joystick::Find(engine, ControllerKreo::CameraViewJoystick);
        if (stick == nullptr) {
            return false;
        }
        stick->SetDeflection({static_cast<float>(x), static_cast<float>(y)});
        return true;
    };
    hooks.answerVideo = [&video](const std::string& result) {
        return result == "finished" ? video.Finish() : result == "skipped" ? video.Skip() : video.Fail();
    };
    hooks.stop = &StopSignals::Requested;
    ScriptRunner player(engine, hooks, stdout);
    const std::string problem = player.Run(script.commands);
    quit = problem.empty() && player.QuitRequested();
    return problem;
}

}  // namespace

int Application::ListReminders(const Options& options) {
    const platform::DataDirectory folder = platform::DataDirectory::Choose(options.dataDir);
    if (!folder.Ok()) {
        Say(folder.Error());
        return ExitFailure;
    }
    std::vector<std::string> lines;
    std::string error;
    if (!platform::FileLocalNotifications::List(folder.Path(), lines, error)) {
        Say(error);
        return ExitFailure;
    }
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
    }
    if (lines.empty()) {
        std::printf("no reminders are pending\n");
    }
    return ExitOk;
}

int Application::Run(const Options& options) {
    // The script is read and checked before anything runs, so a bad line changes nothing.
    Script::Parsed script;
    if (options.script) {
        std::string text;
        std::string error;
        if (!ReadScript(*options.script, text, error)) {
            Say(error);
            return ExitUsage;
        }
        script = Script::Parse(text);
        if (!script.Ok()) {
            Say("script " + script.error);
            return ExitUsage;
        }
    }

    // Declared before the engine, so the folder stays locked until the engine has closed the store.
    platform::DataFolderLock lock;
    platform::Engine engine;
    if (options.startTime) {
        engine.SetClock(std::make_unique<platform::ManualClock>(*options.startTime, true));
    }
    if (options.seed) {
        engine.GetRandom().Seed(*options.seed);
    }

    const platform::Culture& culture =
        options.culture ? *platform::Culture::Find(*options.culture) : platform::Culture::FromEnvironment();
    engine.SetCulture(culture);

    // A headless run's screen, for layouts at any size; a window's is its drawable.
    if (options.headless && options.screenWidth && options.screenHeight) {
        engine.GetScreen().SetSize(*options.screenWidth, *options.screenHeight);
    }

    // The window opens before the saved game is touched, so a machine that cannot show one changes nothing.
#ifdef __EMSCRIPTEN__
    if (!options.headless) {
        Say("this build runs headless only: add --headless (the game with a screen is the web page, "
            "build/web/dist/index.html)");
        return ExitUsage;
    }
#else
    std::unique_ptr<platform::SdlBackend> window;
    if (!options.headless) {
        platform::SdlBackendSettings settings;
        settings.window.allowWithoutDisplay = options.screenshot.has_value();
        settings.sound = !options.screenshot;
        if (options.screenWidth && options.screenHeight) {
            settings.window.width = *options.screenWidth;
            settings.window.height = *options.screenHeight;
        }
        std::string error;
        window = platform::SdlBackend::Open(engine, settings, error);
        if (!window) {
            Say(error);
            return ExitFailure;
        }
    }
#endif

    platform::DataDirectory folder = platform::DataDirectory::Prepare(options.dataDir);
    if (!folder.Ok()) {
        Say(folder.Error());
        return ExitFailure;
    }
    // Before the store is opened: a second copy on this folder stops here, and the first copy's game and store
    // are left exactly as they are.
    lock = platform::DataFolderLock::Acquire(folder.Path());
    if (!lock.Held()) {
        Say(lock.Error());
        return ExitFailure;
    }
    // The store's own lines about a damaged file are already in the log, which is this terminal.
    SavedGameStart::Opened opened = SavedGameStart::Open(folder.StoreFile());
    if (!opened.store) {
        Say(opened.failure);
        return ExitFailure;
    }
    if (!opened.backupFailure.empty()) {
        Say(opened.backupFailure);
    }
    platform::SqlitePreferencesBackend& sqliteStore = *opened.file;
    engine.SetPreferences(std::make_unique<platform::Preferences>(std::move(opened.store)));
    // The settings window exports to and imports from a file beside the store.
    engine.AddService<platform::SaveTransferService>(
        std::make_shared<DesktopSaveTransfer>(engine, sqliteStore, folder.Path()));
#ifndef __EMSCRIPTEN__
    // And carries the game as a save code: the clipboard, and TO PHONE's QR code of the web version's address.
    engine.AddService<platform::SaveCodeService>(DesktopSaveCode::Make(engine, sqliteStore, !options.headless));
#endif
    // A crash or a kill then costs at most half a minute of play.
    RunningGameSave::KeepSaving(engine);
#ifndef __EMSCRIPTEN__
    if (window) {
        // A window the display server takes away is saved as a closed one is; the program then ends with 1, since
        // the run failed from outside.
        window->Window().SetLastSave([&engine](const std::string& reason) {
            engine.NotifyQuit();
            Say(engine.Prefs().Flush()
                    ? "the game's window is gone (" + reason + "); the game was saved: start it again to play on"
                    : "the game's window is gone (" + reason +
                          ") and the game could not be saved (the log above says why)");
        });
    }
#endif

    // The outside services' desktop stand-ins: they send nothing anywhere. Reminders are kept in a file
    // beside the store, so `corvalen --list-reminders` can show them after the game has closed.
    const auto video = GameStart::AddLocalServices(
        engine, std::make_shared<platform::FileLocalNotifications>(folder.Path(), engine.GetClock()));
    if (options.adGameId) {
        AdsController::SetConfiguredGameId(*options.adGameId);
    } else if (const char* fromEnvironment = std::getenv("CORVALEN_AD_GAME_ID");
               fromEnvironment != nullptr && *fromEnvironment != '\0') {
        AdsController::SetConfiguredGameId(fromEnvironment);
    }

    if (!GameStart::LoadFirstScene(engine, options.scene)) {
        const std::string known = GameStart::KnownScenes(engine);
        Say("there is no scene " + platform::QuotedText::Of(*options.scene) +
            "; the scenes are: " + (known.empty() ? std::string("(none in this build)") : known));
        return ExitUsage;
    }

    // From here a stop signal ends any run between two frames, and the game is saved as at any quit.
    const StopSignals stopSignals;
    platform::HeadlessRunner runner(engine, platform::HeadlessRunner::DefaultStep, &StopSignals::Requested);
    bool quit = false;
    if (options.script) {
        const std::string problem = PlayScript(engine, runner, *video, script, quit);
        if (!problem.empty()) {
            Say("script " + problem);
            return ExitUsage;  // a failed run saves nothing more
        }
    }
    std::string screenshotError;
    if (quit) {
        // The script ended the game.
        if (options.screenshot) {
            screenshotError = "the script quit before the screenshot was drawn; leave out its quit line";
        }
#ifndef __EMSCRIPTEN__
    } else if (options.screenshot && window) {
        // Fixed steps, so the same command draws the same picture.
        runner.RunFrames(*options.frames - 1);
        window->CaptureNextFrame();
        if (runner.RunFrames(1) == 1) {
            window->Captured().WritePng(*options.screenshot, screenshotError);
        } else {
            screenshotError = std::string("the run was stopped by ") + StopSignals::Name(StopSignals::Signal()) +
                              " before the screenshot was drawn";
        }
    } else if (window) {
        if (options.frames || options.seconds || !options.script) {
            RunInWindow(*window, engine, options);
        }
#endif
    } else if (options.frames) {
        runner.RunFrames(*options.frames);
    } else if (options.seconds) {
        runner.RunSeconds(*options.seconds);
    } else if (!options.script) {
        runner.RunInRealTime();
    }

    engine.NotifyQuit();
    const bool saved = engine.Prefs().Flush();
    if (!saved) {
        Say("the game could not be saved to " + folder.StoreFile() + " (the log above says why)");
        return ExitFailure;
    }
    if (!screenshotError.empty()) {
        Say(screenshotError);
        return ExitFailure;
    }
    return ExitOk;
}

}  // namespace corvalen::app
