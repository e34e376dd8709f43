// One frame of play, headless, for a new player and for the worst case: its time, and the heap allocations
// and bytes a steady frame makes, which should be none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "WorldWorkload.h"

namespace {

using corvalen::bench::AllocationCounter;
using corvalen::bench::WorldWorkload;

void ReportAllocations(benchmark::State& state, const AllocationCounter& counter) {
    // Both read before the first counter is stored: storing one allocates in the benchmark's own map.
    const auto allocations = static_cast<double>(counter.CountSince());
    const auto bytes = static_cast<double>(counter.BytesSince());
    state.counters["allocs/frame"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["bytes/frame"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}

void PlayFrames(benchmark::State& state, WorldWorkload::Player player) {
    WorldWorkload workload(player);
    workload.Start();
    const AllocationCounter counter;
    for (auto _ : state) {
        workload.Step();
    }
    ReportAllocations(state, counter);
    state.counters["labels_shown"] = static_cast<double>(workload.ShownFareLabels());
    state.counters["label_objects"] = static_cast<double>(workload.FareLabelObjects());
}

void BM_NewPlayerFrame(benchmark::State& state) { PlayFrames(state, WorldWorkload::Player::New); }
BENCHMARK(BM_NewPlayerFrame);

void BM_WorstCaseFrame(benchmark::State& state) { PlayFrames(state, WorldWorkload::Player::WorstCase); }
BENCHMARK(BM_WorstCaseFrame);

// The worst case with every fare's label showing for its whole fade (the benchmark's own labels top up what the
// game keeps, and its counting is in the figure).
void BM_EveryLabelAliveFrame(benchmark::State& state) { PlayFrames(state, WorldWorkload::Player::EveryLabelAlive); }
BENCHMARK(BM_EveryLabelAliveFrame);

// Resident memory in kilobytes, from the kernel's own account of this process.
double ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0.0;
}

// Twenty minutes of the worst case after it is steady: how much the resident memory grew meanwhile.
void BM_WorstCaseTwentyMinutes(benchmark::State& state) {
    constexpr int Frames = 20 * 60 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        WorldWorkload workload(WorldWorkload::Player::WorstCase);
        workload.Start();
        const double before = ResidentKilobytes();
        const AllocationCounter counter;
        state.ResumeTiming();
        for (int i = 0; i < Frames; ++i) {
            workload.Step();
        }
        state.PauseTiming();
        const auto allocations = static_cast<double>(counter.CountSince());
        state.counters["RSS_growth_KB"] = ResidentKilobytes() - before;
        state.counters["allocs/frame"] = allocations / Frames;
        state.counters["label_objects"] = static_cast<double>(workload.FareLabelObjects());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorstCaseTwentyMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
