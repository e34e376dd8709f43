// The windowed game as a player or CI runs it: a clear refusal without a display or OpenGL ES, a screenshot of a
// world drawn offscreen, a stop signal that saves, and a window the display server takes away, which saves too.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include "economy/SaveKeys.h"
#include "platform/store/Preferences.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/ShellProcess.h"
#include "support/TempFolder.h"

// Last: its macros (None, Bool, Status) would rename the game's own names.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;
using corvalen::testing::GameProcess;
using corvalen::testing::Outcome;
using corvalen::testing::RunOptions;

// A picture read back from a PNG; rows top first, as in the file.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    struct Pixel {
        float r, g, b;
    };
    Pixel At(int x, int y) const {
        const unsigned char* p =
            &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    // Pixels of a region (x0..x1, y0..y1, top-down pixel rows) that pass the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
};

bool Gold(Picture::Pixel p) { return p.r > 0.85f && p.g > 0.65f && p.b < 0.45f; }
bool White(Picture::Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }
bool Red(Picture::Pixel p) { return p.r > 0.55f && p.g < 0.3f && p.b < 0.3f; }
// The track's gravel bed, lit: a warm grey.
bool Gravel(Picture::Pixel p) {
    return p.r > 0.4f && p.r < 0.75f && p.r >= p.g && p.g >= p.b && p.r - p.b > 0.04f && p.r - p.b < 0.2f;
}
float Difference(Picture::Pixel a, Picture::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class WindowTest : public corvalen::testing::ExecutableFixture {
protected:
    // Runs have no display unless the test names one.
    std::string Data() const { return "--data-dir '" + (folder / "data").string() + "'"; }

    // Waits until the game's standard error says its world has started.
    static void StartPlaying(const GameProcess& game) {
        ASSERT_GT(game.Pid(), 0);
        ASSERT_TRUE(game.WaitForErr("playing;")) << game.Err();
    }

    static Picture Load(const fs::path& file) {
        Picture picture;
        int channels = 0;
        unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
        if (pixels != nullptr) {
            picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 4);
            stbi_image_free(pixels);
        }
        return picture;
    }

    // The saved value of a key, or "<none>". The store is opened for each read (an open store locks its file).
    std::string Stored(const std::string& key) const {
        const corvalen::platform::Preferences store(std::make_unique<corvalen::platform::SqlitePreferencesBackend>(
            (folder / "data" / "prefs.sqlite").string()));
        return store.GetString(key, "<none>");
    }
};

