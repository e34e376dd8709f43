// Half an hour of the simulator's play is pinned to one run.csv: the same bytes from g++, clang and the web build's
// node module. The binary against itself, or native against node, would both drift together; a constant does not,
// so a compiler, an optimisation or a float formula that changes a single fare fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/ExecutableFixture.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using corvalen::testing::RunOptions;

// FNV-1a over run.csv's bytes. When the game's rules change on purpose, the run changes with them: pin the new
// value the failure prints, after reading the run.csv it names.
constexpr std::uint64_t PinnedRunCsv = 0x1275855bbc0ef376ULL;

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

class PinnedRunTest : public corvalen::testing::ExecutableFixture {
protected:
    // The run.csv that `PROGRAM --simulate 0.5` writes, after checking that the program ended well.
    std::string Simulate(const std::string& program, const std::string& name) {
        const fs::path out = folder / name;
        const corvalen::testing::Outcome run =
            Corvalen("--simulate 0.5 --out '" + out.string() + "'", RunOptions().WithProgram(program).WithName(name));
        EXPECT_EQ(run.exitCode, 0) << program << "\n" << run.err;
        return Read(out / "run.csv");
    }
};

TEST_F(PinnedRunTest, HalfAnHourOfSimulationWritesThePinnedRunCsv) {
    const std::string run = Simulate(RunOptions::GameProgram(), "native");
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(Fnv1a(run), PinnedRunCsv) << "run.csv is now 0x" << std::hex << Fnv1a(run) << ":\n" << run;
}

TEST_F(PinnedRunTest, TheWebModuleWritesThePinnedRunCsv) {
    if (const std::string missing = corvalen::testing::WebBuildMissing(CORVALEN_WEB_NODE_MODULE, "node module");
        !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const std::string run = Simulate(RunOptions::WebModuleProgram(CORVALEN_WEB_NODE_MODULE), "web");
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(Fnv1a(run), PinnedRunCsv)
        << "the web module's run.csv is 0x" << std::hex << Fnv1a(run)
        << " (a module older than the sources plays the older game: scripts/web.sh build)"
        << ":\n"
        << run;
}

}  // namespace
