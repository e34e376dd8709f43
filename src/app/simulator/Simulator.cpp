// The simulation loop. The game starts as the command line starts it for a script, and every press is the
// script's press (a touch down in one frame, up in the next, at the control's centre), so purchases.script
// replayed with --script reaches the same state at every row. Wall time is read only for the progress line.
#include "app/simulator/Simulator.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>
#include <unistd.h>

#include "app/startup/Application.h"
#include "app/startup/GameStart.h"
#include "app/simulator/SimulationRecord.h"
#include "app/startup/StopSignals.h"
#include "economy/GameController.h"
#include "economy/UpgradeKinds.h"
#include "interface/UpgradeContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/ManualClock.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "platform/store/MemoryPreferencesBackend.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiSystem.h"
#include "progress/WorldController.h"

namespace corvalen::app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float Frame = 1.0f / static_cast<float>(Simulator::FramesPerSecond);
// Presses in a row that change nothing before the run gives up: a control that never answers.
constexpr int MostFailedPresses = 120;
// Frames a world switch may take to load the other world.
constexpr long long LongestSwitch = 600;

std::string Clock24(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

// What the game looks like between two frames, for the milestones and the fare count.
struct Snapshot {
    const GameController* game = nullptr;
    int world = 0;
    double money = 0.0;
    int player = 0;
    int ticket = 0;
    bool levelUp = false;
    // The level of each upgrade kind, by its enumeration value.
    std::array<int, UpgradeKinds::Count> levels{};

    static Snapshot Take() {
        Snapshot s;
        s.game = GameController::Instance;
        s.world = WorldController::Instance != nullptr ? WorldController::Instance->CurrentIdWorld : 0;
        if (s.game != nullptr) {
            s.money = s.game->curMoney;
            s.player = s.game->curLvlPlayer;
            s.ticket = s.game->curLvlTicket;
            s.levelUp = s.game->levelUpState;
            for (const UpgradeKind& kind : UpgradeKinds::Rows()) {
                s.levels[static_cast<std::size_t>(kind.kind)] = s.game->*kind.level;
            }
        }
        return s;
    }
};

// One simulated game from start to end.
class Run {
public:
    explicit Run(const Simulator::Settings& settings) : settings_(settings), policy_(settings.policy) {}

    Simulator::Outcome Play() {
        Simulator::Outcome outcome;
        const auto start = platform::DateTime::FromFields(2026, 1, 1, 8, 0, 0);
        engine_.SetClock(std::make_unique<platform::ManualClock>(*start, true));
        engine_.GetRandom().Seed(settings_.seed);
        const platform::Culture& culture =
            settings_.culture != nullptr ? *settings_.culture : platform::Culture::Invariant();
        engine_.SetCulture(culture);
        engine_.SetPresentation(settings_.presentation);
        // A store of its own in memory: the simulation never reads or writes the player's saved game.
        engine_.SetPreferences(
            std::make_unique<platform::Preferences>(std::make_unique<platform::MemoryPreferencesBackend>()));
        GameStart::AddLocalServices(engine_,
                                    std::make_shared<platform::RecordingLocalNotifications>(engine_.GetClock()));
        GameStart::LoadFirstScene(engine_, std::nullopt);

        const std::string header =
            "# The purchases of corvalen --simulate " + SimulationRecord::Number(settings_.hours) + " --policy " +
            SimulationPolicy::Name(settings_.policy) + " --world " + std::to_string(settings_.world) +
            ", one dump for each row of run.csv.\n"
            "# Replay on an empty folder: corvalen --headless --culture " +
            culture.name + " --start-time \"" + Simulator::StartTime + "\" --seed " + std::to_string(settings_.seed) +
            " --data-dir EMPTY_FOLDER --script " + SimulationRecord::ScriptFile + "\n";
        if (!record_.Open(settings_.out, header, outcome.error)) {
            return outcome;
        }

        // The game starts as it does for a script: the start-up scene has opened the world and it has run a frame.
        GameStart::RunUntilWorldOpened(engine_, [this] {
            engine_.Step(Frame);
            return true;
        });
        FindPanels();
        previous_ = Snapshot::Take();
        NoteMilestones(previous_, true);

        const long long total = std::llround(settings_.hours * 3600.0 * Simulator::FramesPerSecond);
        wallStart_ = Clock::now();
        lastProgress_ = wallStart_;
        while (frames_ < total && outcome.error.empty()) {
            if (!record_.Failure().empty()) {
                break;  // the files end at their last whole line; playing on would only leave gaps in them
            }
            if (settings_.stop != nullptr && settings_.stop()) {
                outcome.stopped = true;
                break;
            }
            if (frames_ % Simulator::FramesPerRow == 0 && rowAt_ != frames_) {
                Row();
            }
            const std::string press = NextPress();
            // A press takes two frames; one that would straddle a row waits a frame, so rows fall on minutes.
            const bool fits = (frames_ + 2) / Simulator::FramesPerRow == frames_ / Simulator::FramesPerRow ||
                              (frames_ + 2) % Simulator::FramesPerRow == 0;
            if (!press.empty() && fits && frames_ + 2 <= total) {
                outcome.error = Press(press);
            } else {
                Step();
                record_.AddFrames(1);
            }
            if (frames_ % 600 == 0) {
                Progress(false, total);
            }
        }
        if (outcome.error.empty() && !outcome.stopped && record_.Failure().empty() &&
            frames_ % Simulator::FramesPerRow == 0) {
            Row();
        }
        Progress(true, total);
        std::string closing;
        if (!record_.Close(closing) && outcome.error.empty()) {
            outcome.error =
                closing + "; " + SimulationRecord::RunFile +
                (keptRowAt_ < 0.0 ? std::string(" holds no row") : " keeps every row up to " + Clock24(keptRowAt_));
        }
        outcome.frames = frames_;
        outcome.world2OpenedAt = world2OpenedAt_;
        return outcome;
    }

private:
    double Seconds() const { return static_cast<double>(frames_) / static_cast<double>(Simulator::FramesPerSecond); }

    void FindPanels() {
        panels_ = engine_.FindComponents<UpgradeContainer>();
        panelsOf_ = GameController::Instance;
    }

    std::string NextPress() {
        if (GameController::Instance != panelsOf_) {
            FindPanels();  // a world switch brought new panels
        }
        const GameController* game = GameController::Instance;
        if (game == nullptr || switching_) {
            return {};
        }
        // Into the world asked for as soon as it opens, once no level-up is owed and no window covers the display.
        const int first = WorldTable::Rows.front().id;
        if (settings_.world != first && previous_.world == first &&
            game->curLvlPlayer >= WorldTable::OpeningLevel(settings_.world) && !game->levelUpState &&
            SimulationPolicy::DisplayFree(engine_)) {
            return WorldTable::ButtonName(settings_.world);
        }
        return policy_.NextPress(engine_, panels_);
    }

    // One frame, with its fares counted: the money it added beyond what a press in it spent or collected.
    // kind is the upgrade a released buy button may have bought (-1 for none), cost its price; reward is what
    // a released Collect may have paid.
    void Step(int kind = -1, double cost = 0.0, double reward = 0.0) {
        engine_.Step(Frame);
        ++frames_;
        const Snapshot now = Snapshot::Take();
        if (now.game != nullptr && now.game == previous_.game) {
            const bool bought = kind >= 0 && now.levels[kind] > previous_.levels[kind];
            const bool paid = reward > 0.0 && previous_.levelUp && !now.levelUp;
            const double fares = now.money - previous_.money + (bought ? cost : 0.0) - (paid ? reward : 0.0);
            if (fares > 0.0) {
                fareIncome_ += fares;
                // Every fare is 2 x the ticket level of the frame: a ticket bought in it already counts.
                fareCount_ += std::round(fares / (2.0 * static_cast<double>(now.ticket)));
            }
        }
        NoteMilestones(now, false);
        previous_ = now;
    }

    std::string Press(const std::string& control) {
        const auto centre = platform::UiSystem::Of(engine_).ScreenCentreOf(control);
        if (!centre) {
            // A script's press would stop here too: there is no such control on the display.
            return "the control \"" + control + "\" is not shown at " + Clock24(Seconds()) +
                   ", so the policy cannot press it";
        }
        const Snapshot before = previous_;
        double cost = 0.0;
        int kind = -1;
        for (UpgradeContainer* panel : panels_) {
            if (control == SimulationPolicy::BuyControl(panel->curUpgrade)) {
                cost = panel->GetCost();
                kind = static_cast<int>(panel->curUpgrade);
            }
        }
        const double reward =
            control == "Collect" && before.game != nullptr ? static_cast<double>(before.game->HowMuchReward()) : 0.0;
        // Exactly the script's press: down at the centre for one frame, up in the next.
        const platform::Vector2 point{static_cast<float>(centre->x), static_cast<float>(centre->y)};
        engine_.GetInput().QueueTouchDown(0, point);
        Step();
        engine_.GetInput().QueueTouchUp(0, point);
        // The button answers the release in the input phase, before that frame's fares.
        Step(kind, cost, reward);
        record_.AddScriptLine("press " + control);

        const Snapshot& after = previous_;
        bool worked = false;
        if (control == "LevelUpButton") {
            worked = after.player > before.player;
        } else if (control == "Collect") {
            worked = !after.levelUp;
        } else if (control == WorldTable::ButtonName(settings_.world)) {
            // The other world loads over the next frames; NoteMilestones sees it arrive.
            worked = true;
            switching_ = true;
            switchStarted_ = frames_;
        } else if (kind >= 0) {
            worked = after.levels[kind] > before.levels[kind];
        }
        failedPresses_ = worked ? 0 : failedPresses_ + 1;
        if (failedPresses_ >= MostFailedPresses) {
            return "pressing " + control + " changed nothing " + std::to_string(MostFailedPresses) +
                   " times in a row (at " + Clock24(Seconds()) + "); the game no longer answers that control";
        }
        return {};
    }

    void NoteMilestones(const Snapshot& now, bool first) {
        if (now.game == nullptr) {
            return;
        }
        if (switching_ && now.world == settings_.world) {
            switching_ = false;
            const std::string world = std::to_string(now.world);
            record_.AddMilestone(Seconds(), now.world, "world" + world + "_entered", world);
        } else if (switching_ && frames_ - switchStarted_ > LongestSwitch) {
            switching_ = false;  // the press changed nothing: the failed-press count takes over
            ++failedPresses_;
        }
        if (first || now.player != previous_.player) {
            record_.AddMilestone(Seconds(), now.world, "player_level", std::to_string(now.player));
        }
        if (now.player >= Simulator::World2Level && world2OpenedAt_ < 0.0) {
            world2OpenedAt_ = Seconds();
            record_.AddMilestone(Seconds(), now.world, "world2_open", std::to_string(now.player));
        }
        if (now.game != previous_.game) {
            FindPanels();
        }
        for (UpgradeContainer* panel : panels_) {
            const int kind = static_cast<int>(panel->curUpgrade);
            const bool atCap = static_cast<float>(now.levels[kind]) >= panel->maxLevel && panel->maxLevel > 0.0f;
            if (!atCap) {
                continue;  // the common case, every frame: no key to spell out
            }
            // A capped kind stays capped: every frame after its cap asks this, so the question spells out nothing.
            const std::pair<int, int> key{now.world, kind};
            if (std::find(capped_.begin(), capped_.end(), key) == capped_.end()) {
                capped_.push_back(key);
                record_.AddMilestone(Seconds(), now.world,
                                     std::string(SimulationPolicy::UpgradeName(panel->curUpgrade)) + "_max",
                                     std::to_string(now.levels[kind]));
            }
        }
    }

    void Row() {
        rowAt_ = frames_;
        SimulationRecord::Row row;
        row.seconds = Seconds();
        row.world = previous_.world;
        if (const GameController* game = GameController::Instance) {
            row.money = game->curMoney;
            row.earned = game->curMoneyEarn;
            row.player = game->curLvlPlayer;
            for (std::size_t i = 0; i < UpgradeKinds::Count; ++i) {
                row.levels[i] = game->*UpgradeKinds::Rows()[i].level;
            }
        }
        const double span = static_cast<double>(frames_ - rowFramesFrom_) / Simulator::FramesPerSecond;
        row.incomePerSecond = span > 0.0 ? fareIncome_ / span : 0.0;
        row.faresPerSecond = span > 0.0 ? fareCount_ / span : 0.0;
        fareIncome_ = 0.0;
        fareCount_ = 0.0;
        rowFramesFrom_ = frames_;
        record_.AddRow(row);
        record_.AddScriptLine("dump");
        if (record_.Failure().empty()) {
            keptRowAt_ = row.seconds;
        }
    }

    void Progress(bool last, long long total) {
        if (settings_.progress == nullptr) {
            return;
        }
        const Clock::time_point now = Clock::now();
        if (!last && now - lastProgress_ < std::chrono::seconds(1)) {
            return;
        }
        lastProgress_ = now;
        const double wall = std::chrono::duration<double>(now - wallStart_).count();
        const double speedUp = wall > 0.0 ? Seconds() / wall : 0.0;
        char line[160];
        std::snprintf(line, sizeof line, "corvalen: simulated %s of %s, %.0fx real time", Clock24(Seconds()).c_str(),
                      Clock24(static_cast<double>(total) / Simulator::FramesPerSecond).c_str(), speedUp);
        // On a terminal the line rewrites itself; in a file each one stands alone.
        const bool terminal = ::isatty(::fileno(settings_.progress)) == 1;
        std::fprintf(settings_.progress, terminal ? "\r%s%s" : "%s%s", line, terminal && !last ? "" : "\n");
        std::fflush(settings_.progress);
    }

    const Simulator::Settings& settings_;
    SimulationPolicy policy_;
    platform::Engine engine_;
    SimulationRecord record_;
    std::vector<UpgradeContainer*> panels_;
    const GameController* panelsOf_ = nullptr;
    Snapshot previous_;
    long long frames_ = 0;
    long long rowAt_ = -1;
    long long rowFramesFrom_ = 0;
    double fareIncome_ = 0.0;
    double fareCount_ = 0.0;
    double world2OpenedAt_ = -1.0;
    // The time of the last row written whole with its dump; negative before the first.
    double keptRowAt_ = -1.0;
    bool switching_ = false;
    long long switchStarted_ = 0;
    int failedPresses_ = 0;
    std::vector<std::pair<int, int>> capped_;  // (world, upgrade kind) whose cap is noted
    Clock::time_point wallStart_;
    Clock::time_point lastProgress_;
};

}  // namespace

