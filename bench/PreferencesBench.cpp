// What a save costs: one owner's writes of about twenty keys followed by a flush, on the SQLite file
// (each flush waits for the disk) and in memory (the store's own bookkeeping), the reads of a load, and the
// half-minute save point of the whole running game.
#include "app/saves/RunningGameSave.h"
#include "economy/GameController.h"
#include "platform/core/Engine.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveBatch.h"
#include "platform/store/SqlitePreferencesBackend.h"
#include "WorldWorkload.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace {

using corvalen::platform::Preferences;
using corvalen::platform::SqlitePreferencesBackend;

// The shape of a save: levels, money texts, bought flags of a world, the close time and offline limit.
std::vector<std::string> SaveKeys() {
    // Five keys here and two for each of six ids below make 17, all of them written as integers.
    std::vector<std::string> keys = {"curLvlPlayer", "curLvlTicket_1", "curLvlSpeed_1", "curLvlVagon_1",
                                     "curLvlStation_1"};
    for (int id = 1; id <= 6; ++id) {
        // The id is followed by a fixed "1", so id 3 gives "IsBuyedStation_31".
        keys.push_back("IsBuyedStation_" + std::to_string(id) + "1");
        keys.push_back("IsBuyedVagon_" + std::to_string(id) + "1");
    }
    return keys;
}

// Every value depends on round, so consecutive rounds change all of them, while repeating a round
// writes the same save again. In round 2 the 17 integers run from 2 to 18 and curMoney is "2.5".
void WriteSave(Preferences& prefs, const std::vector<std::string>& keys, int round) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        prefs.SetInt(keys[i], round + static_cast<int>(i));
    }
    prefs.SetString("curMoney", std::to_string(round) + ".5");
    prefs.SetString("curMoneyEarn", std::to_string(round));
    // The hour wraps after 23 to 0, so it still differs from one round to the next.
    prefs.SetString("TimeWhenGameClose", "12/22/2025 " + std::to_string(round % 24) + ":00:00");
    prefs.SetFloat("MaximumTimeOffline", 3600.0f + static_cast<float>(round));
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvalen-prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // False, with the benchmark skipped, when no folder could be made.
    bool Made(benchmark::State& state) const {
        if (path_.empty()) {
            state.SkipWithError("cannot create a temporary folder");
            return false;
        }
        return true;
    }
    // A new store on its file in the folder.
    std::unique_ptr<SqlitePreferencesBackend> Store() const {
        return std::make_unique<SqlitePreferencesBackend>(path_ + "/prefs.sqlite");
    }

private:
    std::string path_;
};

void BM_PreferencesSaveSqlite(benchmark::State& state) {
    const TemporaryFolder folder;
    if (!folder.Made(state)) {
        return;
    }
    Preferences prefs(folder.Store());
    const std::vector<std::string> keys = SaveKeys();
    int round = 0;
    for (auto _ : state) {
        WriteSave(prefs, keys, ++round);
        if (!prefs.Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size() + 4));
}
BENCHMARK(BM_PreferencesSaveSqlite)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSaveMemory(benchmark::State& state) {
    Preferences prefs = Preferences::InMemory();
    const std::vector<std::string> keys = SaveKeys();
    int round = 0;
    for (auto _ : state) {
        WriteSave(prefs, keys, ++round);
        benchmark::DoNotOptimize(prefs.Flush());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size() + 4));
}
BENCHMARK(BM_PreferencesSaveMemory);

// A save of values that did not change, as most pauses are: no disk write at all.
void BM_PreferencesSaveUnchangedSqlite(benchmark::State& state) {
    const TemporaryFolder folder;
    if (!folder.Made(state)) {
        return;
    }
    Preferences prefs(folder.Store());
    const std::vector<std::string> keys = SaveKeys();
    WriteSave(prefs, keys, 1);
    prefs.Flush();
    for (auto _ : state) {
        WriteSave(prefs, keys, 1);
        benchmark::DoNotOptimize(prefs.Flush());
    }
}
BENCHMARK(BM_PreferencesSaveUnchangedSqlite);

void BM_PreferencesLoadReads(benchmark::State& state) {
    Preferences prefs = Preferences::InMemory();
    const std::vector<std::string> keys = SaveKeys();
    // Fills the store first, so the reads below find their keys instead of falling back to the
    // defaults.
    WriteSave(prefs, keys, 1);
    for (auto _ : state) {
        // The sum uses every value read, which keeps the reads from being optimized away; with
        // round 1 it is 1 + 2 + ... + 17 = 153.
        int sum = 0;
        for (const std::string& key : keys) {
            sum += prefs.GetInt(key, 1);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(prefs.GetString("curMoney", "12"));
        benchmark::DoNotOptimize(prefs.GetString("curMoneyEarn", "0"));
        benchmark::DoNotOptimize(prefs.GetFloat("MaximumTimeOffline", 3600.0f));
    }
    // 17 integers and the three reads above make 20 items; the close time is written but not read
    // here.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size() + 3));
}
BENCHMARK(BM_PreferencesLoadReads);

// What the half-minute save point costs the main thread in the real world scene of the worst case (every station
// and wagon bought: the most savers), with a frame of play and a fare before each so the money and the earned
// counter have moved (and the close time, once a second): every saver's writes and the one commit. Arg 1: on the SQLite file, as the desktop keeps it (the commit waits for
// the disk); arg 0: in memory, the savers and the store's bookkeeping alone.
void BM_PeriodicSavePoint(benchmark::State& state) {
    const bool onDisk = state.range(0) == 1;
    const TemporaryFolder folder;
    if (!folder.Made(state)) {
        return;
    }
    corvalen::bench::WorldWorkload game(corvalen::bench::WorldWorkload::Player::WorstCase);
    corvalen::platform::Engine& engine = game.Engine();
    if (onDisk) {
        auto file = std::make_unique<Preferences>(folder.Store());
        for (const auto& entry : engine.Prefs().Entries()) {
            if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
                file->SetInt(entry.key, *integer);
            } else if (const auto* real = std::get_if<float>(&entry.value)) {
                file->SetFloat(entry.key, *real);
            } else {
                file->SetString(entry.key, std::get<std::string>(entry.value));
            }
        }
        file->Flush();
        engine.SetPreferences(std::move(file));
    }
    game.Start();
    std::size_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Step();
        // A fare paid since the last save, as half a minute always brings: the money and the earned counter move.
        corvalen::GameController::Instance->AddMoney(1.0);
        state.ResumeTiming();
        corvalen::platform::SaveBatch batch(engine.Prefs());
        corvalen::app::RunningGameSave::WriteEverySaver();
        changed += engine.Prefs().PendingCount();
        if (!batch.End()) {
            state.SkipWithError("the save point could not commit");
            break;
        }
    }
    state.counters["keys_stored"] = static_cast<double>(engine.Prefs().Entries().size());
    state.counters["keys_changed"] =
        state.iterations() > 0 ? static_cast<double>(changed) / static_cast<double>(state.iterations()) : 0.0;
}
BENCHMARK(BM_PeriodicSavePoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
