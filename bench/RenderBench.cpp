// A rendered frame in a real window on SDL's offscreen driver (Mesa's software renderer unless told otherwise),
// for a new player, the worst case and the worst case with every fare's label alive at a phone's two sizes: its time,
// draw calls, state changes, uploads and allocations, beside the floor, a frame that only clears and presents, and
// the least any picture of the world costs over that floor: one flat layer across the whole window; and the same
// frames with every primitive discarded, what a frame costs but its pixels.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "GlCallCounter.h"
#include "WorldWorkload.h"
#include "platform/gles/GlProgram.h"
#include "platform/sdl/SdlBackend.h"

namespace {

using corvalen::bench::AllocationCounter;
using corvalen::bench::GlCallCounter;
using corvalen::bench::WorldWorkload;
using corvalen::platform::SdlBackend;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The window the way the screenshots open it; nullptr, with the benchmark skipped, where none can be made.
std::unique_ptr<SdlBackend> OpenWindow(benchmark::State& state, corvalen::platform::Engine& engine) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    corvalen::platform::SdlBackendSettings settings;
    settings.sound = false;
    settings.window.allowWithoutDisplay = true;
    settings.window.width = static_cast<int>(state.range(1));
    settings.window.height = settings.window.width * 16 / 9;
    std::string error;
    auto backend = SdlBackend::Open(engine, settings, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
    }
    return backend;
}

// The frames of a player; with noPixels the rasterizer discards every primitive (the clear too), so what is left is
// all a frame costs but its pixels: the game, the renderer's own work and the driver's on each vertex.
void RenderFrames(benchmark::State& state, bool noPixels) {
    const auto player = state.range(0) == 0   ? WorldWorkload::Player::New
                        : state.range(0) == 1 ? WorldWorkload::Player::WorstCase
                                              : WorldWorkload::Player::EveryLabelAlive;
    WorldWorkload workload(player);
    auto backend = OpenWindow(state, workload.Engine());
    if (!backend) {
        return;
    }
    // Warmed up headless: the picture only matters once the game is steady.
    workload.Engine().SetRenderer(nullptr);
    workload.Start();
    // Then a second drawn, so the renderer's own lists and buffers have grown to what a busy frame needs.
    for (int frame = 0; frame < 60; ++frame) {
        workload.HoldBoosts();
        backend->RunFixedFrame(WorldWorkload::Frame);
    }
    if (noPixels) {
        glEnable(GL_RASTERIZER_DISCARD);
    }
    glFinish();
    const AllocationCounter allocations;
    const GlCallCounter calls;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        workload.HoldBoosts();
        backend->RunFixedFrame(WorldWorkload::Frame);
        glFinish();
    }
    // Read before any counter is stored: storing one allocates in the benchmark's own map.
    const auto allocated = static_cast<double>(allocations.CountSince());
    // Every thread's processor time, the software renderer's included: what a frame costs the battery, and a figure
    // that time taken by other programs on a shared machine does not inflate.
    state.counters["cpu_ms"] =
        benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1000.0, benchmark::Counter::kAvgIterations);
    const auto counted = calls.Since();
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["draws"] = benchmark::Counter(static_cast<double>(counted.draws), average);
    state.counters["vertices"] = benchmark::Counter(static_cast<double>(counted.vertices), average);
    state.counters["states"] = benchmark::Counter(static_cast<double>(counted.stateChanges), average);
    state.counters["uniforms"] = benchmark::Counter(static_cast<double>(counted.uniforms), average);
    state.counters["upload_KB"] = benchmark::Counter(static_cast<double>(counted.uploadedBytes) / 1024.0, average);
    state.counters["allocs/frame"] = benchmark::Counter(allocated, benchmark::Counter::kAvgIterations);
    state.counters["labels_shown"] = static_cast<double>(workload.ShownFareLabels());
    glDisable(GL_RASTERIZER_DISCARD);
}

void BM_RenderedFrame(benchmark::State& state) { RenderFrames(state, false); }
void BM_RenderedFrameNoPixels(benchmark::State& state) { RenderFrames(state, true); }
// Arguments: the player (0 new, 1 worst case, 2 the worst case with every label alive) and the window's width in
// pixels (its height is 16:9 of it).
BENCHMARK(BM_RenderedFrame)
    ->ArgNames({"worst", "width"})
    ->Args({0, 540})
    ->Args({0, 1080})
    ->Args({1, 540})
    ->Args({1, 1080})
    ->Args({2, 540})
    ->Args({2, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The worst case's two sizes without their pixels: the least a frame of that world could cost however few pixels
// it redrew.
BENCHMARK(BM_RenderedFrameNoPixels)
    ->ArgNames({"worst", "width"})
    ->Args({0, 540})
    ->Args({1, 540})
    ->Args({0, 1080})
    ->Args({1, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: the same window cleared and presented, nothing drawn.
void BM_ClearAndPresent(benchmark::State& state) {
    corvalen::platform::Engine engine;
    auto backend = OpenWindow(state, engine);
    if (!backend) {
        return;
    }
    for (auto _ : state) {
        glClearColor(0.8f, 0.9f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        backend->Window().Present();
        glFinish();
    }
}
BENCHMARK(BM_ClearAndPresent)
    ->ArgNames({"", "width"})
    ->Args({0, 540})
    ->Args({0, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace {

// One layer: the floor's clear, then a single flat, opaque quad over every pixel (no depth, no blending, a colour
// from a uniform), and the present. Whatever a frame of the world draws, it shades every pixel at least once.
void BM_OneFlatLayer(benchmark::State& state) {
    corvalen::platform::Engine engine;
    auto backend = OpenWindow(state, engine);
    if (!backend) {
        return;
    }
    std::string error;
    const auto program = corvalen::platform::GlProgram::Build(
        "one flat layer",
        "#version 300 es\nvoid main() { gl_Position = vec4(float((gl_VertexID & 1) * 2 - 1), "
        "float((gl_VertexID >> 1) * 2 - 1), 0.0, 1.0); }\n",
        "#version 300 es\nprecision mediump float;\nuniform vec4 uColor;\nout vec4 fragColor;\n"
        "void main() { fragColor = uColor; }\n",
        error);
    if (!program) {
        state.SkipWithError(error.c_str());
        return;
    }
    unsigned empty = 0;
    glGenVertexArrays(1, &empty);
    const int width = static_cast<int>(state.range(1));
    glViewport(0, 0, width, width * 16 / 9);
    for (auto _ : state) {
        glClearColor(0.8f, 0.9f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        program->Use();
        glUniform4f(program->Uniform("uColor"), 0.42f, 0.70f, 0.36f, 1.0f);
        glBindVertexArray(empty);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        backend->Window().Present();
        glFinish();
    }
    glDeleteVertexArrays(1, &empty);
}
BENCHMARK(BM_OneFlatLayer)
    ->ArgNames({"", "width"})
    ->Args({0, 540})
    ->Args({0, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
