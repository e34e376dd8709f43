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

// What the run does in the window, and what only the desktop has. The node module's build has no SDL: it runs
// headless only (the page has an entry of its own), and carries no save code.
#ifdef __EMSCRIPTEN__
class RunWindow {
public:
    // Refuses a run that asks for a window, before the saved game is touched. Returns the exit code of that refusal
    // (said here), or ExitOk.
    int Open(platform::Engine&, const Options& options) {
        if (options.headless) {
            return Application::ExitOk;
        }
        Say("this build runs headless only: add --headless (the game with a screen is the web page, "
            "build/web/dist/index.html)");
        return Application::ExitUsage;
    }
    void AddSaveCode(platform::Engine&, platform::SqlitePreferencesBackend&, const Options&) {}
    void SaveWhenTakenAway(platform::Engine&) {}
    // There is no window to play in: the run plays headless.
    bool Play(platform::Engine&, platform::HeadlessRunner&, const Options&, std::string&) { return false; }
};
#else
class RunWindow {
public:
    // Opens the window unless the run is headless. Returns ExitFailure when it cannot (said here), or ExitOk.
    int Open(platform::Engine& engine, const Options& options) {
        if (options.headless) {
            return Application::ExitOk;
        }
        platform::SdlBackendSettings settings;
        settings.window.allowWithoutDisplay = options.screenshot.has_value();
        settings.sound = !options.screenshot;
        if (options.screenWidth && options.screenHeight) {
            settings.window.width = *options.screenWidth;
            settings.window.height = *options.screenHeight;
        }
        std::string error;
        sdl_ = platform::SdlBackend::Open(engine, settings, error);
        if (!sdl_) {
            Say(error);
            return Application::ExitFailure;
        }
        return Application::ExitOk;
    }

    // The game carried as a save code: the clipboard (with a window), and TO PHONE's QR code of the web
    // version's address.
    void AddSaveCode(platform::Engine& engine, platform::SqlitePreferencesBackend& store, const Options& options) {
        engine.AddService<platform::SaveCodeService>(DesktopSaveCode::Make(engine, store, !options.headless));
    }

    // A window the display server takes away is saved as a closed one is; the program then ends with 1, since the
    // run failed from outside.
    void SaveWhenTakenAway(platform::Engine& engine) {
        if (!sdl_) {
            return;
        }
        sdl_->Window().SetLastSave([&engine](const std::string& reason) {
            engine.NotifyQuit();
            Say(engine.Prefs().Flush()
                    ? "the game's window is gone (" + reason + "); the game was saved: start it again to play on"
                    : "the game's window is gone (" + reason +
                          ") and the game could not be saved (the log above says why)");
        });
    }

    // Plays the rest of the run in the window: the screenshot's frames, or the frames, the seconds or the real time
    // asked for. False when there is no window, and the run plays headless.
    bool Play(platform::Engine& engine, platform::HeadlessRunner& runner, const Options& options,
              std::string& screenshotError) {
        if (!sdl_) {
            return false;
        }
        if (options.screenshot) {
            // Fixed steps, so the same command draws the same picture.
            runner.RunFrames(*options.frames - 1);
            sdl_->CaptureNextFrame();
            if (runner.RunFrames(1) == 1) {
                sdl_->Captured().WritePng(*options.screenshot, screenshotError);
            } else {
                screenshotError = std::string("the run was stopped by ") + StopSignals::Name(StopSignals::Signal()) +
                                  " before the screenshot was drawn";
            }
        } else if (options.frames || options.seconds || !options.script) {
            PlayOnTheRealClock(engine, options);
        }
        return true;
    }

private:
    // Plays on the real clock until the window is closed or a stop signal comes, or for the frames or the seconds
    // of game time asked for. Once the start-up scene has opened a world it says so, once.
    void PlayOnTheRealClock(platform::Engine& engine, const Options& options) {
        const double start = engine.GetTime().TimeSinceStart();
        long long frames = 0;
        bool announced = false;
        while (!StopSignals::Requested()) {
            if ((options.frames && frames >= *options.frames) ||
                (options.seconds && engine.GetTime().TimeSinceStart() - start >= *options.seconds)) {
                break;
            }
            if (!sdl_->RunFrame()) {
                break;
            }
            ++frames;
            if (!announced && GameStart::WorldOpened(engine)) {
                announced = true;
                Say("playing; close the window (or press Ctrl+C) to save and quit");
            }
        }
    }

    std::unique_ptr<platform::SdlBackend> sdl_;
};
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

// The script is read and checked before anything runs, so a bad line changes nothing. False when it cannot be
// played (said here).
bool ReadPlayScript(const std::string& path, Script::Parsed& script) {
    std::string text;
    std::string error;
    if (!ReadScript(path, text, error)) {
        Say(error);
        return false;
    }
    script = Script::Parse(text);
    if (!script.Ok()) {
        Say("script " + script.error);
        return false;
    }
    return true;
}

// The clock, the random source, the culture and a headless run's screen the command line asked for.
void SetUpEngine(platform::Engine& engine, const Options& options) {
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
}

