// The headless engine fixture every component test builds on: explicit steps, seeded random,
// a captured log and a settable local clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locale/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/ManualClock.h"
#include "platform/headless/HeadlessAudioDevice.h"

namespace corvalen::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr unsigned Seed = 12345;

    EngineFixture();
    ~EngineFixture() override;

    // A journal for recording components; declared before the engine so it outlives the engine's teardown.
    std::vector<std::string> journal;
    platform::Engine engine;
    // Owned by the engine; starts at 2026-01-01 12:00:00 and does not move unless a test moves it.
    platform::ManualClock& clock;
    // Installed in the engine: what the game played, with frame and time.
    platform::HeadlessAudioDevice audio{engine.GetTime()};

    void Step(float seconds = Frame) { engine.Step(seconds); }
    void StepFrames(int frames, float seconds = Frame);
    // Whole frames until at least seconds have passed; returns how many were run.
    int StepSeconds(double seconds, float frame = Frame);

    platform::Input& input() { return engine.GetInput(); }
    std::vector<std::string> LogLines() const;

    static platform::DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace corvalen::testing