Simulator::Outcome Simulator::Run(const Settings& settings) {
    // The engine is large; it lives on the heap for the length of the run.
    const auto run = std::make_unique<class Run>(settings);
    return run->Play();
}

int Simulator::Command(const Options& options) {
    Settings settings;
    settings.hours = *options.simulateHours;
    settings.policy = SimulationPolicy::FromName(options.policy).value_or(SimulationPolicy::Kind::Cheapest);
    settings.world = options.world;
    settings.out = options.out;
    settings.culture = options.culture ? platform::Culture::Find(*options.culture) : nullptr;
    const StopSignals signals;
    settings.stop = &StopSignals::Requested;
    const auto wallStart = Clock::now();
    const Outcome outcome = Run(settings);
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "corvalen: the simulation stopped: %s\n", outcome.error.c_str());
        return Application::ExitFailure;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double seconds = static_cast<double>(outcome.frames) / FramesPerSecond;
    std::string summary = "corvalen: " + std::string(outcome.stopped ? "stopped after " : "simulated ") +
                          Clock24(seconds) + " of game time in " +
                          SimulationRecord::Number(std::round(wall * 10) / 10) + " s; ";
    summary += outcome.world2OpenedAt >= 0.0
                   ? "level " + std::to_string(World2Level) + " (world 2 opens) at " + Clock24(outcome.world2OpenedAt)
                   : "level " + std::to_string(World2Level) + " not reached";
    summary += "; wrote " + settings.out + "/" + SimulationRecord::RunFile + ", " + SimulationRecord::MilestonesFile +
               " and " + SimulationRecord::ScriptFile;
    std::fprintf(stderr, "%s\n", summary.c_str());
    return Application::ExitOk;
}

}  // namespace corvalen::app