TEST_F(WindowTest, WithoutADisplayTheGameSaysSoAndHowToRunHeadlessAndTouchesNothing) {
    // No display named, and one named that no server answers for.
    const std::pair<std::string, std::string> cases[] = {
        {"", "there is no display (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {"DISPLAY=:987", "the display DISPLAY=:987 could not be reached"},
    };
    for (const auto& [environment, said] : cases) {
        SCOPED_TRACE(environment);
        const Outcome run = Corvalen(Data(), environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("corvalen --headless"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("corvalen:"), run.err.rfind("corvalen:")) << run.err;  // said once
        if (environment.empty()) {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line: nothing was probed
        }
        EXPECT_FALSE(fs::exists(folder / "data"));
    }
}

TEST_F(WindowTest, WithoutOpenGlEsTheGameNamesTheMissingDriverAndTouchesNothing) {
    // SDL's dummy video driver has a "display" but no OpenGL at all: a broken or missing driver.
    const Outcome run = Corvalen(Data(), "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no OpenGL ES 3.0"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("libgl1-mesa-dri"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("corvalen --headless"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST_F(WindowTest, AScreenshotRequestNeedsItsFramesAndTheWindow) {
    const fs::path shot = folder / "shot.png";
    const Outcome noFrames = Corvalen("--screenshot '" + shot.string() + "' " + Data());
    EXPECT_EQ(noFrames.exitCode, 2);
    EXPECT_NE(noFrames.err.find("--screenshot needs --frames N"), std::string::npos) << noFrames.err;
    const Outcome headless = Corvalen("--headless --frames 5 --screenshot '" + shot.string() + "' " + Data());
    EXPECT_EQ(headless.exitCode, 2);
    EXPECT_NE(headless.err.find("leave out --headless"), std::string::npos) << headless.err;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(WindowTest, AScreenshotOfTheFirstWorldShowsTheHudWhereTheSceneDrawsItAndTheTrainOnItsTrack) {
    const fs::path shot = folder / "main.png";
    // No display and no sound device: how CI draws. Three seconds of play at a fixed step.
    const Outcome run = Corvalen("--screenshot '" + shot.string() +
                                 "' --frames 180 --scene Main --seed 7 "
                                 "--start-time '2026-03-01 09:00:00' " +
                                 Data());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture picture = Load(shot);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    // The scene's layout is in 1080 x 1920 canvas units; the window is half that, and rows count from the top.
    // The top bar: its dark panel, the gold money in the middle, the white level on the left.
    const Picture::Pixel bar = picture.At(150, 15);
    EXPECT_TRUE(bar.b > bar.r && bar.b < 0.5f && bar.r < 0.3f) << bar.r << " " << bar.g << " " << bar.b;
    EXPECT_GT(picture.Count(165, 9, 375, 49, Gold), 100);
    EXPECT_GT(picture.Count(16, 17, 136, 51, White), 50);
    EXPECT_EQ(picture.Count(165, 9, 375, 49, White), 0);

    // The level bar under it has begun to fill from its left end: the first fares of the run.
    EXPECT_TRUE(Gold(picture.At(85, 72)));
    EXPECT_FALSE(Gold(picture.At(450, 72)));

    // The selected world's button is the active colour; the locked one is clearly another.
    const Picture::Pixel selected = picture.At(30, 144);
    const Picture::Pixel locked = picture.At(30, 192);
    EXPECT_GT(selected.g, selected.r + 0.3f);
    EXPECT_GT(Difference(selected, locked), 0.4f);

    // Every upgrade can be afforded, so every BUY button shows the active green.
    for (const int x : {28, 163, 298, 433}) {
        const Picture::Pixel buy = picture.At(x, 921);
        EXPECT_GT(buy.g, buy.r + 0.3f) << x;
    }

    // The world between the HUD and the panels: the locomotive, and the track's bed around it.
    const int red = picture.Count(0, 200, 540, 780, Red);
    EXPECT_GT(red, 150);
    EXPECT_GT(picture.Count(0, 200, 540, 780, Gravel), 3000);
    int sumX = 0, sumY = 0;
    for (int y = 200; y < 780; ++y) {
        for (int x = 0; x < 540; ++x) {
            if (Red(picture.At(x, y))) {
                sumX += x;
                sumY += y;
            }
        }
    }
    const int cx = sumX / red, cy = sumY / red;
    EXPECT_GT(picture.Count(std::max(cx - 60, 0), cy - 60, std::min(cx + 60, 540), cy + 60, Gravel), 300)
        << "the locomotive at " << cx << ", " << cy << " is off its track";
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenIsNamedAndTheGameIsStillSaved) {
    const fs::path shot = folder / "missing" / "shot.png";
    const Outcome run = Corvalen("--screenshot '" + shot.string() + "' --frames 3 " + Data());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot \"" + shot.string() + "\""), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(folder / "data" / "prefs.sqlite"));
}

TEST_F(WindowTest, AStopSignalSavesTheGameBeforeItExits) {
    for (const int signal : {SIGTERM, SIGINT}) {
        std::error_code ignored;
        fs::remove_all(folder / "data", ignored);
        GameProcess game(folder, "--start-time '2026-03-01 09:00:00' " + Data(),
                         RunOptions().WithEnvironment("SDL_VIDEODRIVER=offscreen"));
        // The game says when its world has started; the signal comes after that, as a player's Ctrl+C would.
        ASSERT_NO_FATAL_FAILURE(StartPlaying(game));
        game.Signal(signal);
        const Outcome ended = game.Finish();
        EXPECT_EQ(ended.signal, 0) << signal;
        EXPECT_EQ(ended.exitCode, 0) << ended.err;
        // The close time is written only when the game is left or quit, or after half a minute of play, which this
        // run never reaches: finding it proves the quit saved.
        EXPECT_NE(Stored(corvalen::SaveKeys::TimeWhenGameClose().name), "<none>") << signal;
        EXPECT_NE(Stored(corvalen::SaveKeys::CurMoney().name), "<none>") << signal;
    }
}

// A virtual X server of the test's own, on the first free display, for the game's window; gone with the test.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& folder)
        : numberFile_(folder / "display"),
          server_(std::make_unique<corvalen::testing::ShellProcess>(
              "Xvfb -displayfd 3 -nolisten tcp -screen 0 720x1280x24 3>'" + numberFile_.string() + "' >'" +
              (folder / "xvfb.log").string() + "' 2>&1")) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (server_->Running() && name_.empty() && std::chrono::steady_clock::now() < deadline) {
            const std::string written = corvalen::testing::TempFolder::Read(numberFile_);
            if (!written.empty() && written.back() == '\n') {
                name_ = ":" + written.substr(0, written.size() - 1);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        // A busy machine may keep a server that has named its display from answering its first clients for a
        // while: the game is started only on a display a client has reached.
        while (!name_.empty() && !Reachable()) {
            if (!server_->Running() || std::chrono::steady_clock::now() >= deadline) {
                name_.clear();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    ~VirtualDisplay() { Kill(SIGTERM); }

    // ":N", or empty when the server did not start or took no client.
    const std::string& Name() const { return name_; }

    // The server goes, as a crashed or killed one does; what it leaves behind is cleared.
    void Kill(int signal) {
        if (server_ == nullptr) {
            return;
        }
        server_->Signal(signal);
        server_->Wait(std::chrono::seconds(30));
        server_.reset();
        if (!name_.empty()) {
            std::error_code ignored;
            fs::remove("/tmp/.X" + name_.substr(1) + "-lock", ignored);
            fs::remove("/tmp/.X11-unix/X" + name_.substr(1), ignored);
        }
    }

    bool Reachable() const {
        Display* display = XOpenDisplay(name_.c_str());
        if (display == nullptr) {
            return false;
        }
        XCloseDisplay(display);
        return true;
    }

    // Destroys every top-level window with that title, as another client of the server may; how many it found.
    int DestroyWindowsNamed(const std::string& title) const {
        Display* display = XOpenDisplay(name_.c_str());
        if (display == nullptr) {
            return 0;
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        int destroyed = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
            for (unsigned int i = 0; i < count; ++i) {
                char* name = nullptr;
                if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
                    if (title == name) {
                        XDestroyWindow(display, children[i]);
                        ++destroyed;
                    }
                    XFree(name);
                }
            }
            XFree(children);
        }
        XSync(display, False);
        XCloseDisplay(display);
        return destroyed;
    }

private:
    fs::path numberFile_;
    std::unique_ptr<corvalen::testing::ShellProcess> server_;
    std::string name_;
};

// The two ways a display server takes a window away: the server itself goes (its connection breaks), or another
// client destroys the window (the next request naming it is refused).
TEST_F(WindowTest, AWindowTheDisplayServerTakesAwayIsSavedAsAClosedOneAndTheGameExitsWithOne) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    }
    for (const bool serverKilled : {true, false}) {
        SCOPED_TRACE(serverKilled ? "the server killed" : "the window destroyed by another client");
        std::error_code ignored;
        fs::remove_all(folder / "data", ignored);
        VirtualDisplay display(folder);
        ASSERT_FALSE(display.Name().empty()) << Read(folder / "xvfb.log");
        const fs::path script = folder / "buy.script";
        std::ofstream(script) << "wait 3\npress TicketBuy\n";
        // After the script the window plays on in real time, as a player's would, until the display goes.
        GameProcess game(
            folder, "--start-time '2026-03-01 09:00:00' --seconds 600 --script '" + script.string() + "' " + Data(),
            RunOptions().WithEnvironment("DISPLAY=" + display.Name()));
        ASSERT_NO_FATAL_FAILURE(StartPlaying(game));
        // A few frames drawn in real time first, so the display goes in the middle of play.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (serverKilled) {
            display.Kill(SIGKILL);
        } else {
            // A busy server may list the window a little after the game has said it plays.
            int destroyed = 0;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while ((destroyed = display.DestroyWindowsNamed("Corvalen")) == 0 &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ASSERT_EQ(destroyed, 1);
        }
        const Outcome ended = game.Finish();
        ASSERT_EQ(ended.signal, 0) << "ended by signal " << ended.signal << ": " << ended.err;
        EXPECT_EQ(ended.exitCode, 1) << ended.err;
        const std::string said = ended.err;
        EXPECT_NE(said.find("corvalen: the game's window is gone ("), std::string::npos) << said;
        EXPECT_NE(said.find("); the game was saved: start it again to play on\n"), std::string::npos) << said;
        // The quit's savers ran: the ticket bought in the script, and the close time, are in the store.
        const corvalen::platform::Preferences store(std::make_unique<corvalen::platform::SqlitePreferencesBackend>(
            (folder / "data" / "prefs.sqlite").string()));
        EXPECT_EQ(store.GetInt(corvalen::SaveKeys::CurLvlTicket(1).name, 0), 2);
        EXPECT_NE(store.GetString(corvalen::SaveKeys::TimeWhenGameClose().name, "<none>"), "<none>");
    }
}

}  // namespace
