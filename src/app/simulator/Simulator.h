// The balance simulator: a fresh game on the real engine and scenes, headless at full speed in fixed frames of
// 1/60 s, played by a buying policy through the real buttons, recorded a row per simulated minute.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/startup/CommandLine.h"
#include "app/simulator/SimulationPolicy.h"
#include "platform/locale/Culture.h"
#include "progress/WorldTable.h"

namespace corvalen::app {

class Simulator {
public:
    // The clock and the random source start the same way in every run, so a run never depends on when it
    // ran; purchases.script names both, so its replay starts alike.
    static constexpr const char* StartTime = "2026-01-01 08:00:00";
    static constexpr std::uint64_t Seed = 1;
    static constexpr long long FramesPerSecond = 60;
    static constexpr long long FramesPerRow = 60 * FramesPerSecond;
    // The level from which world 2 can be chosen, as the world table has it.
    static constexpr int World2Level = WorldTable::OpeningLevel(2);

    struct Settings {
        double hours = 1.0;
        SimulationPolicy::Kind policy = SimulationPolicy::Kind::Cheapest;
        // 1 plays world 1 throughout; another world plays world 1 until that world opens, then that world.
        int world = 1;
        // The random source's start; purchases.script names it for its replay.
        std::uint64_t seed = Seed;
        std::string out = "simulation";
        const platform::Culture* culture = nullptr;  // the invariant culture when null
        // Where the progress line goes; null for none.
        std::FILE* progress = stderr;
        // Asked between frames; true ends the run early, with everything so far written.
        bool (*stop)() = nullptr;
        // Whether the game makes what only a player would see (fare labels, ripples, bursts, the windmills'
        // spin). A run shows nothing, so it leaves them out; its records are the same either way, only slower
        // with them.
        bool presentation = false;
    };

    struct Outcome {
        // Empty when the run played to its end (or was stopped); otherwise why it could not.
        std::string error;
        long long frames = 0;
        // When the player level first reached World2Level, in simulated seconds; negative when it did not.
        double world2OpenedAt = -1.0;
        bool stopped = false;
    };

    // corvalen --simulate HOURS [--policy P] [--world W] [--out DIR].
    static int Command(const Options& options);

    static Outcome Run(const Settings& settings);
};

}  // namespace corvalen::app
