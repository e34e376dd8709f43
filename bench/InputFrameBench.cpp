// Frames with input, headless, in a new player's world once it is steady: a tap on the world (down in one frame,
// up in the next, where the tap boost and the interface's hit tests look), a key press the world does not answer,
// and script lines run as --script runs them. Like a steady frame, each should allocate nothing on the heap once
// the input's and the interface's buffers have grown to fit.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "WorldWorkload.h"
#include "app/script/Script.h"
#include "app/script/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace {

using corvalen::bench::AllocationCounter;
using corvalen::bench::WorldWorkload;
namespace app = corvalen::app;
namespace platform = corvalen::platform;

// Between the side columns and the upgrade panels: the world under the interface, where a tap speeds the train.
constexpr platform::Vector2 WorldPoint{540.0f, 1100.0f};
// Rounds before counting, so every buffer has reached the size the input needs.
constexpr int WarmUpRounds = 30;

void Report(benchmark::State& state, const AllocationCounter& counter, double framesPerRound) {
    const auto allocations = static_cast<double>(counter.CountSince());
    const auto bytes = static_cast<double>(counter.BytesSince());
    const double frames = framesPerRound * static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = frames > 0.0 ? allocations / frames : 0.0;
    state.counters["bytes/frame"] = frames > 0.0 ? bytes / frames : 0.0;
}

void Tap(WorldWorkload& workload) {
    platform::Input& input = workload.Engine().GetInput();
    input.QueueTouchDown(0, WorldPoint);
    workload.Step();
    input.QueueTouchUp(0, WorldPoint);
    workload.Step();
}

void KeyPress(WorldWorkload& workload) {
    platform::Input& input = workload.Engine().GetInput();
    input.QueueKeyDown(platform::Key::B);
    input.QueueKeyUp(platform::Key::B);
    workload.Step();
}

// Rounds of play in a new player's world, counted once the warm-up rounds have grown every buffer.
void MeasureRounds(benchmark::State& state, void (*round)(WorldWorkload&), double framesPerRound) {
    WorldWorkload workload(WorldWorkload::Player::New);
    workload.Start();
    for (int i = 0; i < WarmUpRounds; ++i) {
        round(workload);
    }
    const AllocationCounter counter;
    for (auto _ : state) {
        round(workload);
    }
    Report(state, counter, framesPerRound);
}

// Each round is a tap of two frames.
void BM_TapFrame(benchmark::State& state) { MeasureRounds(state, Tap, 2.0); }
BENCHMARK(BM_TapFrame);

// Each round is one frame with a key pressed and released in it.
void BM_KeyPressFrame(benchmark::State& state) { MeasureRounds(state, KeyPress, 1.0); }
BENCHMARK(BM_KeyPressFrame);

// Each round runs a script's lines, parsed once as --script parses them: a tap in canvas units on the world, a key,
// a single frame and a wait of two frames, six frames in all.
void BM_ScriptLineFrame(benchmark::State& state) {
    WorldWorkload workload(WorldWorkload::Player::New);
    workload.Start();
    const app::Script::Parsed script = app::Script::Parse("tap 540 820\nkey B\nframes 1\nwait 0.0333\n");
    if (!script.Ok()) {
        state.SkipWithError(script.error.c_str());
        return;
    }
    app::ScriptRunner runner(workload.Engine(), {}, stdout);
    for (int i = 0; i < WarmUpRounds; ++i) {
        runner.Run(script.commands);
    }
    const long long framesBefore = workload.Engine().GetTime().FrameCount();
    const AllocationCounter counter;
    for (auto _ : state) {
        runner.Run(script.commands);
    }
    const auto allocations = counter.CountSince();
    const auto bytes = counter.BytesSince();
    const auto frames = static_cast<double>(workload.Engine().GetTime().FrameCount() - framesBefore);
    state.counters["allocs/frame"] = frames > 0.0 ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["bytes/frame"] = frames > 0.0 ? static_cast<double>(bytes) / frames : 0.0;
    state.counters["frames/round"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScriptLineFrame);

}  // namespace
