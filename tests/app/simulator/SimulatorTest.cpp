// A run leaves out what only a player would see, and its records are the very bytes of a run that makes all of
// it, whatever the policy, the world, the random source's start, the culture or the length.
#include "app/simulator/Simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/simulator/SimulationRecord.h"
#include "platform/base/Log.h"
#include "support/TempFolder.h"

namespace corvalen::app {
namespace {

namespace fs = std::filesystem;
using Kind = SimulationPolicy::Kind;

struct Case {
    const char* name;
    Kind policy;
    int world;
    double hours;
    std::uint64_t seed;
    const char* culture;  // null for the invariant one
};

class SimulatorRecordsTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { platform::Log::SetEcho(false); }

    testing::TempFolder folder{"corvalen-simulator"};

    // The run's three files, after checking that it played to its end.
    std::string Run(bool presentation, const std::string& name) {
        const Case& c = GetParam();
        Simulator::Settings settings;
        settings.hours = c.hours;
        settings.policy = c.policy;
        settings.world = c.world;
        settings.seed = c.seed;
        settings.culture = c.culture != nullptr ? platform::Culture::Find(c.culture) : nullptr;
        settings.out = (folder.Path() / name).string();
        settings.progress = nullptr;
        settings.presentation = presentation;
        const Simulator::Outcome outcome = Simulator::Run(settings);
        EXPECT_EQ(outcome.error, "") << name;
        EXPECT_FALSE(outcome.stopped) << name;
        return settings.out;
    }
};

TEST_P(SimulatorRecordsTest, TheRecordsAreTheSameBytesWithAndWithoutWhatOnlyAPlayerSees) {
    const fs::path shown = Run(true, "shown");
    const fs::path bare = Run(false, "bare");
    for (const char* file :
         {SimulationRecord::RunFile, SimulationRecord::MilestonesFile, SimulationRecord::ScriptFile}) {
        const std::string expected = testing::TempFolder::Read(shown / file);
        ASSERT_FALSE(expected.empty()) << file;
        EXPECT_EQ(testing::TempFolder::Read(bare / file), expected) << file;
    }
    // Each case played the part it stands for: purchases made, and the other world entered when asked for.
    const std::string script = testing::TempFolder::Read(bare / SimulationRecord::ScriptFile);
    EXPECT_EQ(script.find("Buy\n") != std::string::npos, GetParam().policy != Kind::Idle) << script;
    const std::string milestones = testing::TempFolder::Read(bare / SimulationRecord::MilestonesFile);
    EXPECT_EQ(milestones.find("world2_entered") != std::string::npos, GetParam().world == 2) << milestones;
}

INSTANTIATE_TEST_SUITE_P(Runs, SimulatorRecordsTest,
                         ::testing::Values(Case{"CheapestWorld1", Kind::Cheapest, 1, 0.5, Simulator::Seed, nullptr},
                                           Case{"BestReturnWorld1Seed9", Kind::BestReturn, 1, 0.4, 9, nullptr},
                                           Case{"IdleWorld1German", Kind::Idle, 1, 0.2, Simulator::Seed, "de-DE"},
                                           Case{"CheapestWorld2", Kind::Cheapest, 2, 0.7, Simulator::Seed, nullptr},
                                           Case{"BestReturnWorld2Seed3French", Kind::BestReturn, 2, 0.9, 3, "fr-FR"}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvalen::app
