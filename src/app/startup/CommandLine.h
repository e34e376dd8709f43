// The corvalen command line: what the player or a script asked for, or why the request is not valid.
// Parsing touches nothing outside; the application acts on the result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale/DateTime.h"

namespace corvalen::app {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<std::string> scene;
    std::optional<std::string> dataDir;
    std::optional<std::string> culture;
    // A play script's file, or "-" for standard input.
    std::optional<std::string> script;
    // The local clock at start; it then advances with game time.
    std::optional<platform::DateTime> startTime;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> adGameId;
    // A PNG file to write the last of --frames frames to (a window run; with SDL_VIDEODRIVER=offscreen it needs no display).
    std::optional<std::string> screenshot;
    // The screen in pixels: of a headless run, or the window's first size (in points).
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    bool listReminders = false;
    // Writes every stored key of the saved game to this file, or replaces them all with this file's.
    std::optional<std::string> exportSave;
    std::optional<std::string> importSave;
    // Prints the saved game's code, or replaces the saved game with this code ("-" reads it from standard input).
    bool exportCode = false;
    std::optional<std::string> importCode;
    // Keeps the web version's address in the store, for the settings window's TO PHONE.
    std::optional<std::string> webAddress;
    // Plays a fresh game headless at full speed for this many hours of game time with a buying policy.
    std::optional<double> simulateHours;
    std::string policy = "cheapest";
    int world = 1;
    // Where the simulation writes run.csv, milestones.csv and the play script of its purchases.
    std::string out = "simulation";
    bool help = false;
    bool version = false;
};

class CommandLine {
public:
    struct Result {
        Options options;
        // Empty when the command line is valid; otherwise one line naming the option and what it accepts.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // args excludes the program name. Options take their value as the next word or after "=". Each option is
    // given at most once: a second one is refused rather than one of the two silently winning.
    static Result Parse(const std::vector<std::string>& args);

    // Every option by its long name (-h is --help), those that take no value first.
    static constexpr std::array<std::string_view, 5> Flags = {"--help", "--version", "--list-reminders", "--headless",
                                                              "--export-code"};
    static constexpr std::array<std::string_view, 19> Valued = {
        "--frames", "--seconds",    "--scene",      "--data-dir",    "--culture",     "--script",      "--start-time",
        "--seed",   "--ad-game-id", "--screenshot", "--screen",      "--export-save", "--import-save", "--simulate",
        "--policy", "--world",      "--out",        "--import-code", "--web-address"};

    static std::string HelpText();
    static std::string VersionText();

    // The largest side --screen takes, in pixels.
    static constexpr int MaxScreenSide = 16384;
};

}  // namespace corvalen::app
