// A test of the real executable: a folder of its own, removed with the test, that is the game's HOME and holds its
// data folders and files; runs of the game in it; and a script played on a data folder from a fixed start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace corvalen::testing {

class ExecutableFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    static std::string Read(const std::filesystem::path& file) { return TempFolder::Read(file); }

    Outcome Corvalen(const std::string& args, const RunOptions& options = {}) const {
        return RunGame(folder, args, options);
    }
    // With NAME='value' words in its environment.
    Outcome Corvalen(const std::string& args, const std::string& environment) const {
        return RunGame(folder, args, RunOptions().WithEnvironment(environment));
    }

    // Plays the script on the data folder at a fixed start time and seed, headless unless `how` says otherwise
    // (a window's run names its frames, screen and screenshot there).
    Outcome Play(const std::filesystem::path& data, const std::string& script, const std::string& how = "--headless",
                 const RunOptions& options = {}) const {
        const std::filesystem::path file = folder / "script.txt";
        std::ofstream(file) << script;
        return Corvalen(how + " --seed 3 --start-time '2026-03-01 09:00:00' --data-dir '" + data.string() +
                            "' --script '" + file.string() + "'",
                        options);
    }

    TempFolder temp{"corvalen-e2e"};
    const std::filesystem::path folder = temp.Path();
    // Data folders in it: one a game is played in, and a fresh one it is carried to.
    const std::filesystem::path played = folder / "played";
    const std::filesystem::path fresh = folder / "fresh";
};

}  // namespace corvalen::testing