// Locks the data folder and opens the saved game in it as the engine's store. Returns the store's file, or null
// when the game cannot start on it (said here).
platform::SqlitePreferencesBackend* OpenSavedGame(platform::Engine& engine, const platform::DataDirectory& folder,
                                                  platform::DataFolderLock& lock) {
    if (!folder.Ok()) {
        Say(folder.Error());
        return nullptr;
    }
    // Before the store is opened: a second copy on this folder stops here, and the first copy's game and store
    // are left exactly as they are.
    lock = platform::DataFolderLock::Acquire(folder.Path());
    if (!lock.Held()) {
        Say(lock.Error());
        return nullptr;
    }
    // The store's own lines about a damaged file are already in the log, which is this terminal.
    SavedGameStart::Opened opened = SavedGameStart::Open(folder.StoreFile());
    if (!opened.store) {
        Say(opened.failure);
        return nullptr;
    }
    if (!opened.backupFailure.empty()) {
        Say(opened.backupFailure);
    }
    platform::SqlitePreferencesBackend* file = opened.file;
    engine.SetPreferences(std::make_unique<platform::Preferences>(std::move(opened.store)));
    return file;
}

// The save transfers, the periodic save and the outside services' desktop stand-ins, which send nothing anywhere.
// Returns the stand-in video service, which a script answers.
std::shared_ptr<platform::LocalRewardedVideo> AddServices(platform::Engine& engine, RunWindow& window,
                                                          platform::SqlitePreferencesBackend& store,
                                                          const platform::DataDirectory& folder,
                                                          const Options& options) {
    // The settings window exports to and imports from a file beside the store.
    engine.AddService<platform::SaveTransferService>(
        std::make_shared<DesktopSaveTransfer>(engine, store, folder.Path()));
    window.AddSaveCode(engine, store, options);
    // A crash or a kill then costs at most half a minute of play.
    RunningGameSave::KeepSaving(engine);
    window.SaveWhenTakenAway(engine);
    // Reminders are kept in a file beside the store, so `corvalen --list-reminders` can show them after the game
    // has closed.
    auto video = GameStart::AddLocalServices(
        engine, std::make_shared<platform::FileLocalNotifications>(folder.Path(), engine.GetClock()));
    if (options.adGameId) {
        AdsController::SetConfiguredGameId(*options.adGameId);
    } else if (const char* fromEnvironment = std::getenv("CORVALEN_AD_GAME_ID");
               fromEnvironment != nullptr && *fromEnvironment != '\0') {
        AdsController::SetConfiguredGameId(fromEnvironment);
    }
    return video;
}

// The frames, the seconds or the real time asked for, on fixed steps; a script's run without them ends with it.
void PlayHeadless(platform::HeadlessRunner& runner, const Options& options) {
    if (options.frames) {
        runner.RunFrames(*options.frames);
    } else if (options.seconds) {
        runner.RunSeconds(*options.seconds);
    } else if (!options.script) {
        runner.RunInRealTime();
    }
}

// Plays the script, then the rest of the run in the window or headless. False when the script stopped on a
// problem (said here); screenshotError names a screenshot that could not be written.
bool Play(platform::Engine& engine, RunWindow& window, platform::LocalRewardedVideo& video,
          const Script::Parsed& script, const Options& options, std::string& screenshotError) {
    platform::HeadlessRunner runner(engine, platform::HeadlessRunner::DefaultStep, &StopSignals::Requested);
    bool quit = false;
    if (options.script) {
        const std::string problem = PlayScript(engine, runner, video, script, quit);
        if (!problem.empty()) {
            Say("script " + problem);
            return false;
        }
    }
    if (quit) {
        // The script ended the game.
        if (options.screenshot) {
            screenshotError = "the script quit before the screenshot was drawn; leave out its quit line";
        }
    } else if (!window.Play(engine, runner, options, screenshotError)) {
        PlayHeadless(runner, options);
    }
    return true;
}

// The quit, delivered as a phone's so every saver writes, and the store flushed once more.
int SaveAndQuit(platform::Engine& engine, const platform::DataDirectory& folder, const std::string& screenshotError) {
    engine.NotifyQuit();
    if (!engine.Prefs().Flush()) {
        Say("the game could not be saved to " + folder.StoreFile() + " (the log above says why)");
        return Application::ExitFailure;
    }
    if (!screenshotError.empty()) {
        Say(screenshotError);
        return Application::ExitFailure;
    }
    return Application::ExitOk;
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
    Script::Parsed script;
    if (options.script && !ReadPlayScript(*options.script, script)) {
        return ExitUsage;
    }
    // Declared before the engine, so the folder stays locked until the engine has closed the store.
    platform::DataFolderLock lock;
    platform::Engine engine;
    SetUpEngine(engine, options);
    // The window opens before the saved game is touched, so a machine that cannot show one changes nothing.
    RunWindow window;
    if (const int refused = window.Open(engine, options); refused != ExitOk) {
        return refused;
    }
    const platform::DataDirectory folder = platform::DataDirectory::Prepare(options.dataDir);
    platform::SqlitePreferencesBackend* store = OpenSavedGame(engine, folder, lock);
    if (store == nullptr) {
        return ExitFailure;
    }
    const auto video = AddServices(engine, window, *store, folder, options);
    if (!GameStart::LoadFirstScene(engine, options.scene)) {
        const std::string known = GameStart::KnownScenes(engine);
        Say("there is no scene " + platform::QuotedText::Of(*options.scene) +
            "; the scenes are: " + (known.empty() ? std::string("(none in this build)") : known));
        return ExitUsage;
    }
    // From here a stop signal ends any run between two frames, and the game is saved as at any quit.
    const StopSignals stopSignals;
    std::string screenshotError;
    if (!Play(engine, window, *video, script, options, screenshotError)) {
        return ExitUsage;  // a failed run saves nothing more
    }
    return SaveAndQuit(engine, folder, screenshotError);
}

}  // namespace corvalen::app
