// Benchmarks for the money and duration texts, which are rebuilt on every label refresh.
// The money values spread over every suffix row, whole numbers, negatives and quotients near a carry.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "economy/text/FormattingNum.h"
#include "economy/text/Tools.h"

namespace {

std::vector<double> MoneySpread() {
    return {0.0,        12.0,       999.4,   -1500.0, 1005.0,  2675.0,   999995.0, 1.5e6,
            2.5e9,      7.77e11,    1.23e14, 4.56e16, 7.89e19, 5e23,     1e24,     123456.789,
            98765432.1, 3.14159e12, 24.0,    150.75,  48213.0, 1.005e18, 6.02e22,  999999999.0};
}

void BM_FormattingNumGet(benchmark::State& state) {
    const std::vector<double> values = MoneySpread();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = corvalen::FormattingNum::Get(values[i]);
        benchmark::DoNotOptimize(text);
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormattingNumGet);

// The worst case the game can meet: a huge negative balance written in full.
void BM_FormattingNumGetHugeNegative(benchmark::State& state) {
    double value = -1.7e308;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        std::string text = corvalen::FormattingNum::Get(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormattingNumGetHugeNegative);

void BM_ToolsFormatTime(benchmark::State& state) {
    const float times[] = {0.0f, 59.9f, 3725.0f, 7322.0f, 90061.0f, 119.9996f, 360000.0f, 14400.0f};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = corvalen::MyTools::Tools::FormatTime(times[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % (sizeof times / sizeof times[0]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToolsFormatTime);

}  // namespace
