// One frame of the real world scene: the train, ten stations, the whole HUD and its draw list.
#include <benchmark/benchmark.h>

#include "economy/GameController.h"
#include "platform/core/Engine.h"
#include "platform/base/Log.h"
#include "platform/ui/UiSystem.h"
#include "scenes/SceneCatalog.h"

namespace {

using corvalen::platform::Engine;

// Measures three costs on a world that is already running: a whole engine step, collecting the UI
// draw list, and one AddMoney call. Each benchmark builds its own engine and calls OpenMain before
// its timed loop, so loading stays out of the figures.
void OpenMain(Engine& engine) {
    corvalen::platform::Log::SetEcho(false);
    corvalen::SceneCatalog::RegisterAll(engine);
    engine.Scenes().LoadSceneAsync("Main");
    // 180 steps of 1/60 s play 3 s of game time before timing starts.
    for (int i = 0; i < 180; ++i) {
        engine.Step(1.0f / 60);
    }
}

void BM_MainSceneFrame(benchmark::State& state) {
    Engine engine;
    OpenMain(engine);
    for (auto _ : state) {
        engine.Step(1.0f / 60);
    }
}
BENCHMARK(BM_MainSceneFrame);

void BM_MainSceneDrawList(benchmark::State& state) {
    Engine engine;
    OpenMain(engine);
    // Declared outside the loop, so the iterations share one vector.
    std::vector<corvalen::platform::UiDrawItem> items;
    for (auto _ : state) {
        corvalen::platform::UiSystem::Of(engine).CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_MainSceneDrawList);

void BM_AddMoneyWithEveryDisplay(benchmark::State& state) {
    Engine engine;
    OpenMain(engine);
    for (auto _ : state) {
        corvalen::GameController::Instance->AddMoney(2.0);
    }
}
BENCHMARK(BM_AddMoneyWithEveryDisplay);

}  // namespace
